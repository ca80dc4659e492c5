#pragma once

#include <QString>

#include "cli/CameraJob.h"

namespace zerlok::cli {

// The addresses `network` sends; the gateway may be empty (none: 0.0.0.0).
struct NetworkAddresses {
    QString ip;
    QString mask;
    QString gateway;
};

// Why the addresses cannot go to a camera, as the network dialog refuses them: an address that is
// not complete would become the camera's address at its next start and could leave it
// unreachable. Empty when all are complete.
QString incompleteAddressRefusal(const NetworkAddresses& addresses);

// `network`: the camera's network configuration for its next start, sent as the network dialog
// sends it (with the camera's own MAC), done when the camera accepts it.
class NetworkJob : public CameraJob {
    Q_OBJECT
public:
    NetworkJob(Target target, int timeoutMs, NetworkAddresses addresses, QObject* parent = nullptr);

protected:
    void statusComplete() override;

private:
    void answered(Field field);

    NetworkAddresses addresses_;
    bool sent_ = false;
};

} // namespace zerlok::cli
