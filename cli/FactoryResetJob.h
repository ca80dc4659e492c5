#pragma once

#include "cli/CameraJob.h"

namespace zerlok::cli {

// `factory-reset`: the camera's factory configuration, done when the camera accepts it.
class FactoryResetJob : public CameraJob {
    Q_OBJECT
public:
    using CameraJob::CameraJob;

protected:
    void statusComplete() override;
};

} // namespace zerlok::cli
