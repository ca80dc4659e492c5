#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include "sim/CameraModel.h"
#include "sim/StreamFaults.h"

class QTcpServer;
class QUdpSocket;

namespace zerlok::sim {

class ClientLink;
struct Command;

struct ServerOptions {
    quint16 port = 0; // 0: any free port (see CameraServer::port); the executable defaults to 50000
    QHostAddress bind = QHostAddress(QHostAddress::LocalHost);
    // The address the camera reports (discovery reply and network status). By default the bind
    // address when it is a single IPv4 address, else the model's own.
    std::optional<Ipv4> address;
    std::chrono::milliseconds messageInterval{0}; // a text message to every client this often; 0: never
    StreamFaults faults;
    bool verbose = false;       // log every frame, not only commands
    // A camera that hangs: it accepts connections and reads what comes, but applies nothing and
    // answers nothing, neither on the link nor to discovery, and sends no messages.
    bool silent = false;
    bool recordReceived = true; // keep the bytes clients send, for received()
};

// The camera on the network: TCP on a port for any number of clients (each with its own receive
// buffer, all sharing one camera model) and UDP discovery on the same port number, where a valid
// request is answered to its sender with the camera's address. Usable in-process by tests, which
// can read what clients sent, hold the answers back, push bytes of their own and drop the links.
class CameraServer : public QObject {
    Q_OBJECT
public:
    explicit CameraServer(ServerOptions options = {}, CameraOptions camera = {}, QObject* parent = nullptr);
    ~CameraServer() override;

    // Starts listening; false with errorString() when the port cannot be had.
    bool start();
    QString errorString() const { return error_; }
    // Whether start() failed because the port was taken (rather than for want of resources).
    bool portTaken() const { return portTaken_; }
    quint16 port() const { return port_; }

    CameraModel& model() { return model_; }

    // Everything clients sent since the last clear, in arrival order.
    QByteArray received() const { return received_; }
    void clearReceived() { received_.clear(); }

    // Off: frames are still decoded and applied, but nothing is sent back.
    void setAutoReply(bool on) { autoReply_ = on; }

    // Sends the camera's discovery reply from its discovery socket to `address`:`port`.
    void sendDiscoveryReply(const QHostAddress& address, quint16 port);

    void sendToClients(const QByteArray& bytes);
    void dropClients();
    int clientCount() const { return static_cast<int>(links_.size()); }

signals:
    void bytesReceived(const QByteArray& bytes);
    void clientConnected();
    void clientDisconnected();
    void logLine(const QString& line);

private:
    bool listen(quint16 port);
    void reportAddress();
    void acceptClients();
    void recordData(const QByteArray& bytes);
    void handleCommand(ClientLink& link, const Command& command);
    void logFrame(const ClientLink& link, const Command& command);
    void answerDiscovery();
    void sendMessage();
    void removeLink(ClientLink* link);

    ServerOptions options_;
    CameraModel model_;
    QTcpServer* tcp_;
    QUdpSocket* udp_;
    QTimer messageTimer_;
    std::vector<ClientLink*> links_;
    QByteArray received_;
    QString error_;
    quint16 port_ = 0;
    bool portTaken_ = false;
    bool autoReply_ = true;
};

} // namespace zerlok::sim
