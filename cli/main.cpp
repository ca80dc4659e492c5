// zerlok-cli: every ZERLOK camera of a site from one command, concurrently, for people (tables),
// scripts (JSON Lines) and monitoring (a Prometheus endpoint). No display needed.

#include <cstdio>

#include <QCoreApplication>

#include "cli/CommandLine.h"
#include "cli/Program.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("zerlok-cli");
    QCoreApplication::setApplicationVersion(ZERLOK_CLI_VERSION);
    const zerlok::cli::ParsedCommandLine line = zerlok::cli::parseCommandLine(QCoreApplication::arguments());
    if (!line.invocation) {
        std::fputs(line.text.toUtf8().constData(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }
    return zerlok::cli::runInvocation(*line.invocation);
}
