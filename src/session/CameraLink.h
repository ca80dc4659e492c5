#pragma once

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <span>

#include "protocol/Frame.h"

namespace zerlok {

// The TCP link to one camera. Opening only starts the connection; its outcome arrives later as
// connectedToCamera() or cameraError(code), with code a socket error number (app/SocketErrors.h).
// An attempt that takes longer than the connect timeout is abandoned and reported as timed out.
// A link that the camera closes, or that fails once established, is reported through
// cameraError() too (10054 when the camera closed it).
//
// `connected` is the application's flag for "the connect sequence ran and the user has not
// disconnected"; senders test it. send() itself writes only over an open socket and otherwise
// does nothing and reports nothing.
class CameraLink : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultConnectTimeoutMs = 5000;

    explicit CameraLink(QObject* parent = nullptr);

    QString host() const { return host_; }
    void setHost(const QString& host) { host_ = host; }
    quint16 port() const { return port_; }
    void setPort(quint16 port) { port_ = port; }
    void setConnectTimeout(int ms) { connectTimeoutMs_ = ms; }

    bool connected() const { return connected_; }
    void setConnected(bool on) { connected_ = on; }

    void open();
    // Closes the link after writing what is queued; no error is reported for it.
    void close();
    // Gives up a connection attempt under way (or drops the link at once); nothing is reported.
    void abort();
    void send(const Bytes& bytes);
    void send(std::span<const std::uint8_t> bytes);

    bool isOpen() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    // Bytes handed to the socket, and bytes read from it, since the program started.
    quint64 bytesSent() const { return bytesSent_; }
    quint64 bytesReceived() const { return bytesReceived_; }

signals:
    void connectedToCamera();
    void cameraError(int code);
    void dataArrived(std::span<const std::uint8_t> bytes);

private:
    void onSocketError(QAbstractSocket::SocketError error);
    void onConnectTimeout();
    void onReadyRead();

    QTcpSocket socket_;
    QTimer connectTimer_;
    QString host_;
    quint16 port_ = 0;
    int connectTimeoutMs_ = kDefaultConnectTimeoutMs;
    bool connected_ = false;
    bool closing_ = false;
    quint64 bytesSent_ = 0;
    quint64 bytesReceived_ = 0;
};

} // namespace zerlok
