#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <set>

#include "discovery/DiscoverySocket.h"

namespace zerlok::cli {

// One discovery request and the addresses that answer it within the wait: each once, in address
// order. The request goes to the broadcast address unless targets are given.
class Discovery : public QObject {
    Q_OBJECT
public:
    explicit Discovery(QObject* parent = nullptr);

    // False when the system gives no UDP socket.
    bool start(quint16 port, const QList<QHostAddress>& targets, int waitMs);
    QStringList addresses() const;

signals:
    void finished();

private:
    DiscoverySocket socket_;
    QTimer wait_;
    std::set<quint32> heard_; // IPv4 addresses, in order
};

} // namespace zerlok::cli
