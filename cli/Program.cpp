/*
 * Carries out one parsed command line, from checking its input to the exit status. Input is
 * checked as far as possible before a camera is contacted, and a mistake ends in usageError. The
 * targets are then gathered and the command is handed to its own function; those that do one job
 * per camera meet in runSite, which turns the event loop until the jobs are done or a signal ends
 * it. The interrupted flag lives in runInvocation and is passed down by reference, because it
 * changes while a loop runs.
 */
#include "cli/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "cli/Discovery.h"
#include "cli/Exporter.h"
#include "cli/FactoryResetJob.h"
#include "cli/NetworkJob.h"
#include "cli/PhotoJob.h"
#include "cli/ReportPrinter.h"
#include "cli/SetJob.h"
#include "cli/SiteRun.h"
#include "cli/StatusJob.h"
#include "cli/WatchJob.h"
#include "imaging/PlateLibrary.h"
#include "process/FileLimit.h"
#include "process/SignalQuit.h"
#include "session/PhotoPipeline.h"
#include "session/PluginLocation.h"

namespace zerlok::cli {
namespace {

// Messages go to standard error, so that standard output holds nothing but reports and can be
// piped on.
void printError(const QString& text)
{
    std::fprintf(stderr, "zerlok-cli: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

// Each line named with the command; the exit status of a command line that cannot run.
int usageError(const Invocation& in, const QString& text)
{
    // A text may hold several messages: "a\nb" gives two lines, each with the program and command
    // in front.
    for (const QString& line : text.split('\n'))
        printError(in.command + ": " + line);
    return kUsageError;
}

// The title is the field's name in capitals: "shutter_mode" gets the column SHUTTER_MODE.
QList<Column> columnsOf(const QStringList& fields)
{
    QList<Column> columns;
    for (const QString& field : fields)
        columns.append({field.toUpper(), field});
    return columns;
}

// Only status lets the user choose the fields. A report may lack some of these, such as the file
// of a photo that failed; the table then shows "-".
QList<Column> defaultColumns(const Invocation& in)
{
    if (in.command == "status")
        return columnsOf(in.fields.isEmpty() ? QStringList{"camera", "reachable", "version", "mac", "shutter_mode", "shutter", "gain",
                                                           "daynight", "daynight_position", "flash", "trigger", "messages"}
                                             : in.fields);
    if (in.command == "set")
        return columnsOf({"camera", "ok", "settings"});
    if (in.command == "photo")
        return columnsOf({"camera", "ok", "file", "bytes"});
    if (in.command == "network")
        return columnsOf({"camera", "ok", "ip", "mask", "gateway", "mac"});
    return columnsOf({"camera", "ok"});
}

// All or nothing: the first text that is no IPv4 address, which includes IPv6 ones, sets error and
// drops the rest. No texts give an empty list without an error, so callers must test error and not
// the list.
QList<QHostAddress> hostAddresses(const QStringList& texts, QString& error)
{
    QList<QHostAddress> addresses;
    for (const QString& text : texts) {
        const QHostAddress address(text);
        if (address.protocol() != QAbstractSocket::IPv4Protocol) {
            error = QStringLiteral("'%1' is no IPv4 address").arg(text);
            return {};
        }
        addresses.append(address);
    }
    return addresses;
}

// Listens for the cameras' answers; empty when interrupted or without a socket (`error` set).
QStringList discoverAddresses(const Invocation& in, QString& error)
{
    const QList<QHostAddress> targets = hostAddresses(in.discoveryAddresses, error);
    if (!error.isEmpty())
        return {};
    Discovery discovery;
    if (!discovery.start(in.port, targets, in.waitMs)) {
        error = QStringLiteral("no UDP socket for discovery");
        return {};
    }
    // This loop runs only for the discovery. When it was for finding targets, runSite starts
    // another one afterwards.
    QObject::connect(&discovery, &Discovery::finished, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    return discovery.addresses();
}

int runDiscover(const Invocation& in, const bool& interrupted)
{
    QString error;
    const QStringList addresses = discoverAddresses(in, error);
    // The error decides, not an empty list: that no camera answered is a valid result, printed as
    // a table without rows.
    if (!error.isEmpty())
        return usageError(in, error);
    ReportPrinter printer(in.json, columnsOf({"address"}));
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        Report report;
        report.add(QStringLiteral("address"), addresses[i]);
        printer.add(i, report);
    }
    printer.finish();
    // Read only now, after the loop has run. What was found is printed in either case.
    return interrupted ? kInterrupted : 0;
}

// The targets named on the command line, in a hosts file and by discovery, each once.
std::optional<QList<Target>> collectTargets(const Invocation& in, QStringList& errors)
{
    // Mistakes from all sources are gathered before giving up, so the user sees them in one go.
    QList<Target> targets;
    for (const QString& text : in.targets) {
        QString error;
        if (const auto target = parseTarget(text, in.port, error))
            targets.append(*target);
        else
            errors << error;
    }
    if (!in.hostsFile.isEmpty()) {
        QFile file(in.hostsFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            errors << QStringLiteral("%1: %2").arg(in.hostsFile, file.errorString());
        const HostsFile hosts = parseHostsFile(in.hostsFile, QString::fromUtf8(file.readAll()), in.port);
        targets += hosts.targets;
        errors += hosts.errors;
    }
    // Discovery takes time on the network, so it is left out when the command line cannot run
    // anyway.
    if (in.discoverTargets && errors.isEmpty()) {
        QString error;
        for (const QString& address : discoverAddresses(in, error))
            targets.append({address, in.port});
        if (!error.isEmpty())
            errors << error;
    }
    // No value means errors; an empty list means that there was nothing to ask, which
    // runInvocation reports in its own words.
    if (!errors.isEmpty())
        return std::nullopt;
    return withoutRepeats(targets);
}

int runSite(const Invocation& in, const QList<Target>& targets, int jobs, const SiteRun::JobFactory& makeJob,
            const bool& interrupted)
{
    ReportPrinter printer(in.json, defaultColumns(in));
    SiteRun run(targets, jobs, makeJob);
    // The index is the target's place in the list, which the printer needs for the order and the
    // message for the name. A failed camera thus shows up twice: as a report on standard output
    // and as a reason on standard error.
    QObject::connect(&run, &SiteRun::reportReady, [&](qsizetype index, const Report& report, const QString& failure) {
        printer.add(index, report);
        if (!failure.isEmpty())
            printError(targets[index].text() + ": " + failure);
    });
    // Queued, so that quit() runs from the event loop, after the code that emitted the signal has
    // returned.
    QObject::connect(&run, &SiteRun::finished, QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    // Started from inside the loop: a quit() before exec() has no effect, so a run that ended at
    // once could otherwise leave the loop turning forever.
    QTimer::singleShot(0, &run, &SiteRun::start);
    QCoreApplication::exec();
    printer.finish();
    // The loop also ends on a signal, with jobs still open. Those cameras are named, so that the
    // user knows whose result is missing.
    if (!run.isFinished() || interrupted) {
        for (const Target& target : run.unfinished())
            printError(target.text() + ": interrupted");
        return kInterrupted;
    }
    return run.failures() > 0 ? 1 : 0;
}

int runSet(const Invocation& in, const QList<Target>& targets, const bool& interrupted)
{
    // All settings are parsed before any connection is made; one bad KEY=VALUE stops the whole
    // run.
    const SettingRequests parsed = parseSettingRequests(in.settings);
    if (!parsed.errors.isEmpty())
        return usageError(in, parsed.errors.join("\n") + "\nnothing was sent");
    if (parsed.requests.isEmpty())
        return usageError(in, QStringLiteral("no KEY=VALUE to set"));
    // The lambda may hold references to locals, because runSite returns only when its loop and the
    // run are over. The same goes for the other commands.
    return runSite(in, targets, in.jobs, [&](const Target& t) { return new SetJob(t, in.timeoutMs, parsed.requests); },
                   interrupted);
}

int runPhoto(const Invocation& in, const QList<Target>& targets, const bool& interrupted)
{
    // The cheap checks come first. mkpath makes missing parent folders too and succeeds when the
    // folder is already there.
    const auto format = photoFormatNamed(in.format);
    if (!format)
        return usageError(in, QStringLiteral("--format: jpeg, bmp, bmp24 or raw, not '%1'").arg(in.format));
    if (in.outputDir.isEmpty())
        return usageError(in, QStringLiteral("-o DIR: the folder for the photos is missing"));
    if (!QDir().mkpath(in.outputDir))
        return usageError(in, QStringLiteral("cannot make the folder '%1'").arg(in.outputDir));
    // Declared before the pipeline, which refers to it, so that it is destroyed after it.
    auto plates = std::make_unique<PlateLibrary>();
    plates->load(pluginDirectory());
    PhotoPipeline pipeline(*plates);
    pipeline.setDirectory(in.outputDir);
    const int status = runSite(in, targets, in.jobs, [&](const Target& t) {
        return new PhotoJob(t, in.timeoutMs, *format, in.quality, pipeline);
    }, interrupted);
    // Comes before the question whether the plug-in is idle, since that decides if the library may
    // be unloaded on return.
    pipeline.finish();
    if (!pipeline.pluginIdle())
        plates.release(); // a plug-in still reading on the pipeline's worker stays loaded to the end
    return status;
}

int runNetwork(const Invocation& in, const QList<Target>& targets, const bool& interrupted)
{
    // Counted after repeats have been removed, so one camera named twice is still one.
    if (targets.size() != 1)
        return usageError(in, QStringLiteral("one camera at a time: two cameras must not get the same address"));
    if (in.ip.isEmpty() || in.mask.isEmpty())
        return usageError(in, QStringLiteral("--ip and --mask are needed"));
    const NetworkAddresses addresses{in.ip, in.mask, in.gateway};
    // NetworkJob makes the same check, but there it would be a camera's failure with status 1,
    // after connecting. Here it is a usage error and no camera is contacted.
    if (const QString why = incompleteAddressRefusal(addresses); !why.isEmpty())
        return usageError(in, why + QStringLiteral("; nothing was sent"));
    return runSite(in, targets, 1, [&](const Target& t) { return new NetworkJob(t, in.timeoutMs, addresses); },
                   interrupted);
}

int runTargets(const Invocation& in, const QList<Target>& targets, const bool& interrupted)
{
    const int jobs = in.jobs;
    const int timeout = in.timeoutMs;
    if (in.command == "status")
        return runSite(in, targets, jobs, [=](const Target& t) { return new StatusJob(t, timeout); }, interrupted);
    if (in.command == "set")
        return runSet(in, targets, interrupted);
    if (in.command == "photo")
        return runPhoto(in, targets, interrupted);
    if (in.command == "network")
        return runNetwork(in, targets, interrupted);
    if (in.command == "factory-reset") {
        // Asked for before any job exists, so without --yes no camera is touched.
        if (!in.yes)
            return usageError(in, QStringLiteral("restores the factory configuration of every camera named: add --yes"));
        return runSite(in, targets, jobs, [=](const Target& t) { return new FactoryResetJob(t, timeout); }, interrupted);
    }
    if (in.command == "watch")
        return runWatch(in.json, targets, timeout);
    // Whatever is not named above ends up here, so a new command needs its branch before this
    // line.
    return runExporter(in.listen, targets, timeout);
}

} // namespace

int runInvocation(const Invocation& in)
{
    // Done first, before the run opens its sockets.
    raiseFileLimit();
    bool interrupted = false;
    SignalQuit signalQuit;
    // The flag is declared before signalQuit and so outlives it; the lambda's reference stays
    // valid as long as the signal can come.
    QObject::connect(&signalQuit, &SignalQuit::quitRequested, [&interrupted] { interrupted = true; });
    if (in.command == "discover")
        return runDiscover(in, interrupted);
    // Checked before the targets, whose discovery could keep the user waiting for this message.
    if (in.command == "exporter" && !validListenAddress(in.listen))
        return usageError(in, QStringLiteral("--listen ADDR:PORT is needed, e.g. 127.0.0.1:9750"));
    QStringList errors;
    const auto targets = collectTargets(in, errors);
    if (!targets)
        return usageError(in, (errors << QStringLiteral("no camera was asked")).join('\n'));
    // A signal during the discovery of targets only ended that loop. Without this test the run
    // would go on and contact the cameras found so far.
    if (interrupted)
        return kInterrupted;
    if (targets->isEmpty())
        return usageError(in, QStringLiteral("no cameras: name them, or use --hosts FILE or --discover"));
    return runTargets(in, *targets, interrupted);
}

} // namespace zerlok::cli
