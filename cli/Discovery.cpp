/*
 * Sends one discovery request and gathers the answers in a set until a single-shot timer ends the
 * wait and emits finished().
 */
#include "cli/Discovery.h"

namespace zerlok::cli {

Discovery::Discovery(QObject* parent) : QObject(parent)
{
    wait_.setSingleShot(true);
    connect(&wait_, &QTimer::timeout, this, &Discovery::finished);
    // Addresses are kept as IPv4 numbers, so a repeated answer adds nothing and the order is
    // numeric, with 9 before 10.
    connect(&socket_, &DiscoverySocket::camerasAnswered, this, [this](const std::vector<std::string>& addresses) {
        for (const std::string& a : addresses)
            heard_.insert(QHostAddress(QString::fromStdString(a)).toIPv4Address());
    });
}

bool Discovery::start(quint16 port, const QList<QHostAddress>& targets, int waitMs)
{
    if (!socket_.open())
        return false;
    socket_.sendRequest(port, targets);
    wait_.start(waitMs);
    return true;
}

QStringList Discovery::addresses() const
{
    QStringList texts;
    for (const quint32 ip : heard_)
        texts << QHostAddress(ip).toString();
    return texts;
}

} // namespace zerlok::cli
