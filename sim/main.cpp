// zerlok-camsim: a ZERLOK camera, or a whole site of them, on loopback (or any address), for
// demos, tests and benchmarks.

#include <cstdio>

#include <QCoreApplication>

#include "sim/CameraSite.h"
#include "sim/CommandLine.h"
#include "process/FileLimit.h"
#include "process/SignalQuit.h"

using namespace zerlok::sim;
using zerlok::raiseFileLimit;
using zerlok::SignalQuit;

// Exits with the parser's code when there is nothing to run, 0 after a listing, 1 when the site
// cannot listen, and otherwise with the event loop's result.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("zerlok-camsim");
    QCoreApplication::setApplicationVersion(ZERLOK_SIM_VERSION);

    const CommandLineResult command = parseCommandLine(QCoreApplication::arguments());
    if (!command.run) {
        // Text that comes with exit code 0 was asked for and goes to stdout; the rest is an error
        // for stderr.
        std::fputs(qPrintable(command.text.endsWith('\n') ? command.text : command.text + '\n'),
                   command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }

    const SimConfig& config = command.config;
    CameraSite site(config.site, config.server, config.camera);
    if (config.list) {
        std::fputs(qPrintable(site.listing()), stdout);
        return 0;
    }
    // Connected before start(), since a signal reaches only the slots connected when it is
    // emitted: lines logged during the start would be lost.
    QObject::connect(&site, &CameraSite::logLine, [](const QString& line) {
        std::fprintf(stderr, "zerlok-camsim: %s\n", qPrintable(line));
        std::fflush(stderr);
    });
    const long fileLimit = raiseFileLimit();
    // Two files per camera and 64 to spare: 1000 cameras want 2064. A lower limit only warns, and
    // a negative result skips the check.
    if (fileLimit >= 0 && fileLimit < 2L * config.site.cameras + 64)
        std::fprintf(stderr, "zerlok-camsim: at most %ld open files: too few for %d cameras and their clients\n",
                     fileLimit, config.site.cameras);
    if (!site.start()) {
        std::fprintf(stderr, "zerlok-camsim: cannot listen: %s\n", qPrintable(site.errorString()));
        return 1;
    }
    SignalQuit signalQuit;
    QObject::connect(&signalQuit, &SignalQuit::quitRequested, [](int signalNumber) {
        std::fprintf(stderr, "zerlok-camsim: signal %d, stopping\n", signalNumber);
    });
    return QCoreApplication::exec();
}
