#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace zerlok::cli {

// A small HTTP/1.1 server for the monitoring: GET /metrics is handed on (metricsRequested) and
// answered later with respond(); "/" gets a pointer to it, other paths 404, other methods 405.
// Every answer closes the connection. A client gets kMaxRequestBytes for its request head and
// kIdleMs to send it; beyond kMaxClients at once new ones are closed at once.
class HttpEndpoint : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxRequestBytes = 8192;
    static constexpr int kIdleMs = 10000;
    static constexpr int kMaxClients = 64;

    explicit HttpEndpoint(QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    QString errorString() const { return server_.errorString(); }
    quint16 port() const { return server_.serverPort(); }

    // Answers a client and closes the connection (nothing when it has gone meanwhile).
    static void respond(QTcpSocket* client, int status, const QByteArray& contentType, const QByteArray& body,
                        bool headOnly = false);

signals:
    // `client` stays open until respond(); it is deleted once it disconnects.
    void metricsRequested(QTcpSocket* client, bool headOnly);

private:
    void accept();
    void read(QTcpSocket* client);
    void route(QTcpSocket* client, const QByteArray& requestLine);

    QTcpServer server_;
    int clients_ = 0;
};

// "127.0.0.1:9750", "[::1]:9750", "0.0.0.0:9750"; none for another text.
std::optional<std::pair<QHostAddress, quint16>> parseListenAddress(const QString& text);

} // namespace zerlok::cli
