/*
 * Listens on a free loopback port, keeps the newest connection as its client and appends what that
 * client sends to a buffer tests can read and clear. Clearing leaves the two totals alone, so they
 * stay comparable with the tool's own byte counters. Data moves while the event loop turns, as it
 * does inside waitForBytes.
 */
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "protocol/Frame.h"

// A camera stand-in on 127.0.0.1 for window tests: records every byte the tool sends and sends
// whatever the test tells it to.
class FakeCamera : public QObject {
public:
    FakeCamera()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            client_ = server_.nextPendingConnection();
            QObject::connect(client_, &QTcpSocket::readyRead, this, [this] {
                const QByteArray bytes = client_->readAll();
                received_.insert(received_.end(), bytes.begin(), bytes.end());
                totalReceived_ += static_cast<quint64>(bytes.size());
            });
        });
    }

    quint16 port() const { return server_.serverPort(); }
    bool hasClient() const { return client_ != nullptr; }

    zerlok::Bytes& received() { return received_; }
    quint64 totalReceived() const { return totalReceived_; }
    quint64 totalSent() const { return totalSent_; }
    void clearReceived() { received_.clear(); }

    // Waits until at least `count` bytes have arrived.
    bool waitForBytes(std::size_t count, int timeoutMs = 3000)
    {
        return QTest::qWaitFor([&] { return received_.size() >= count; }, timeoutMs);
    }

    // Needs a connected client: client_ is dereferenced without a test, here and in closeLink.
    void send(const zerlok::Bytes& bytes)
    {
        client_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        client_->flush();
        totalSent_ += bytes.size();
    }

    void closeLink() { client_->disconnectFromHost(); }

private:
    QTcpServer server_;
    // Null until the first connection; the socket belongs to server_, which deletes it as its
    // child.
    QTcpSocket* client_ = nullptr;
    zerlok::Bytes received_;
    quint64 totalReceived_ = 0;
    quint64 totalSent_ = 0;
};
