#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include "sim/CameraOptions.h"
#include "sim/CameraServer.h"
#include "sim/ImageCacheBudget.h"
#include "sim/SiteOptions.h"

class QUdpSocket;

namespace zerlok::sim {

// The cameras the simulator plays, in one event loop. One camera is the lone camera on the
// server options' bind address, as it has always been. A site of several has camera i on its own
// loopback address (SiteAddresses.h), all on one port, each with its own model seeded by its
// number (settings, MAC, clock phase, plates), and a discovery socket on the bind address and
// port that answers a request with one reply per answering camera, each sent from that camera's
// own address. Silent cameras accept connections and answer nothing; refusing cameras have
// nothing listening.
class CameraSite : public QObject {
    Q_OBJECT
public:
    CameraSite(SiteOptions site, ServerOptions server, CameraOptions camera, QObject* parent = nullptr);
    ~CameraSite() override;

    // Starts every camera that listens; false with errorString() when one cannot.
    bool start();
    QString errorString() const { return error_; }
    // The port every camera (and the site's discovery) listens on, once started.
    quint16 port() const { return port_; }

    int cameraCount() const { return site_.cameras; }
    QHostAddress address(int number) const;
    CameraBehaviour behaviour(int number) const { return behaviourOf(site_, number); }
    // Camera `number` (from 1), or nullptr when it refuses or the site has not started.
    CameraServer* camera(int number) const;

    // One line per camera: number, address:port, MAC and behaviour, tab-separated, after a header
    // line that starts with '#'.
    QString listing() const;

signals:
    void logLine(const QString& line);

private:
    struct PendingDiscovery {
        QHostAddress address;
        quint16 port = 0;
        std::size_t next = 0; // index in answering_ of the next camera to answer
    };

    bool isSite() const { return site_.cameras > 1; }
    bool startLoneCamera();
    bool startSite(quint16 port);
    bool startCamera(int number, quint16 port);
    void stopCameras();
    QStringList facts(int number) const;
    QString describe(int number) const;
    void takeDiscoveryRequests();
    void answerDiscoveryBatch();

    SiteOptions site_;
    ServerOptions server_;
    CameraOptions camera_;
    ImageCacheBudget budget_;
    std::vector<std::unique_ptr<CameraServer>> cameras_; // by number - 1; empty for refusing ones
    std::vector<CameraServer*> answering_;               // the cameras that answer discovery
    QUdpSocket* discovery_ = nullptr;
    std::deque<PendingDiscovery> pending_;
    QTimer discoveryPacing_;
    QString error_;
    bool portTaken_ = false; // the last start failed on a port in use, so another number may do
    quint16 port_ = 0;
};

} // namespace zerlok::sim
