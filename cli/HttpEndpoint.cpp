/*
 * Answers one HTTP request per connection. accept() limits the clients and starts a timer for
 * each, read() gathers the request head across packets, route() picks the answer from the request
 * line, and respond() writes it and closes. What is known of a connection lives in two properties
 * on its socket, head and answered. A /metrics request leaves by signal, and its receiver answers
 * through respond(), possibly much later.
 */
#include "cli/HttpEndpoint.h"

#include <QTcpSocket>
#include <QTimer>

namespace zerlok::cli {
namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

const QByteArray kPlain = "text/plain; charset=utf-8";

} // namespace

HttpEndpoint::HttpEndpoint(QObject* parent) : QObject(parent)
{
    connect(&server_, &QTcpServer::newConnection, this, &HttpEndpoint::accept);
}

bool HttpEndpoint::listen(const QHostAddress& address, quint16 port)
{
    return server_.listen(address, port);
}

void HttpEndpoint::accept()
{
    // One newConnection signal may stand for several pending connections.
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // The count drops when the socket object is destroyed, which also covers a client refused
        // below.
        connect(client, &QObject::destroyed, this, [this] { --clients_; });
        ++clients_;
        if (clients_ > kMaxClients) {
            client->abort();
            client->deleteLater();
            continue;
        }
        // A child of the socket, so it goes away with it. Traffic does not restart it: the
        // connection as a whole has kIdleMs, a wait for the metrics included.
        auto* idle = new QTimer(client);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, client, &QTcpSocket::abort);
        idle->start(kIdleMs);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { read(client); });
    }
}

// The request line, once the head has come; the body of a GET, if any, is not read.
void HttpEndpoint::read(QTcpSocket* client)
{
    if (client->property("answered").toBool())
        return void(client->readAll());
    QByteArray head = client->property("head").toByteArray() + client->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0 && head.size() > kMaxRequestBytes)
        return respond(client, 431, kPlain, "request head too large\n");
    if (end < 0)
        return void(client->setProperty("head", head));
    // Marked before routing, since the metrics answer may come later and bytes arriving meanwhile
    // must not start a second request.
    client->setProperty("answered", true);
    client->setProperty("head", QByteArray());
    route(client, head.left(head.indexOf("\r\n")));
}

void HttpEndpoint::route(QTcpSocket* client, const QByteArray& requestLine)
{
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1."))
        return respond(client, 400, kPlain, "bad request line\n");
    const QByteArray& method = parts[0];
    // '/metrics?x=1' is routed as '/metrics'.
    const QByteArray path = parts[1].split('?').first();
    const bool head = method == "HEAD";
    if (method != "GET" && !head)
        return respond(client, 405, kPlain, "GET /metrics\n");
    if (path == "/metrics")
        return emit metricsRequested(client, head);
    if (path == "/")
        return respond(client, 200, "text/html; charset=utf-8",
                       "<html><head><title>zerlok-cli exporter</title></head><body>"
                       "<a href=\"/metrics\">/metrics</a></body></html>\n", head);
    respond(client, 404, kPlain, "not found: GET /metrics\n", head);
}

void HttpEndpoint::respond(QTcpSocket* client, int status, const QByteArray& contentType, const QByteArray& body,
                           bool headOnly)
{
    if (!client || client->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    response += "Content-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\nConnection: close\r\n\r\n";
    // A HEAD answer keeps the Content-Length of the body it leaves out.
    if (!headOnly)
        response += body;
    client->write(response);
    // Qt closes the connection only after the pending bytes are written.
    client->disconnectFromHost();
}

std::optional<std::pair<QHostAddress, quint16>> parseListenAddress(const QString& text)
{
    // Splitting at the last colon keeps those inside a bracketed IPv6 address. Without a colon the
    // index is -1, and with an empty host it is 0; the check below refuses both. localhost is
    // replaced by hand because QHostAddress parses numeric addresses and looks up no names.
    const qsizetype colon = text.lastIndexOf(':');
    QString host = text.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    const QHostAddress address(host == "localhost" ? QStringLiteral("127.0.0.1") : host);
    if (colon <= 0 || !ok || port > 65535 || address.isNull())
        return std::nullopt;
    return std::pair(address, static_cast<quint16>(port));
}

} // namespace zerlok::cli
