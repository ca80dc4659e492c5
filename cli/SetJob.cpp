/*
 * Changes settings of one camera and reports the result key by key. A frame carries several values
 * at once, so the requests are first laid over the values the camera reported and gathered into
 * one set per frame. The frames then go out one at a time, sendNext and frameFinished calling each
 * other until none is left. Requests and results are parallel lists: the same index means the same
 * key.
 */
#include "cli/SetJob.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace zerlok::cli {

// The size is read from the member, as the parameter has been moved from by then; requests_ must
// therefore be initialised before results_.
SetJob::SetJob(Target target, int timeoutMs, QList<SettingRequest> requests, QObject* parent)
    : CameraJob(std::move(target), timeoutMs, parent), requests_(std::move(requests)), results_(requests_.size())
{
}

void SetJob::statusComplete()
{
    setWaitingFor(QStringLiteral("the camera to confirm the settings"));
    // Both steps call fail() themselves, so there is nothing left to do here but stop.
    if (refusedByModel() || !buildFrames())
        return;
    sendNext();
}

// Nothing is sent to a camera that has no place for one of the values.
bool SetJob::refusedByModel()
{
    QStringList reasons;
    // Goes through all requests instead of stopping at the first, so that the failure names each
    // value refused.
    for (qsizetype i = 0; i < requests_.size(); ++i) {
        const SettingRequest& r = requests_[i];
        results_[i].error = modelRefusal(*r.key, r.values, state().model());
        if (!results_[i].error.isEmpty())
            reasons << r.key->name + ": " + results_[i].error;
    }
    if (reasons.isEmpty())
        return false;
    fail(reasons.join(QStringLiteral("; ")) + QStringLiteral("; nothing was sent"));
    return true;
}

bool SetJob::buildFrames()
{
    for (qsizetype i = 0; i < requests_.size(); ++i) {
        const SettingRequest& r = requests_[i];
        const auto current = frameValues(r.key->frame, state());
        if (!current) {
            fail(QStringLiteral("%1: the camera has not reported its value; nothing was sent").arg(r.key->name));
            return false;
        }
        results_[i].previous = valueText(*r.key, std::span(*current).subspan(r.key->first, r.key->count));
        // Only the first key of a frame puts in the camera's values; later ones find the entry and
        // overwrite just their own places. If one key sets place 0 and another place 2 of a frame,
        // both changes survive and place 1 keeps its current value.
        auto [frame, inserted] = frames_.try_emplace(r.key->frame, *current);
        std::copy(r.values.begin(), r.values.end(), frame->second.begin() + r.key->first);
    }
    return true;
}

void SetJob::sendNext()
{
    if (frames_.empty()) {
        sending_.reset();
        const bool allConfirmed = std::all_of(results_.begin(), results_.end(),
                                              [](const KeyResult& r) { return r.result == outcomeName(PendingCommand::Outcome::Confirmed); });
        if (!allConfirmed)
            return fail(unconfirmedText());
        return succeed(settingsReport(true));
    }
    // A copy, not a reference, since the entry is erased on the next line.
    const auto [frame, values] = *frames_.begin();
    frames_.erase(frames_.begin());
    sending_ = frame;
    // Marked before sending: should the job end without an answer, the report shows that these
    // values went out and may have taken effect.
    for (qsizetype i = 0; i < requests_.size(); ++i)
        if (requests_[i].key->frame == frame)
            results_[i].result = QStringLiteral("unconfirmed");
    auto* command = new PendingCommand(session(), frame, values, remainingMs(), this);
    connect(command, &PendingCommand::finished, this, [this, command] { frameFinished(command); });
    command->start();
}

void SetJob::frameFinished(PendingCommand* command)
{
    // deleteLater, because the command is still emitting the signal that led here.
    command->deleteLater();
    if (isFinished())
        return;
    for (qsizetype i = 0; i < requests_.size(); ++i) {
        if (requests_[i].key->frame != command->frame())
            continue;
        results_[i].result = outcomeName(command->outcome());
        results_[i].error = command->errorString();
    }
    // Without a link the remaining frames cannot be sent. After other outcomes the next frame
    // still goes out, so one refused setting does not hold back the rest.
    if (command->outcome() == PendingCommand::Outcome::LinkLost)
        return fail(QStringLiteral("%1; not retried").arg(command->errorString()));
    sendNext();
}

// "shutter: the camera refused it; flash: ..."
QString SetJob::unconfirmedText() const
{
    QStringList reasons;
    for (qsizetype i = 0; i < requests_.size(); ++i)
        if (!results_[i].error.isEmpty())
            reasons << requests_[i].key->name + ": " + results_[i].error;
    return reasons.join(QStringLiteral("; "));
}

Report SetJob::failureReport(const QString& reason) const
{
    // Keeps the results of the single keys, so a failure still shows which settings were
    // confirmed.
    Report report = settingsReport(false);
    report.add(QStringLiteral("error"), reason);
    return report;
}

Report SetJob::settingsReport(bool ok) const
{
    Report report = reportStart(ok);
    QJsonArray settings;
    QStringList texts;
    for (qsizetype i = 0; i < requests_.size(); ++i) {
        const SettingRequest& r = requests_[i];
        const KeyResult& result = results_[i];
        const QString value = valueText(*r.key, r.values);
        // The previous value and the error are added only when there are any, and only to the
        // JSON; the table's text is just key, value and result, such as "shutter=5 unconfirmed".
        QJsonObject setting{{"key", r.key->name}, {"value", value}, {"result", result.result}};
        if (!result.previous.isEmpty())
            setting.insert("previous", result.previous);
        if (!result.error.isEmpty())
            setting.insert("error", result.error);
        settings.append(setting);
        texts << QStringLiteral("%1=%2 %3").arg(r.key->name, value, result.result);
    }
    report.add(QStringLiteral("settings"), settings, texts.join(QStringLiteral(", ")));
    return report;
}

} // namespace zerlok::cli
