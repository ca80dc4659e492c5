/*
 * Puts one camera model on the network, with TCP and UDP on the same port number. start() binds
 * both sockets and gives the model its address before anything is logged or served. From then on
 * Qt's event loop drives everything: frames decoded by a client's link go to the shared model, and
 * the replies return on that link alone. Discovery datagrams are answered from the UDP socket, and
 * a timer sends text messages to every link. A silent server still reads and logs what arrives,
 * but leaves the model untouched.
 */
#include "sim/CameraServer.h"

#include <algorithm>

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include "discovery/DiscoveryCodec.h"
#include "sim/ClientLink.h"
#include "sim/CommandTable.h"
#include "sim/MacText.h"

namespace zerlok::sim {
namespace {

constexpr int kPortAttempts = 20; // tries at a free port number that is free for TCP and UDP

// The gateway a camera at `address` plausibly has: the first host of its /24 network (the last one
// when the camera is the first).
Ipv4 gatewayOf(const Ipv4& address)
{
    Ipv4 gateway = address;
    gateway[3] = address[3] == 1 ? 254 : 1;
    return gateway;
}

QString hexBytes(const Bytes& bytes)
{
    QString text;
    for (std::uint8_t b : bytes)
        text += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

QString describe(const Command& command)
{
    const CommandEntry* entry = findCommand(command.code);
    // A known code counts as a command only with the exact number of arguments its table entry
    // asks for; the same code with another number is logged as a query.
    const bool isCommand = entry && entry->argCount == command.args.size();
    const QString code = QStringLiteral("0x") + QString::number(command.code, 16).rightJustified(2, '0').toUpper();
    if (!isCommand)
        return QStringLiteral("query %1").arg(code);
    // hexBytes() puts a space before each byte, so %2 and %3 stand together: arguments 10 and 255
    // add " 0A FF", and no arguments leave no trailing space.
    return QStringLiteral("command %1 %2%3").arg(code, QString::fromLatin1(entry->name), hexBytes(command.args));
}

// Settings commands are logged always; queries and image requests (a video stream asks for
// hundreds a second) only in verbose mode.
bool isSettingsCommand(const Command& command)
{
    const CommandEntry* entry = findCommand(command.code);
    return entry && entry->argCount == command.args.size() && command.code != cmd::Photo && command.code != cmd::Video;
}

} // namespace

CameraServer::CameraServer(ServerOptions options, CameraOptions camera, QObject* parent)
    : QObject(parent), options_(std::move(options)), model_(std::move(camera)), tcp_(new QTcpServer(this)),
      udp_(new QUdpSocket(this))
{
    connect(tcp_, &QTcpServer::newConnection, this, &CameraServer::acceptClients);
    connect(udp_, &QUdpSocket::readyRead, this, &CameraServer::answerDiscovery);
    connect(&messageTimer_, &QTimer::timeout, this, &CameraServer::sendMessage);
}

CameraServer::~CameraServer()
{
    // With the connections cut, a link that closes during teardown cannot call removeLink() on a
    // server whose members are going away.
    for (ClientLink* link : links_)
        disconnect(link, nullptr, this, nullptr); // the links go down with the server, unannounced
}

bool CameraServer::start()
{
    // With port 0 each try gets a new TCP number from the system, which may turn out to be taken
    // for UDP. A fixed port would only fail the same way again, so it gets one try.
    const int attempts = options_.port == 0 ? kPortAttempts : 1;
    for (int i = 0; i < attempts; ++i)
        if (listen(options_.port)) {
            // Must come before the log line below, which prints the address from the model's
            // network configuration.
            reportAddress();
            if (options_.messageInterval.count() > 0 && !options_.silent)
                messageTimer_.start(options_.messageInterval);
            emit logLine(QStringLiteral("listening on %1:%2 (TCP and UDP), camera address %3, MAC %4%5")
                             .arg(options_.bind.toString())
                             .arg(port_)
                             .arg(QString::fromStdString(dottedAddress(model_.network().ip)),
                                  macText(model_.network().mac),
                                  options_.silent ? QStringLiteral(", silent (answers nothing)") : QString()));
            return true;
        }
    return false;
}

// TCP first (port 0 picks a free one), then UDP on the same number.
bool CameraServer::listen(quint16 port)
{
    if (!tcp_->listen(options_.bind, port)) {
        error_ = QStringLiteral("TCP port %1: %2").arg(port).arg(tcp_->errorString());
        portTaken_ = tcp_->serverError() == QAbstractSocket::AddressInUseError;
        return false;
    }
    // Binds to the number TCP really got, since `port` may be 0.
    if (!udp_->bind(options_.bind, tcp_->serverPort())) {
        error_ = QStringLiteral("UDP port %1: %2").arg(tcp_->serverPort()).arg(udp_->errorString());
        portTaken_ = udp_->error() == QAbstractSocket::AddressInUseError;
        // Frees the TCP port again: a server that is still listening could not listen on another
        // number at the next try.
        tcp_->close();
        return false;
    }
    port_ = tcp_->serverPort();
    return true;
}

void CameraServer::reportAddress()
{
    std::optional<Ipv4> address = options_.address;
    bool ok = false;
    const quint32 bound = options_.bind.toIPv4Address(&ok);
    if (!address && ok && bound != 0)
        address = Ipv4{std::uint8_t(bound >> 24), std::uint8_t(bound >> 16), std::uint8_t(bound >> 8), std::uint8_t(bound)};
    if (address) {
        // Changes a copy of the running configuration, so that the mask and MAC stay as they are.
        NetworkConfig config = model_.network();
        config.ip = *address;
        config.gateway = gatewayOf(*address);
        model_.setNetwork(config);
    }
}

void CameraServer::acceptClients()
{
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QTcpSocket* socket = tcp_->nextPendingConnection()) {
        auto* link = new ClientLink(socket, options_.faults, this);
        links_.push_back(link);
        connect(link, &ClientLink::dataReceived, this, &CameraServer::recordData);
        // Captures the link so that replies go back to the client that sent the frame; the model
        // itself does not know its clients.
        connect(link, &ClientLink::commandReceived, this, [this, link](const Command& c) { handleCommand(*link, c); });
        connect(link, &ClientLink::closed, this, [this, link] { removeLink(link); });
        emit logLine(QStringLiteral("%1 connected (%2 client(s))").arg(link->peer()).arg(links_.size()));
        emit clientConnected();
    }
}

void CameraServer::removeLink(ClientLink* link)
{
    const auto it = std::find(links_.begin(), links_.end(), link);
    // A link that reports its closing twice is no longer in the list the second time, so it is
    // neither counted nor deleted again.
    if (it == links_.end())
        return;
    links_.erase(it);
    emit logLine(QStringLiteral("%1 disconnected (%2 client(s))").arg(link->peer()).arg(links_.size()));
    // This runs inside the link's own signal, so the link must outlive the call; Qt deletes it
    // later from the event loop.
    link->deleteLater();
    emit clientDisconnected();
}

void CameraServer::recordData(const QByteArray& bytes)
{
    if (options_.recordReceived)
        received_.append(bytes);
    emit bytesReceived(bytes);
}

void CameraServer::handleCommand(ClientLink& link, const Command& command)
{
    logFrame(link, command);
    if (options_.silent)
        return;
    // The model applies the command before autoReply_ is looked at: with replies off the settings
    // still change, whereas a silent camera has already returned above.
    const std::vector<Reply> replies = model_.respond(command);
    if (autoReply_)
        link.send(replies);
}

void CameraServer::logFrame(const ClientLink& link, const Command& command)
{
    if (options_.verbose || isSettingsCommand(command))
        emit logLine(QStringLiteral("%1 %2").arg(link.peer(), describe(command)));
}

void CameraServer::answerDiscovery()
{
    // Reads until nothing is waiting, because QUdpSocket does not signal further datagrams while
    // earlier ones are unread. A silent camera therefore takes them too and discards them.
    while (udp_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udp_->receiveDatagram(2048);
        const QByteArray data = datagram.data();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
        if (options_.silent || !isDiscoveryRequest({bytes, static_cast<std::size_t>(data.size())}))
            continue;
        sendDiscoveryReply(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
        emit logLine(QStringLiteral("discovery request from %1:%2 answered with %3")
                         .arg(datagram.senderAddress().toString())
                         .arg(datagram.senderPort())
                         .arg(QString::fromStdString(dottedAddress(model_.network().ip))));
    }
}

void CameraServer::sendDiscoveryReply(const QHostAddress& address, quint16 port)
{
    const Bytes reply = discoveryReply(model_.network().ip);
    udp_->writeDatagram(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()), address, port);
}

void CameraServer::sendMessage()
{
    // Fetched once per tick, so that every client gets the same text; the rotation moves on even
    // when no client is connected.
    const std::vector<Reply> message{{model_.nextMessage()}};
    for (ClientLink* link : links_)
        link->send(message);
}

void CameraServer::sendToClients(const QByteArray& bytes)
{
    for (ClientLink* link : links_)
        link->sendRaw(bytes);
}

void CameraServer::dropClients()
{
    // Walks a copy, because close() can lead to removeLink(), which erases from links_ and would
    // invalidate the loop's iterators.
    for (ClientLink* link : std::vector<ClientLink*>(links_))
        link->close();
}

} // namespace zerlok::sim
