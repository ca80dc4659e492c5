#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "cli/Report.h"
#include "cli/Targets.h"
#include "session/CameraSession.h"

namespace zerlok::cli {

// One camera's part of a command: a session of its own, opened at start(), and a deadline for the
// whole of it. Once the camera's status is complete (every field a status report shows), the
// command's own work runs (statusComplete()); it ends with succeed() or fail(), and the session
// is closed. A refused or lost link and the deadline end it with the reason; nothing is retried.
class CameraJob : public QObject {
    Q_OBJECT

public:
    CameraJob(Target target, int timeoutMs, QObject* parent = nullptr);
    ~CameraJob() override;

    void start();

    const Target& target() const { return target_; }
    bool isFinished() const { return finished_; }
    bool succeeded() const { return finished_ && failure_.isEmpty(); }
    // Why the camera failed, for standard error; empty when it did what was asked.
    QString failure() const { return failure_; }
    const Report& report() const { return report_; }

signals:
    void finished();

protected:
    CameraSession& session() { return session_; }
    const CameraState& state() const { return session_.state(); }

    // Runs once, when every field of the camera's status has come.
    virtual void statusComplete() = 0;
    // Whether the session goes on asking for the live values once a second, as the window does.
    virtual bool watchesLiveValues() const { return false; }
    // The report of a camera that failed. By default the camera, "ok": false and "error".
    virtual Report failureReport(const QString& reason) const;
    // What the job waits for now, for the message when the deadline passes ("the photo").
    void setWaitingFor(const QString& what) { waitingFor_ = what; }

    // The first fields of every report: "camera" and "ok".
    Report reportStart(bool ok) const;
    void succeed(Report report);
    void fail(const QString& reason);
    void fail(const QString& reason, Report report);
    int remainingMs() const;
    // For a job that runs on after the status (watch): the deadline no longer applies.
    void keepOpen() { deadline_.stop(); }
    // From the first query to the last reply of a complete status.
    qint64 statusMs() const { return statusMs_; }

private:
    void onConnected();
    void onUpdated(Field field);
    void end();

    Target target_;
    CameraSession session_;
    QTimer deadline_;
    QElapsedTimer clock_;
    QString waitingFor_ = QStringLiteral("a connection");
    qint64 connectedAtMs_ = 0;
    qint64 statusMs_ = 0;
    bool liveValuesAsked_ = false;
    bool statusDone_ = false;
    bool finished_ = false;
    QString failure_;
    Report report_;
};

} // namespace zerlok::cli
