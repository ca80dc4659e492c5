/*
 * Carries bytes both ways between one client's socket and its listeners. Input passes through the
 * decoder into commands_ and leaves as signals; replies enter through send(), which writes them
 * directly or queues shaped writes for pump(). The two directions meet in outputFull(), which
 * stops reading while too much output is outstanding. Qt signals can re-enter these methods, so
 * reading_ and pumping_ turn nested calls away.
 */
#include "sim/ClientLink.h"

#include <QTcpSocket>

namespace zerlok::sim {
namespace {

constexpr qint64 kOutputHighWater = 32 << 20; // bytes queued for one client before its input waits
constexpr qint64 kReadBufferSize = 64 << 10;
constexpr std::size_t kPiecesPerTurn = 128;   // chunked writes per event-loop turn

} // namespace

ClientLink::ClientLink(QTcpSocket* socket, StreamFaults& faults, QObject* parent)
    : QObject(parent), socket_(socket), faults_(faults),
      peer_(QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort())),
      shaper_(static_cast<std::uint32_t>(socket->peerPort()))
{
    socket_->setParent(this);
    // With this buffer capped, input left unread makes Qt stop taking bytes from the system, and
    // TCP then holds the client back.
    socket_->setReadBufferSize(kReadBufferSize);
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    pumpTimer_.setSingleShot(true);
    clock_.start();
    connect(&pumpTimer_, &QTimer::timeout, this, &ClientLink::pump);
    connect(socket_, &QTcpSocket::readyRead, this, &ClientLink::readInput);
    // Either direction may have stalled on a full output; this signal wakes both.
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        pump();
        readInput();
    });
    connect(socket_, &QTcpSocket::disconnected, this, &ClientLink::closed);
}

void ClientLink::readInput()
{
    if (reading_)
        return;
    reading_ = true;
    for (;;) {
        while (!commands_.empty() && !outputFull()) {
            // Taken out of the deque before the signal, because a handler that calls close()
            // clears commands_ and would leave a reference dangling.
            const Command command = std::move(commands_.front());
            commands_.pop_front();
            emit commandReceived(command);
        }
        if (!commands_.empty() || outputFull() || socket_->bytesAvailable() <= 0)
            break;
        const QByteArray bytes = socket_->readAll();
        emit dataReceived(bytes);
        for (Command& command : decoder_.feed({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                               static_cast<std::size_t>(bytes.size())}))
            commands_.push_back(std::move(command));
    }
    reading_ = false;
}

bool ClientLink::outputFull() const
{
    // A chunked item partly written counts in both figures until it is popped, so the sum errs on
    // the high side.
    return socket_->bytesToWrite() + queuedBytes_ > kOutputHighWater;
}

void ClientLink::send(const std::vector<Reply>& replies)
{
    if (replies.empty() || socket_->state() != QAbstractSocket::ConnectedState)
        return;
    // The queue must be empty too: faults_ is shared and can change between calls, and a direct
    // write would overtake items still waiting.
    if (!faults_.any() && queue_.empty()) {
        for (const Reply& reply : replies)
            writeReply(reply);
        return;
    }
    // With latencyMs 200, a reply sent at 5000 ms is due at 5200; a pump at 5050 sets the timer to
    // 150 ms.
    Pending pending{clock_.elapsed() + faults_.latencyMs, shaper_.shape(replies, faults_)};
    queuedBytes_ += static_cast<qint64>(pending.write.bytes.size());
    queue_.push_back(std::move(pending));
    pump();
}

// The plain stream: the reply's parts go straight into the socket's buffer.
void ClientLink::writeReply(const Reply& reply)
{
    auto write = [this](const Bytes& b) {
        if (!b.empty())
            socket_->write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
    };
    write(reply.bytes);
    if (reply.body)
        write(*reply.body);
    write(reply.tail);
}

void ClientLink::sendRaw(const QByteArray& bytes)
{
    socket_->write(bytes);
}

void ClientLink::close()
{
    // Emptying commands_ also ends a readInput() loop that led here. Bytes already in the socket's
    // buffer are still sent before Qt disconnects.
    commands_.clear();
    queue_.clear();
    queuedBytes_ = 0;
    socket_->disconnectFromHost();
}

void ClientLink::pump()
{
    if (pumping_)
        return;
    pumping_ = true;
    pumpQueue();
    pumping_ = false;
}

void ClientLink::pumpQueue()
{
    while (!queue_.empty() && socket_->state() == QAbstractSocket::ConnectedState) {
        // Only the front item is considered, which keeps replies in order. The reference survives
        // a send() made during flush(), since push_back on a std::deque leaves references to
        // elements valid.
        Pending& front = queue_.front();
        const qint64 wait = front.due - clock_.elapsed();
        if (wait > 0) {
            pumpTimer_.start(static_cast<int>(wait));
            return;
        }
        if (socket_->bytesToWrite() > kOutputHighWater)
            return; // resumed by bytesWritten
        // The remaining pieces wait for the next turn of the event loop, so one long chunked image
        // does not starve other links.
        if (!writePieces(front)) {
            pumpTimer_.start(0);
            return;
        }
        const bool closeAfter = front.write.closeAfter;
        queuedBytes_ -= static_cast<qint64>(front.write.bytes.size());
        queue_.pop_front();
        if (closeAfter) {
            close();
            return;
        }
    }
}

// Writes the whole item, or the next few pieces of a chunked one; true when the item is done.
bool ClientLink::writePieces(Pending& p)
{
    const auto* data = reinterpret_cast<const char*>(p.write.bytes.data());
    if (p.write.pieces.empty()) {
        socket_->write(data, static_cast<qint64>(p.write.bytes.size()));
        socket_->flush(); // on its way at once, not at the next turn of the event loop
        return true;
    }
    for (std::size_t n = 0; n < kPiecesPerTurn && p.piece < p.write.pieces.size(); ++n, ++p.piece) {
        socket_->write(data + p.offset, p.write.pieces[p.piece]);
        socket_->flush();
        p.offset += p.write.pieces[p.piece];
    }
    return p.piece == p.write.pieces.size();
}

} // namespace zerlok::sim
