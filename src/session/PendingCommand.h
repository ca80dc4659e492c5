#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "session/SettingFrames.h"

namespace zerlok {

class CameraSession;

// One setting frame sent to a camera, finished when the camera has confirmed it or it has failed,
// as Qt's reply objects finish. A frame the camera acknowledges is confirmed by a nonzero
// acknowledgement and refused by a zero one; a frame it does not acknowledge (a mode, a selection,
// some switches) is confirmed when a status reply shows the values, asked for at once and again
// while the camera still shows others. A window may ignore the object; a command line waits on
// many at once; a test waits on finished().
class PendingCommand : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Waiting,
        Confirmed,
        Refused,    // a zero acknowledgement, or status replies that keep showing other values
        OutOfRange, // refused before sending: nothing went out
        NotSent,    // the session had no frame to send (link down, shutter mode not known)
        TimedOut,
        LinkLost,
    };

    // Status replies that may still show the old values (asked for before the frame went out)
    // before the camera counts as having refused a frame it does not acknowledge.
    static constexpr int kStatusRepliesBeforeRefusal = 3;
    static constexpr int kStatusRetryMs = 200;

    PendingCommand(CameraSession& session, SettingFrame frame, SettingValues values, int timeoutMs,
                   QObject* parent = nullptr);

    // Checks the values and sends the frame; finished() may come before this returns.
    void start();

    SettingFrame frame() const { return frame_; }
    const SettingValues& values() const { return values_; }
    Outcome outcome() const { return outcome_; }
    bool isFinished() const { return outcome_ != Outcome::Waiting; }
    // Why it failed, for the user; empty when confirmed.
    QString errorString() const { return error_; }
    // From the send to the confirmation.
    qint64 elapsedMs() const { return elapsed_.elapsed(); }

signals:
    void finished();

private:
    void watchAcknowledgement(Setting setting);
    void watchStatus();
    void checkStatus(Field field);
    void finish(Outcome outcome, const QString& error = {});

    CameraSession& session_;
    SettingFrame frame_;
    SettingValues values_;
    QTimer deadline_;
    QTimer retry_;
    QElapsedTimer elapsed_;
    Outcome outcome_ = Outcome::Waiting;
    QString error_;
    int statusReplies_ = 0;
};

// "confirmed", "refused", "out_of_range", "not_sent", "timed_out", "link_lost" ("waiting").
QString outcomeName(PendingCommand::Outcome outcome);

} // namespace zerlok
