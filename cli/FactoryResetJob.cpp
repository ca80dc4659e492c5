/*
 * Listens for the camera's answer before sending the request, then ends the job with it; if none
 * comes, the job's deadline ends it.
 */
#include "cli/FactoryResetJob.h"

namespace zerlok::cli {

void FactoryResetJob::statusComplete()
{
    setWaitingFor(QStringLiteral("the camera to accept the factory configuration"));
    connect(&session(), &CameraSession::factoryDefaultsAnswered, this, [this](bool accepted) {
        if (!accepted)
            return fail(QStringLiteral("the camera refused to restore its factory configuration"));
        succeed(reportStart(true));
    });
    session().restoreFactoryDefaults();
}

} // namespace zerlok::cli
