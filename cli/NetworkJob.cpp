/*
 * Sends one camera a new network configuration and reports whether it was accepted. Once the
 * camera's status is there, the job checks the addresses, adds the MAC address from that status
 * and writes the settings. It then waits for the update that carries the camera's verdict, which
 * alone decides between success and failure.
 */
#include "cli/NetworkJob.h"

#include "cli/StatusReport.h"
#include "protocol/NetworkTexts.h"

namespace zerlok::cli {

QString incompleteAddressRefusal(const NetworkAddresses& a)
{
    // Checked in the order ip, mask, gateway, and the first bad one is named. Only the gateway may
    // be empty.
    const QString incomplete = QStringLiteral("--%1 '%2' is no complete address (four numbers up to 255 separated by dots)");
    if (!isCompleteAddress(a.ip))
        return incomplete.arg("ip", a.ip);
    if (!isCompleteAddress(a.mask))
        return incomplete.arg("mask", a.mask);
    if (!a.gateway.isEmpty() && !isCompleteAddress(a.gateway))
        return incomplete.arg("gateway", a.gateway);
    return {};
}

NetworkJob::NetworkJob(Target target, int timeoutMs, NetworkAddresses addresses, QObject* parent)
    : CameraJob(std::move(target), timeoutMs, parent), addresses_(std::move(addresses))
{
}

void NetworkJob::statusComplete()
{
    if (const QString why = incompleteAddressRefusal(addresses_); !why.isEmpty())
        return fail(why + QStringLiteral("; nothing was sent"));
    QStringList mac;
    for (const std::uint8_t byte : state().network->mac)
        mac << hexByte(byte);
    setWaitingFor(QStringLiteral("the camera to accept the network configuration"));
    // Connected before the settings are written, so the handler is in place when the verdict
    // comes.
    connect(&session(), &CameraSession::updated, this, &NetworkJob::answered);
    session().writeNetworkSettings(networkSettingsOf({addresses_.ip, addresses_.mask, addresses_.gateway, mac}));
    sent_ = true;
}

void NetworkJob::answered(Field field)
{
    // The signal comes for other fields as well. Updates before sent_ is set are passed over, so
    // they cannot be taken for the answer to this job.
    if (!sent_ || field != Field::NetworkAccepted)
        return;
    if (!*state().networkAccepted)
        return fail(QStringLiteral("the camera refused the network configuration"));
    Report report = reportStart(true);
    report.add(QStringLiteral("ip"), addresses_.ip);
    report.add(QStringLiteral("mask"), addresses_.mask);
    // An empty gateway is reported as the zeros that stand for none.
    report.add(QStringLiteral("gateway"), addresses_.gateway.isEmpty() ? QStringLiteral("0.0.0.0") : addresses_.gateway);
    report.add(QStringLiteral("mac"), macText(state().network->mac));
    report.add(QStringLiteral("applies"), QStringLiteral("at the camera's next start"));
    succeed(std::move(report));
}

} // namespace zerlok::cli
