#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zerlok {

class CameraLink;

// Notices a camera that stops answering but keeps the link: something was sent and no byte has
// arrived for the silence threshold (kSilenceMs unless set) since. It only tells (silenceBegan);
// the next byte from the camera ends it (silenceEnded). Nothing is retried or closed here.
class LinkWatch : public QObject {
    Q_OBJECT

public:
    static constexpr int kSilenceMs = 5000;
    static constexpr int kCheckIntervalMs = 250;

    explicit LinkWatch(CameraLink& link, QObject* parent = nullptr);

    void setSilenceThreshold(int ms) { silenceMs_ = ms; }
    int silenceThreshold() const { return silenceMs_; }

    // Watches from now on (on every connect); stop() forgets a silence without telling its end.
    void start();
    void stop();
    bool isSilent() const { return silent_; }

signals:
    void silenceBegan();
    void silenceEnded();

private:
    void onBytesArrived();
    void check();

    CameraLink& link_;
    QTimer checkTimer_;
    QElapsedTimer waiting_;      // runs from the first send not yet followed by a byte from the camera
    quint64 sentAtLastByte_ = 0; // the link's sent count when the camera last sent something
    int silenceMs_ = kSilenceMs;
    bool silent_ = false;
};

} // namespace zerlok
