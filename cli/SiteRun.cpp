/*
 * Works through the targets with a limited number of jobs under way. start() fills the free places
 * through startNext(), and each job that ends comes back through jobFinished(), which counts it,
 * passes its report on and fills the place again.
 */
#include "cli/SiteRun.h"

#include "cli/CameraJob.h"

namespace zerlok::cli {

// At least one job is allowed, since with 0 the loop in startNext() would never start any.
SiteRun::SiteRun(QList<Target> targets, int jobs, JobFactory makeJob, QObject* parent)
    : QObject(parent), targets_(std::move(targets)), jobs_(std::max(1, jobs)), makeJob_(std::move(makeJob)),
      reported_(targets_.size(), false)
{
}

SiteRun::~SiteRun() = default;

void SiteRun::start()
{
    if (targets_.isEmpty())
        return emit finished();
    startNext();
}

void SiteRun::startNext()
{
    while (running_ < jobs_ && next_ < targets_.size()) {
        const qsizetype index = next_++;
        CameraJob* job = makeJob_(targets_[index]);
        job->setParent(this);
        ++running_;
        connect(job, &CameraJob::finished, this, [this, index, job] { jobFinished(index, job); });
        // Started only after the connection is made, so that a job ending at once is still
        // counted.
        job->start();
    }
}

void SiteRun::jobFinished(qsizetype index, CameraJob* job)
{
    --running_;
    ++done_;
    reported_[index] = true;
    if (!job->succeeded())
        ++failures_;
    emit reportReady(index, job->report(), job->failure());
    // The job is still emitting finished() here, so it must not be deleted directly.
    job->deleteLater();
    startNext();
    if (isFinished())
        emit finished();
}

QList<Target> SiteRun::unfinished() const
{
    QList<Target> left;
    for (qsizetype i = 0; i < targets_.size(); ++i)
        if (!reported_[i])
            left.append(targets_[i]);
    return left;
}

} // namespace zerlok::cli
