#pragma once

#include <QObject>

class QSocketNotifier;

namespace zerlok {

// Turns SIGINT and SIGTERM into a clean end of the event loop: the handler only writes a byte to
// a pipe, and the loop reads it and quits the application.
class SignalQuit : public QObject {
    Q_OBJECT
public:
    explicit SignalQuit(QObject* parent = nullptr);
    ~SignalQuit() override;

    bool installed() const { return notifier_ != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void onSignal();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zerlok
