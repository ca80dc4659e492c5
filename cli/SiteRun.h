#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <vector>

#include "cli/Report.h"
#include "cli/Targets.h"

namespace zerlok::cli {

class CameraJob;

// Runs one job per camera in one event loop, at most `jobs` at once: as one finishes the next
// starts. Each report is handed on as its job finishes and the job is deleted, so a site of
// thousands holds only the sessions under way.
class SiteRun : public QObject {
    Q_OBJECT

public:
    using JobFactory = std::function<CameraJob*(const Target& target)>;

    SiteRun(QList<Target> targets, int jobs, JobFactory makeJob, QObject* parent = nullptr);
    ~SiteRun() override;

    // finished() comes at once when there are no targets.
    void start();
    bool isFinished() const { return done_ == targets_.size(); }
    int failures() const { return failures_; }
    // The cameras whose job has not finished (after an interruption).
    QList<Target> unfinished() const;

signals:
    // `failure` is empty when the camera did what was asked.
    void reportReady(qsizetype index, const zerlok::cli::Report& report, const QString& failure);
    void finished();

private:
    void startNext();
    void jobFinished(qsizetype index, CameraJob* job);

    QList<Target> targets_;
    int jobs_;
    JobFactory makeJob_;
    std::vector<bool> reported_;
    qsizetype next_ = 0;
    qsizetype done_ = 0;
    int running_ = 0;
    int failures_ = 0;
};

} // namespace zerlok::cli
