/*
 * Serves the values of many cameras through one HTTP endpoint. A request is queued and starts a
 * scrape of every camera unless one is running; each camera's sampled signal counts the scrape
 * down, and the last one builds the text once and answers the whole queue. waiting_ and scraping_
 * carry that state between the two slots.
 */
#include "cli/Exporter.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <cstdio>

#include "cli/ExporterCamera.h"
#include "cli/Metrics.h"

namespace zerlok::cli {

Exporter::Exporter(const QList<Target>& targets, int timeoutMs, QObject* parent) : QObject(parent)
{
    for (const Target& target : targets) {
        cameras_.push_back(std::make_unique<ExporterCamera>(target, timeoutMs));
        connect(cameras_.back().get(), &ExporterCamera::sampled, this, &Exporter::cameraSampled);
        cameras_.back()->open();
    }
    connect(&endpoint_, &HttpEndpoint::metricsRequested, this, &Exporter::requested);
}

Exporter::~Exporter() = default;

bool Exporter::listen(const QHostAddress& address, quint16 port, QString& error)
{
    if (endpoint_.listen(address, port))
        return true;
    error = endpoint_.errorString();
    return false;
}

void Exporter::requested(QTcpSocket* client, bool headOnly)
{
    waiting_.append({client, headOnly});
    if (scraping_ > 0)
        return;
    scrapeClock_.start();
    // Set before the loop, so that a camera reporting from inside scrape() counts down from the
    // full number.
    scraping_ = static_cast<int>(cameras_.size());
    for (const auto& camera : cameras_)
        camera->scrape();
}

void Exporter::cameraSampled()
{
    if (--scraping_ > 0)
        return;
    std::vector<const CameraSample*> samples;
    for (const auto& camera : cameras_)
        samples.push_back(&camera->sample());
    const QByteArray text = metricsText(samples, scrapeClock_.elapsed() / 1000.0);
    // The list is emptied first, so a request arriving from now on belongs to a new scrape. A
    // client that went away is a null QPointer or no longer connected, and respond() drops it.
    for (const Waiting& w : std::exchange(waiting_, {}))
        HttpEndpoint::respond(w.client, 200, kMetricsContentType, text, w.headOnly);
}

bool validListenAddress(const QString& text)
{
    return parseListenAddress(text).has_value();
}

int runExporter(const QString& listen, const QList<Target>& targets, int timeoutMs)
{
    const auto address = parseListenAddress(listen);
    Exporter exporter(targets, timeoutMs);
    QString error;
    // The order matters: address is dereferenced only once it is known to hold a value.
    if (!address || !exporter.listen(address->first, address->second, error)) {
        std::fprintf(stderr, "zerlok-cli: exporter: cannot listen on %s: %s\n", qPrintable(listen), qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "zerlok-cli: exporter listening on http://%s:%u/metrics for %lld cameras\n",
                 qPrintable(address->first.toString()), exporter.port(), static_cast<long long>(targets.size()));
    std::fflush(stderr);
    QCoreApplication::exec();
    return 0;
}

} // namespace zerlok::cli
