/*
 * Ends the job with a report once the status is complete: the common start, then every status
 * field. A failure gets only the reason.
 */
#include "cli/StatusJob.h"

#include "cli/StatusReport.h"

namespace zerlok::cli {

void StatusJob::statusComplete()
{
    Report report = reportStart(true);
    addStatus(report, state(), statusMs());
    succeed(std::move(report));
}

Report StatusJob::failureReport(const QString& reason) const
{
    Report report = reportStart(false);
    report.add(QStringLiteral("reachable"), false);
    report.add(QStringLiteral("error"), reason);
    return report;
}

} // namespace zerlok::cli
