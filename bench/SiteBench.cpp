#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>

#include "Comparisons.h"
#include "VideoSession.h"
#include "cli/Exporter.h"
#include "cli/SetJob.h"
#include "cli/SiteRun.h"
#include "cli/StatusJob.h"
#include "cli/StatusReport.h"
#include "sim/SiteAddresses.h"

namespace zerlok::bench {
namespace {

// A site as a technician's road has it, and the site of the memory figure.
constexpr int kSiteCameras = 256;
constexpr int kMemoryCameras = 1000;
constexpr int kJobs = 64;        // zerlok-cli's default
constexpr int kTimeoutMs = 3000; // zerlok-cli's default
constexpr const char* kGnuTime = "/usr/bin/time";

QList<cli::Target> siteTargets(int count, quint16 port)
{
    QList<cli::Target> targets;
    for (int n = 1; n <= count; ++n) {
        const Ipv4 a = sim::siteCameraAddress(n);
        targets.append({QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]), port});
    }
    return targets;
}

// The simulated site in a process of its own, so that its work is not counted as ours.
struct Site {
    explicit Site(int cameras) : process(programDirectory() + "/zerlok-camsim", {"--cameras", QString::number(cameras)}) {}
    sim::SimulatorProcess process;
};

// One run of a command over the targets in this process's event loop, as zerlok-cli runs it;
// its wall time in ms. `failures` counts the cameras that did not do what was asked.
double runSite(const QList<cli::Target>& targets, int jobs, const cli::SiteRun::JobFactory& makeJob, int& failures)
{
    cli::SiteRun run(targets, jobs, makeJob);
    QEventLoop loop;
    QObject::connect(&run, &cli::SiteRun::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    run.start();
    loop.exec();
    failures += run.failures();
    return clock.nsecsElapsed() / 1e6;
}

// A command (the job factory of each round) over the 256 cameras every iteration: its mean wall
// time, and the cameras that failed.
void measureSite(benchmark::State& state, int jobs, const std::function<cli::SiteRun::JobFactory(int round)>& commandOf)
{
    application();
    Site site(kSiteCameras);
    if (site.process.port() == 0)
        return state.SkipWithError("could not start zerlok-camsim beside zerlok-bench");
    const auto targets = siteTargets(kSiteCameras, site.process.port());
    double wallMs = 0;
    int failures = 0;
    int round = 0;
    for (auto _ : state)
        wallMs += runSite(targets, jobs, commandOf(++round), failures);
    state.counters["wall_ms"] = wallMs / double(state.iterations());
    state.counters["failures"] = failures;
}

cli::SiteRun::JobFactory statusCommand(int)
{
    return [](const cli::Target& t) { return new cli::StatusJob(t, kTimeoutMs); };
}

// `zerlok-cli status` of 256 cameras, 64 at once.
void BM_SiteStatus(benchmark::State& state)
{
    measureSite(state, kJobs, statusCommand);
}
BENCHMARK(BM_SiteStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The fair lower bound of asking one camera at a time: the same 256 one after another over a
// session each, with the command line's own job (the live values asked for as soon as the status
// is in). What is left between it and BM_SiteStatus is what concurrency alone gives on loopback.
void BM_SiteStatusOneAfterAnother(benchmark::State& state)
{
    measureSite(state, 1, statusCommand);
}
BENCHMARK(BM_SiteStatusOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The window's way: a session opened and driven as the window drives it (the connect sequence's
// status poll, the live values at the poll timer's first tick) until every field the status
// report shows is in, then closed; one camera after another. Every camera takes about the poll
// interval, so kWindowSample cameras are measured and the mean is counted for all 256.
constexpr int kWindowSample = 16;

double windowsWayMs(const cli::Target& target)
{
    CameraSession session;
    session.setHost(target.host);
    session.setPort(target.port);
    QEventLoop loop;
    QObject::connect(&session, &CameraSession::updated, &loop, [&] {
        if (cli::missingStatusFields(session.state()).empty())
            loop.quit();
    });
    QObject::connect(&session, &CameraSession::connectFailed, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    session.open();
    loop.exec();
    session.close();
    return clock.nsecsElapsed() / 1e6;
}

void BM_SiteStatusWindowsWay(benchmark::State& state)
{
    application();
    Site site(kSiteCameras);
    if (site.process.port() == 0)
        return state.SkipWithError("could not start zerlok-camsim beside zerlok-bench");
    double wallMs = 0;
    for (auto _ : state)
        for (const cli::Target& target : siteTargets(kWindowSample, site.process.port()))
            wallMs += windowsWayMs(target);
    state.counters["wall_ms"] = wallMs / kWindowSample * kSiteCameras / double(state.iterations());
}
BENCHMARK(BM_SiteStatusWindowsWay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// `zerlok-cli set shutter=...` on 256 cameras, each done when the camera acknowledges it; a new
// value each round.
void BM_SiteSetShutter(benchmark::State& state)
{
    measureSite(state, kJobs, [](int round) -> cli::SiteRun::JobFactory {
        const auto requests = cli::parseSettingRequests({QStringLiteral("shutter=%1").arg(1000 + round)}).requests;
        return [requests](const cli::Target& t) { return new cli::SetJob(t, kTimeoutMs, requests); };
    });
}
BENCHMARK(BM_SiteSetShutter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Peak resident memory in kB of one zerlok-cli run, standard output to /dev/null, as GNU time
// measures it: a process started from this big one would count this one's pages until its exec,
// time's child does not. -1 when it did not run to a clean end. Events run meanwhile, so that the
// simulator's log is read and its pipe never fills.
long cliPeakKb(const QStringList& arguments, const QString& scratch)
{
    const QString report = scratch + "/peak.txt";
    QProcess time;
    time.setStandardOutputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&time, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&time, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    time.start(kGnuTime, QStringList{"-f", "%M", "-o", report, programDirectory() + "/zerlok-cli"} + arguments);
    loop.exec();
    QFile peak(report);
    if (time.exitStatus() != QProcess::NormalExit || time.exitCode() != 0 || !peak.open(QIODevice::ReadOnly))
        return -1;
    return peak.readAll().trimmed().toLong();
}

// Peak resident memory of the zerlok-cli process asking 1,000 cameras for their status (JSON
// Lines to /dev/null).
void BM_CliStatusPeakMemory(benchmark::State& state)
{
    application();
    Site site(kMemoryCameras);
    QTemporaryDir dir;
    QFile hosts(dir.filePath("site.txt"));
    if (site.process.port() == 0 || !hosts.open(QIODevice::WriteOnly))
        return state.SkipWithError("could not start zerlok-camsim beside zerlok-bench");
    for (const cli::Target& t : siteTargets(kMemoryCameras, site.process.port()))
        hosts.write((t.text() + '\n').toUtf8());
    hosts.close();
    if (!QFileInfo(kGnuTime).isExecutable())
        return state.SkipWithError("GNU time is missing (scripts/install-bench-deps.sh)");
    long peakKb = 0;
    for (auto _ : state)
        peakKb = cliPeakKb({"status", "--json", "--hosts", hosts.fileName()}, dir.path());
    if (peakKb < 0)
        return state.SkipWithError("zerlok-cli status did not run to a clean end over the site");
    state.counters["peak_MB"] = peakKb / 1024.0;
}
BENCHMARK(BM_CliStatusPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One GET /metrics over loopback; the response's size, 0 when none came.
qsizetype scrape(quint16 port)
{
    QTcpSocket http;
    QByteArray response;
    QEventLoop loop;
    QObject::connect(&http, &QTcpSocket::connected, [&] { http.write("GET /metrics HTTP/1.1\r\nHost: bench\r\n\r\n"); });
    QObject::connect(&http, &QTcpSocket::readyRead, [&] { response += http.readAll(); });
    QObject::connect(&http, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&http, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    http.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    return response.startsWith("HTTP/1.1 200") ? response.size() : 0;
}

// One scrape of the exporter over 256 cameras whose sessions are open (a first scrape before the
// measured ones lets them connect), the HTTP client in the same event loop.
void BM_ExporterScrape(benchmark::State& state)
{
    application();
    Site site(kSiteCameras);
    if (site.process.port() == 0)
        return state.SkipWithError("could not start zerlok-camsim beside zerlok-bench");
    cli::Exporter exporter(siteTargets(kSiteCameras, site.process.port()), kTimeoutMs);
    QString error;
    if (!exporter.listen(QHostAddress::LocalHost, 0, error) || scrape(exporter.port()) == 0)
        return state.SkipWithError("the exporter did not answer");
    double wallMs = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bytes = scrape(exporter.port());
        wallMs += clock.nsecsElapsed() / 1e6;
    }
    state.counters["wall_s"] = wallMs / 1000 / double(state.iterations());
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ExporterScrape)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

const std::string kStatus = "BM_SiteStatus/iterations:5/real_time";
const bool registered =
    registerComparison({"status of 256 cameras, wall ms: 64 at once vs one after another the window's way (16 measured)",
                        counterOf(kStatus, "wall_ms"), counterOf("BM_SiteStatusWindowsWay/iterations:1/real_time", "wall_ms")}) &&
    registerComparison({"status of 256 cameras, wall ms: 64 at once vs one after another with the command line's own job",
                        counterOf(kStatus, "wall_ms"), counterOf("BM_SiteStatusOneAfterAnother/iterations:1/real_time", "wall_ms")}) &&
    registerGoal({"status of 256 cameras, wall ms", counterOf(kStatus, "wall_ms"), "2000 ms; 50x faster than one after another"}) &&
    registerGoal({"set shutter confirmed on 256 cameras, wall ms", counterOf("BM_SiteSetShutter/iterations:5/real_time", "wall_ms"),
                  "2000 ms"}) &&
    registerGoal({"peak resident memory of zerlok-cli status over 1000 cameras, MB",
                  counterOf("BM_CliStatusPeakMemory/iterations:1/real_time", "peak_MB"), "100 MB"}) &&
    registerGoal({"one /metrics scrape of 256 cameras, s", counterOf("BM_ExporterScrape/iterations:10/real_time", "wall_s"),
                  "0.5 s"});

} // namespace
} // namespace zerlok::bench
