#include "discovery/DiscoverySocket.h"

#include "discovery/DiscoveryCodec.h"

namespace zerlok {
namespace {

// A datagram longer than this is cut; only its first 16 bytes are scanned anyway.
constexpr qint64 kDatagramBufferSize = 50;

} // namespace

const QHostAddress DiscoverySocket::kBroadcast = QHostAddress(QHostAddress::Broadcast);

DiscoverySocket::DiscoverySocket(QObject* parent) : QObject(parent)
{
    connect(&socket_, &QUdpSocket::readyRead, this, &DiscoverySocket::readDiscoveryReply);
}

// Binding to any port of IPv4 gives the socket its receive notification at once; the port is the
// one the system picks, as an unbound socket would get at its first send.
bool DiscoverySocket::open()
{
    if (isOpen())
        return true;
    return socket_.bind(QHostAddress::AnyIPv4, 0); // Qt allows broadcasts on every UDP socket
}

void DiscoverySocket::close()
{
    socket_.close();
}

void DiscoverySocket::sendRequest(quint16 port, const QList<QHostAddress>& targets)
{
    if (!isOpen())
        return;
    const Bytes request = discoveryRequest();
    const QByteArray datagram(reinterpret_cast<const char*>(request.data()), static_cast<qsizetype>(request.size()));
    for (const QHostAddress& target : targets.isEmpty() ? QList<QHostAddress>{kBroadcast} : targets)
        socket_.writeDatagram(datagram, target, port); // a failed send only leaves the list empty
}

void DiscoverySocket::readDiscoveryReply()
{
    char buffer[kDatagramBufferSize];
    while (socket_.hasPendingDatagrams()) {
        const qint64 size = socket_.readDatagram(buffer, sizeof buffer);
        if (size <= 0)
            continue;
        const auto addresses = parseDiscoveryReplies(
            std::span(reinterpret_cast<const std::uint8_t*>(buffer), static_cast<std::size_t>(size)));
        if (!addresses.empty())
            emit camerasAnswered(addresses);
    }
}

} // namespace zerlok
