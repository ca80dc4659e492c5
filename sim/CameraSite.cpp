/*
 * Runs either one camera on the configured address or a site of numbered cameras, each a
 * CameraServer on its own address but all on one port number. A site starts completely or not at
 * all: when one camera fails, everything opened so far is closed before another port is tried. Its
 * discovery requests arrive at one shared socket, wait in a queue and are answered by the cameras
 * in timed batches. Slots in cameras_ follow the camera numbers, and answering_ points into them,
 * so both change together.
 */
#include "sim/CameraSite.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "sim/CameraSeed.h"
#include "sim/MacText.h"
#include "sim/SiteAddresses.h"

namespace zerlok::sim {
namespace {

constexpr int kPortAttempts = 20;            // tries at a free port number that every camera can have
constexpr std::size_t kCachedCameras = 8;    // cameras that keep their images cached at once
constexpr std::size_t kAnswersPerBatch = 64; // discovery replies sent at once ...
constexpr int kBatchIntervalMs = 1;          // ... and how often
constexpr std::size_t kPendingRequests = 16; // discovery requests being answered; more are dropped

QHostAddress toAddress(const Ipv4& a)
{
    return QHostAddress(quint32{a[0]} << 24 | quint32{a[1]} << 16 | quint32{a[2]} << 8 | a[3]);
}

QString behaviourText(CameraBehaviour behaviour)
{
    switch (behaviour) {
    case CameraBehaviour::Silent: return QStringLiteral("silent");
    case CameraBehaviour::Refuses: return QStringLiteral("refuses");
    case CameraBehaviour::Answers: break;
    }
    return QStringLiteral("answers");
}

} // namespace

CameraSite::CameraSite(SiteOptions site, ServerOptions server, CameraOptions camera, QObject* parent)
    : QObject(parent), site_(site), server_(std::move(server)), camera_(std::move(camera)), budget_(kCachedCameras)
{
    discoveryPacing_.setInterval(kBatchIntervalMs);
    connect(&discoveryPacing_, &QTimer::timeout, this, &CameraSite::answerDiscoveryBatch);
}

CameraSite::~CameraSite() = default;

QHostAddress CameraSite::address(int number) const
{
    return isSite() ? toAddress(siteCameraAddress(number)) : server_.bind;
}

CameraServer* CameraSite::camera(int number) const
{
    // Numbers start at 1. Number 0 wraps round to the largest index, so the check below turns it
    // into null, as it does numbers past the end. A camera that refuses connections is null as
    // well.
    const auto index = static_cast<std::size_t>(number - 1);
    return index < cameras_.size() ? cameras_[index].get() : nullptr;
}

bool CameraSite::start()
{
    if (!isSite())
        return startLoneCamera();
    const int attempts = server_.port == 0 ? kPortAttempts : 1;
    for (int i = 0; i < attempts; ++i) {
        // With server_.port at 0 every round picks a new number, which must be free on the
        // discovery address and on the address of each camera that listens.
        if (startSite(server_.port))
            return true;
        stopCameras();
        // Another number helps only when this one was taken; any other failure, such as an address
        // this machine does not have, would come back each time.
        if (!portTaken_)
            break;
    }
    return false;
}

// The lone camera logs as it always has, its own "listening on" line included.
bool CameraSite::startLoneCamera()
{
    // Refusing needs no server at all: with nothing listening, the system turns connections away.
    // This counts as a successful start.
    if (behaviour(1) == CameraBehaviour::Refuses) {
        emit logLine(describe(1));
        return true;
    }
    ServerOptions options = server_;
    options.silent = behaviour(1) == CameraBehaviour::Silent;
    auto server = std::make_unique<CameraServer>(std::move(options), camera_);
    // Connected before start(), so that the server's own "listening on" line gets through.
    // startCamera() connects afterwards and so leaves that line out.
    connect(server.get(), &CameraServer::logLine, this, &CameraSite::logLine);
    if (!server->start()) {
        error_ = server->errorString();
        return false;
    }
    port_ = server->port();
    cameras_.push_back(std::move(server));
    return true;
}

// The discovery socket first (port 0 picks a free number), then every camera on that number.
bool CameraSite::startSite(quint16 port)
{
    discovery_ = new QUdpSocket(this);
    if (!discovery_->bind(server_.bind, port)) {
        error_ = QStringLiteral("UDP port %1 on %2: %3").arg(port).arg(server_.bind.toString(), discovery_->errorString());
        portTaken_ = discovery_->error() == QAbstractSocket::AddressInUseError;
        return false;
    }
    // The number really bound, which every camera must then share.
    port_ = discovery_->localPort();
    connect(discovery_, &QUdpSocket::readyRead, this, &CameraSite::takeDiscoveryRequests);
    for (int number = 1; number <= site_.cameras; ++number)
        if (!startCamera(number, port_))
            return false;
    // Logged only once all cameras are up, so an abandoned try leaves no lines about cameras that
    // are gone.
    for (int number = 1; number <= site_.cameras; ++number)
        emit logLine(describe(number));
    emit logLine(QStringLiteral("listening on %1:%2 (UDP), discovery for the %3 cameras at %4 to %5")
                     .arg(server_.bind.toString())
                     .arg(port_)
                     .arg(site_.cameras)
                     .arg(address(1).toString(), address(site_.cameras).toString()));
    return true;
}

bool CameraSite::startCamera(int number, quint16 port)
{
    const CameraBehaviour behaves = behaviour(number);
    if (behaves == CameraBehaviour::Refuses) {
        // Keeps an empty slot, so that camera n stays at index n - 1.
        cameras_.emplace_back();
        return true;
    }
    ServerOptions options = server_;
    options.bind = address(number);
    options.port = port;
    options.address.reset(); // each camera reports the address it listens on
    options.silent = behaves == CameraBehaviour::Silent;
    CameraOptions camera = camera_;
    // The number is the seed, replacing whatever the common options hold; facts() relies on this
    // to name the same MAC without asking the server.
    camera.seed = static_cast<std::uint32_t>(number);
    auto server = std::make_unique<CameraServer>(std::move(options), std::move(camera));
    if (!server->start()) {
        error_ = QStringLiteral("camera %1 at %2: %3").arg(number).arg(address(number).toString(), server->errorString());
        portTaken_ = server->portTaken();
        return false;
    }
    server->model().setImageBudget(&budget_);
    connect(server.get(), &CameraServer::logLine, this,
            [this, number](const QString& line) { emit logLine(QStringLiteral("camera %1: %2").arg(number).arg(line)); });
    // Silent cameras stay out of this list, so discovery neither waits for them nor counts them.
    if (behaves == CameraBehaviour::Answers)
        answering_.push_back(server.get());
    cameras_.push_back(std::move(server));
    return true;
}

void CameraSite::stopCameras()
{
    // Goes from user to used: the queued requests hold positions in answering_, whose plain
    // pointers refer to servers that cameras_ owns.
    discoveryPacing_.stop();
    pending_.clear();
    answering_.clear();
    cameras_.clear();
    // Deleted at once rather than later, so that its port is free before the next try.
    delete discovery_;
    discovery_ = nullptr;
    port_ = 0;
}

// Number, address:port, MAC and behaviour of a camera.
QStringList CameraSite::facts(int number) const
{
    const std::uint32_t seed = isSite() ? static_cast<std::uint32_t>(number) : 0;
    return {QString::number(number),
            QStringLiteral("%1:%2").arg(address(number).toString()).arg(port_ != 0 ? port_ : server_.port),
            macText(seededMac(seed)), behaviourText(behaviour(number))};
}

QString CameraSite::describe(int number) const
{
    const QStringList f = facts(number);
    return QStringLiteral("camera %1 at %2, MAC %3, %4").arg(f[0], f[1], f[2], f[3]);
}

QString CameraSite::listing() const
{
    QString text = QStringLiteral("# camera\taddress\tMAC\tbehaviour\n");
    for (int number = 1; number <= site_.cameras; ++number)
        text += facts(number).join('\t') + '\n';
    return text;
}

// Each valid request is answered by every answering camera, from the camera's own socket, a batch
// at a time so that a thousand replies do not all land in the asker's queue at once.
void CameraSite::takeDiscoveryRequests()
{
    while (discovery_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = discovery_->receiveDatagram(2048);
        const QByteArray data = datagram.data();
        if (!isDiscoveryRequest({reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())}))
            continue;
        const QString from = QStringLiteral("%1:%2").arg(datagram.senderAddress().toString()).arg(datagram.senderPort());
        // Nothing is answered inside this loop, so of 17 valid requests read in one go into an
        // empty queue, the last is dropped.
        if (pending_.size() >= kPendingRequests) {
            emit logLine(QStringLiteral("discovery request from %1 dropped: %2 requests are being answered")
                             .arg(from)
                             .arg(pending_.size()));
            continue;
        }
        pending_.push_back({datagram.senderAddress(), static_cast<quint16>(datagram.senderPort())});
        emit logLine(QStringLiteral("discovery request from %1, answered by %2 camera(s)").arg(from).arg(answering_.size()));
    }
    // The first batch goes out without delay and the timer runs only for what is left. If it is
    // already running, new requests wait their turn behind the earlier ones.
    if (!pending_.empty() && !discoveryPacing_.isActive()) {
        answerDiscoveryBatch();
        if (!pending_.empty())
            discoveryPacing_.start();
    }
}

void CameraSite::answerDiscoveryBatch()
{
    // Counts across requests, so a batch can finish one and begin the next. With 100 answering
    // cameras and two requests, the first batch sends 64 replies to the first asker; the second
    // sends the remaining 36, then 28 to the second asker.
    std::size_t sent = 0;
    while (sent < kAnswersPerBatch && !pending_.empty()) {
        PendingDiscovery& request = pending_.front();
        for (; sent < kAnswersPerBatch && request.next < answering_.size(); ++sent, ++request.next)
            answering_[request.next]->sendDiscoveryReply(request.address, request.port);
        // Tested after the inner loop, so a request also leaves the queue when no camera answers.
        // `request` refers to the removed element from here on and must not be used again in this
        // round.
        if (request.next == answering_.size())
            pending_.pop_front();
    }
    if (pending_.empty())
        discoveryPacing_.stop();
}

} // namespace zerlok::sim
