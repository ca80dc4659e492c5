#include "cli/CameraJob.h"

#include "cli/SocketErrorText.h"
#include "cli/StatusReport.h"

namespace zerlok::cli {

CameraJob::CameraJob(Target target, int timeoutMs, QObject* parent) : QObject(parent), target_(std::move(target))
{
    session_.setHost(target_.host);
    session_.setPort(target_.port);
    session_.link().setConnectTimeout(timeoutMs);
    deadline_.setSingleShot(true);
    deadline_.setInterval(timeoutMs);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("no answer within %1 ms while waiting for %2").arg(deadline_.interval()).arg(waitingFor_));
    });
    connect(&session_, &CameraSession::connected, this, &CameraJob::onConnected);
    connect(&session_, &CameraSession::connectFailed, this, [this](int code) { fail(socketErrorText(code)); });
    connect(&session_, &CameraSession::linkLost, this, [this](int code) {
        fail(QStringLiteral("%1 while waiting for %2; not retried").arg(socketErrorText(code), waitingFor_));
    });
    connect(&session_, &CameraSession::updated, this, &CameraJob::onUpdated);
}

CameraJob::~CameraJob() = default;

void CameraJob::start()
{
    clock_.start();
    deadline_.start();
    session_.open();
}

// The status poll went out with the connect sequence. Only a job that watches the camera keeps the
// session's poll timer: another poll would cross the job's own queries.
void CameraJob::onConnected()
{
    connectedAtMs_ = clock_.elapsed();
    waitingFor_ = QStringLiteral("the camera's status");
    if (!watchesLiveValues())
        session_.pollTimer().stop();
}

// The live values (the day/night position among them) are asked for as soon as the status poll's
// acquisition status is in, instead of at the poll timer's first tick. Not before: a reply whose
// query went out twice meets a flag the first one cleared, and is not taken.
void CameraJob::onUpdated(Field field)
{
    if (field == Field::AcquisitionStatus && !liveValuesAsked_) {
        liveValuesAsked_ = true;
        session_.periodicPoll();
    }
    if (statusDone_ || finished_ || !missingStatusFields(session_.state()).empty())
        return;
    statusDone_ = true;
    statusMs_ = clock_.elapsed() - connectedAtMs_;
    statusComplete();
}

Report CameraJob::failureReport(const QString& reason) const
{
    Report report = reportStart(false);
    report.add(QStringLiteral("error"), reason);
    return report;
}

Report CameraJob::reportStart(bool ok) const
{
    Report report;
    report.add(QStringLiteral("camera"), target_.text());
    report.add(QStringLiteral("ok"), ok);
    return report;
}

void CameraJob::succeed(Report report)
{
    if (finished_)
        return;
    report_ = std::move(report);
    end();
}

void CameraJob::fail(const QString& reason)
{
    fail(reason, failureReport(reason));
}

void CameraJob::fail(const QString& reason, Report report)
{
    if (finished_)
        return;
    failure_ = reason;
    report_ = std::move(report);
    end();
}

int CameraJob::remainingMs() const
{
    return std::max(0, deadline_.remainingTime());
}

void CameraJob::end()
{
    finished_ = true;
    deadline_.stop();
    disconnect(&session_, nullptr, this, nullptr);
    session_.close();
    session_.pollTimer().stop();
    emit finished();
}

} // namespace zerlok::cli
