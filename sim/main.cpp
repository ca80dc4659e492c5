// zerlok-camsim: a ZERLOK camera on loopback (or any address), for demos, tests and benchmarks.

#include <cstdio>

#include <QCoreApplication>

#include "sim/CameraServer.h"
#include "sim/CommandLine.h"
#include "sim/SignalQuit.h"

using namespace zerlok::sim;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("zerlok-camsim");
    QCoreApplication::setApplicationVersion(ZERLOK_SIM_VERSION);

    const CommandLineResult command = parseCommandLine(QCoreApplication::arguments());
    if (!command.run) {
        std::fputs(qPrintable(command.text.endsWith('\n') ? command.text : command.text + '\n'),
                   command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }

    CameraServer server(command.config.server, command.config.camera);
    QObject::connect(&server, &CameraServer::logLine, [](const QString& line) {
        std::fprintf(stderr, "zerlok-camsim: %s\n", qPrintable(line));
        std::fflush(stderr);
    });
    if (!server.start()) {
        std::fprintf(stderr, "zerlok-camsim: cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    SignalQuit signalQuit;
    QObject::connect(&signalQuit, &SignalQuit::quitRequested, [](int signalNumber) {
        std::fprintf(stderr, "zerlok-camsim: signal %d, stopping\n", signalNumber);
    });
    return QCoreApplication::exec();
}
