/*
 * Follows one setting frame from range check to a single final outcome. Starting it subscribes to
 * the session's signals, sends the frame and arms the deadline; then either an acknowledgement or
 * a matching status reply confirms it. Failures, time-outs and link loss end in the same finishing
 * step, which stops the timers and drops the subscriptions before telling anyone.
 */
#include "session/PendingCommand.h"

#include "session/CameraSession.h"
#include "session/SettingKeys.h"

namespace zerlok {

PendingCommand::PendingCommand(CameraSession& session, SettingFrame frame, SettingValues values, int timeoutMs,
                               QObject* parent)
    : QObject(parent), session_(session), frame_(frame), values_(std::move(values))
{
    deadline_.setSingleShot(true);
    deadline_.setInterval(timeoutMs);
    retry_.setSingleShot(true);
    retry_.setInterval(kStatusRetryMs);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        finish(Outcome::TimedOut, QStringLiteral("no confirmation within %1 ms").arg(deadline_.interval()));
    });
    // The retry timer only asks for another status; the reply comes back through checkStatus(),
    // which decides whether a further retry is needed.
    connect(&retry_, &QTimer::timeout, &session_, &CameraSession::statusPoll);
}

void PendingCommand::start()
{
    // Started before the range check so that elapsedMs() has a valid clock even when nothing is
    // sent.
    elapsed_.start();
    if (const QString why = frameRangeRefusal(frame_, values_); !why.isEmpty())
        return finish(Outcome::OutOfRange, why);
    // The session's signals are connected before the frame goes out, so that an answer or a link
    // loss arriving during the send is not missed.
    connect(&session_, &CameraSession::linkLost, this, [this](int code) {
        finish(Outcome::LinkLost, QStringLiteral("the link was lost before the camera confirmed (socket error %1)").arg(code));
    });
    connect(&session_, &CameraSession::disconnected, this,
            [this] { finish(Outcome::LinkLost, QStringLiteral("the session was closed before the camera confirmed")); });
    const auto acknowledgement = frameAcknowledgement(frame_);
    if (acknowledgement)
        watchAcknowledgement(*acknowledgement);
    else
        watchStatus();
    // A failed send has two causes, and the connection state tells them apart for the error text.
    if (!sendFrame(session_, frame_, values_)) {
        const bool connected = session_.isConnected();
        return finish(Outcome::NotSent, connected ? QStringLiteral("the shutter mode or day/night position in use is not known")
                                                  : QStringLiteral("the camera is not connected"));
    }
    deadline_.start();
    // No acknowledgement will come for this frame, so the status is requested at once instead of
    // waiting for some other poll.
    if (!acknowledgement)
        session_.statusPoll();
}

void PendingCommand::watchAcknowledgement(Setting setting)
{
    // Signals for other settings are ignored, so commands for different settings can wait on the
    // same session at once.
    connect(&session_, &CameraSession::acknowledged, this, [this, setting](Setting s) {
        if (s == setting)
            finish(Outcome::Confirmed);
    });
    connect(&session_, &CameraSession::refused, this, [this, setting](Setting s) {
        if (s == setting)
            finish(Outcome::Refused, QStringLiteral("the camera refused it"));
    });
}

void PendingCommand::watchStatus()
{
    connect(&session_, &CameraSession::updated, this, &PendingCommand::checkStatus);
}

// The first replies may answer queries sent before the frame, so values that differ are asked for
// again a few times before they count as the camera's answer.
void PendingCommand::checkStatus(Field field)
{
    // Only the field that shows this frame's values counts as a reply; updates of other fields
    // must not use up the allowed attempts.
    if (field != frameStatusField(frame_) || isFinished())
        return;
    const auto shown = frameValues(frame_, session_.state());
    if (shown == values_)
        return finish(Outcome::Confirmed);
    // With a limit of 3, the first and second differing replies each lead to a retry after 200 ms,
    // and the third ends the command as refused. A reply matching at any point before that
    // confirms it.
    if (++statusReplies_ >= kStatusRepliesBeforeRefusal) {
        const QString now = shown ? frameValuesText(frame_, *shown) : QStringLiteral("nothing");
        return finish(Outcome::Refused, QStringLiteral("the camera still shows %1").arg(now));
    }
    // A retry already scheduled is left alone; restarting it on each update would keep pushing the
    // poll back.
    if (!retry_.isActive())
        retry_.start();
}

void PendingCommand::finish(Outcome outcome, const QString& error)
{
    // The first outcome wins. Later calls, such as a deadline after a confirmation, change
    // nothing, so finished() is emitted once.
    if (isFinished())
        return;
    outcome_ = outcome;
    error_ = error;
    deadline_.stop();
    retry_.stop();
    // Removes every connection from the session to this object, whichever of the two ways of
    // watching was chosen.
    disconnect(&session_, nullptr, this, nullptr);
    // Emitted last, so that a receiver finds the outcome and error text already set and the timers
    // stopped.
    emit finished();
}

QString outcomeName(PendingCommand::Outcome outcome)
{
    using O = PendingCommand::Outcome;
    switch (outcome) {
    case O::Waiting: return QStringLiteral("waiting");
    case O::Confirmed: return QStringLiteral("confirmed");
    case O::Refused: return QStringLiteral("refused");
    case O::OutOfRange: return QStringLiteral("out_of_range");
    case O::NotSent: return QStringLiteral("not_sent");
    case O::TimedOut: return QStringLiteral("timed_out");
    case O::LinkLost: return QStringLiteral("link_lost");
    }
    // Reached only by a value outside the enumeration; the switch has no default case.
    return {};
}

} // namespace zerlok
