#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>
#include <set>

#include "cli/Targets.h"
#include "session/CameraSession.h"

namespace zerlok::cli {

// What one scrape learnt of a camera.
struct CameraSample {
    QString camera;
    bool up = false;
    double latencySeconds = 0;                 // from the queries to the last awaited reply
    std::optional<double> lastReplyAgeSeconds; // none before the camera's first reply
    CameraState state;                         // the values the scrape asked for (when up)
};

// One camera of the exporter over a session kept open between scrapes. A scrape asks for the
// status and the live values at once and ends when every awaited reply has come (up) or at the
// deadline (down). A lost link is opened again at the next scrape, not before: the monitoring's
// pace, not a loop, decides how often a camera that is away is tried.
class ExporterCamera : public QObject {
    Q_OBJECT

public:
    ExporterCamera(Target target, int timeoutMs, QObject* parent = nullptr);

    void open();
    void scrape();
    bool isScraping() const { return scraping_; }
    const CameraSample& sample() const { return sample_; }

signals:
    void sampled();

private:
    void linkUp();
    void linkDown();
    void poll(bool askStatus);
    void replied(Field field);
    void finish(bool up);

    Target target_;
    CameraSession session_;
    QTimer deadline_;
    QElapsedTimer sinceReply_;
    QElapsedTimer sincePoll_;
    std::set<Field> awaited_;
    CameraSample sample_;
    bool liveValuesDue_ = false;
    bool connecting_ = false;
    bool scraping_ = false;
};

} // namespace zerlok::cli
