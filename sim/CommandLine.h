#pragma once

#include <QString>
#include <QStringList>

#include "sim/CameraOptions.h"
#include "sim/CameraServer.h"
#include "sim/SiteOptions.h"

namespace zerlok::sim {

struct SimConfig {
    ServerOptions server;
    CameraOptions camera;
    SiteOptions site;
    bool list = false; // print the cameras' addresses and exit
};

// The outcome of reading the command line: a configuration to run, or a text to print (help,
// version or an error) and an exit code.
struct CommandLineResult {
    bool run = false;
    SimConfig config;
    QString text;
    int exitCode = 0;
};

// `arguments` includes the program name first, as QCoreApplication::arguments() gives it.
CommandLineResult parseCommandLine(const QStringList& arguments);

} // namespace zerlok::sim
