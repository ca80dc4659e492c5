#pragma once

#include <deque>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "sim/CommandDecoder.h"
#include "sim/StreamShaper.h"

class QTcpSocket;

namespace zerlok::sim {

// One client's TCP link: its own receive buffer and frame decoder, and the queue of what goes
// out to it under the stream faults (pieces, latency, closing after a fault). Frames are handed
// on one at a time while the output has room: a client that asks for many images and does not
// read gets no more than a bounded amount queued, and its further input waits unread.
class ClientLink : public QObject {
    Q_OBJECT
public:
    // Takes ownership of `socket`. `faults` is shared by all links and outlives them.
    ClientLink(QTcpSocket* socket, StreamFaults& faults, QObject* parent = nullptr);

    void send(const std::vector<Reply>& replies);
    void sendRaw(const QByteArray& bytes); // as it is, at once, without faults
    void close();

    const QString& peer() const { return peer_; }

signals:
    void dataReceived(const QByteArray& bytes);
    void commandReceived(const Command& command);
    void closed();

private:
    struct Pending {
        qint64 due = 0;
        ShapedWrite write;
        std::size_t offset = 0;
        std::size_t piece = 0;
    };

    void writeReply(const Reply& reply);
    void readInput();
    void pump();
    void pumpQueue();
    bool writePieces(Pending& pending);
    bool outputFull() const;

    QTcpSocket* socket_;
    StreamFaults& faults_;
    QString peer_;
    CommandDecoder decoder_;
    std::deque<Command> commands_; // decoded, not yet handed on
    StreamShaper shaper_;
    std::deque<Pending> queue_;
    qint64 queuedBytes_ = 0;
    QTimer pumpTimer_;
    bool pumping_ = false; // flush() may report bytes written from inside a write
    bool reading_ = false; // answers must leave in the order the frames came
    QElapsedTimer clock_;
};

} // namespace zerlok::sim
