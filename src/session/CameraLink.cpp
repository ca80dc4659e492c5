#include "session/CameraLink.h"

#include "session/SocketErrors.h"

namespace zerlok {

CameraLink::CameraLink(QObject* parent) : QObject(parent)
{
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, &CameraLink::onConnectTimeout);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        connectTimer_.stop();
        emit connectedToCamera();
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, &CameraLink::onSocketError);
    connect(&socket_, &QTcpSocket::readyRead, this, &CameraLink::onReadyRead);
}

void CameraLink::open()
{
    socket_.abort(); // a link still closing from before must not linger
    closing_ = false;
    connectTimer_.start(connectTimeoutMs_);
    socket_.connectToHost(host_, port_);
}

void CameraLink::close()
{
    closing_ = true;
    connectTimer_.stop();
    socket_.flush();
    socket_.disconnectFromHost(); // finishes writing what is queued, then closes
}

void CameraLink::abort()
{
    closing_ = true;
    connectTimer_.stop();
    socket_.abort();
}

void CameraLink::send(const Bytes& bytes)
{
    send(std::span<const std::uint8_t>(bytes));
}

void CameraLink::send(std::span<const std::uint8_t> bytes)
{
    if (!isOpen() || closing_)
        return;
    const qint64 written = socket_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    if (written > 0)
        bytesSent_ += static_cast<quint64>(written);
    socket_.flush(); // out now, not at the next turn of the event loop: a request must not wait for a decode
}

void CameraLink::onSocketError(QAbstractSocket::SocketError error)
{
    if (closing_)
        return; // our own close, not a failure
    connectTimer_.stop();
    emit cameraError(socketErrorCode(error));
}

void CameraLink::onConnectTimeout()
{
    if (socket_.state() == QAbstractSocket::ConnectedState)
        return;
    closing_ = true; // the abort below must not report a second error
    socket_.abort();
    closing_ = false;
    emit cameraError(socket_error::TimedOut);
}

// Everything the socket holds is taken as one array: when it came in one read, as a whole video
// frame on a fast link does, Qt hands over its own buffer instead of copying the bytes.
void CameraLink::onReadyRead()
{
    const qint64 available = socket_.bytesAvailable();
    if (available <= 0 || closing_)
        return;
    const QByteArray bytes = socket_.read(available);
    if (bytes.isEmpty())
        return;
    bytesReceived_ += static_cast<quint64>(bytes.size());
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    emit dataArrived(std::span(data, static_cast<std::size_t>(bytes.size())));
}

} // namespace zerlok
