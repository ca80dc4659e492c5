#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

#include "cli/HttpEndpoint.h"
#include "cli/Targets.h"

class QTcpSocket;

namespace zerlok::cli {

class ExporterCamera;

// `exporter`: /metrics for the monitoring. Every camera has a session opened at the start and
// kept; a scrape asks all of them at once and answers when each has answered or reached its
// timeout. Requests that come during a scrape get the same answer.
class Exporter : public QObject {
    Q_OBJECT
public:
    Exporter(const QList<Target>& targets, int timeoutMs, QObject* parent = nullptr);
    ~Exporter() override;

    bool listen(const QHostAddress& address, quint16 port, QString& error);
    quint16 port() const { return endpoint_.port(); }

private:
    struct Waiting {
        QPointer<QTcpSocket> client;
        bool headOnly = false;
    };

    void requested(QTcpSocket* client, bool headOnly);
    void cameraSampled();

    std::vector<std::unique_ptr<ExporterCamera>> cameras_;
    HttpEndpoint endpoint_;
    QList<Waiting> waiting_;
    QElapsedTimer scrapeClock_;
    int scraping_ = 0;
};

// True for an ADDR:PORT that --listen takes.
bool validListenAddress(const QString& text);

// Serves /metrics on `listen` until Ctrl-C (exit 0); 1 when it cannot listen.
int runExporter(const QString& listen, const QList<Target>& targets, int timeoutMs);

} // namespace zerlok::cli
