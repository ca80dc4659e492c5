#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include <string>
#include <vector>

namespace zerlok {

// The UDP socket that asks the cameras on the network for their addresses. It is not bound to a
// port of its own: the system picks one at the first send, and the cameras answer to it. Every
// datagram waiting is read at each notification, so that no answer is left behind to wait for a
// notification that a queue already full may never bring. The kernel's receive queue bounds what
// one notification reads; the list of cameras bounds what is kept.
class DiscoverySocket : public QObject {
    Q_OBJECT

public:
    // The limited broadcast address, where the request goes unless other targets are given.
    static const QHostAddress kBroadcast;

    explicit DiscoverySocket(QObject* parent = nullptr);

    // Prepares the socket; false when the system refuses (the program then runs without discovery).
    bool open();
    void close();
    bool isOpen() const { return socket_.state() != QAbstractSocket::UnconnectedState; }

    // Sends the request to `port` of every target (the limited broadcast when there are none).
    void sendRequest(quint16 port, const QList<QHostAddress>& targets);

signals:
    // The addresses carried by the valid replies of one datagram, in order.
    void camerasAnswered(const std::vector<std::string>& addresses);

private:
    void readDiscoveryReply();

    QUdpSocket socket_;
};

} // namespace zerlok
