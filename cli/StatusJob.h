#pragma once

#include "cli/CameraJob.h"

namespace zerlok::cli {

// `status`: every field of one camera's status; a camera that does not answer is reported
// "reachable": false with the reason.
class StatusJob : public CameraJob {
    Q_OBJECT
public:
    using CameraJob::CameraJob;

protected:
    void statusComplete() override;
    Report failureReport(const QString& reason) const override;
};

} // namespace zerlok::cli
