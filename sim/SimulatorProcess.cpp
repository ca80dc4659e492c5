/*
 * Starts the simulator as a child process and learns its port by following what it writes to
 * stderr. The constructor, log() and waitForLog() append to the same log_ buffer, so text read by
 * one is still there for the next. A child still running at destruction is stopped.
 */
#include "sim/SimulatorProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace zerlok::sim {
namespace {
constexpr int kStartTimeoutMs = 10000;
constexpr int kLogSettleMs = 200;
} // namespace

SimulatorProcess::SimulatorProcess(const QString& program, const QStringList& options)
{
    process_.setReadChannel(QProcess::StandardError); // the simulator logs on stderr
    process_.start(program, QStringList{"--port", "0"} + options);
    const QRegularExpression listening(R"(listening on 127\.0\.0\.1:(\d+))");
    // The timeout starts afresh with each wait, so it bounds the silence between outputs, not the
    // whole start. The loop also ends when the child does, leaving port_ at 0.
    while (port_ == 0 && process_.waitForReadyRead(kStartTimeoutMs)) {
        log_ += process_.readAllStandardError();
        if (const auto match = listening.match(log_); match.hasMatch())
            port_ = static_cast<quint16>(match.captured(1).toUInt());
    }
}

SimulatorProcess::~SimulatorProcess()
{
    if (process_.state() != QProcess::NotRunning)
        stop();
}

bool SimulatorProcess::stop()
{
    process_.terminate();
    return process_.waitForFinished(kStartTimeoutMs) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
}

QString SimulatorProcess::log()
{
    // Returns only after 200 ms without new output.
    do
        log_ += process_.readAllStandardError();
    while (process_.waitForReadyRead(kLogSettleMs));
    return log_;
}

bool SimulatorProcess::waitForLog(const std::function<bool(const QString& log)>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    log_ += process_.readAllStandardError();
    // The text already at hand is tested before the deadline, so a condition that holds now
    // succeeds even with a timeout of 0.
    while (!done(log_)) {
        if (deadline.hasExpired() || !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
        log_ += process_.readAllStandardError();
    }
    return true;
}

} // namespace zerlok::sim
