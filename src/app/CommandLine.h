#pragma once

#include <QString>
#include <QStringList>

namespace zerlok {

// The program's command line: up to two positional arguments (the camera's address and the TCP
// port) plus options that do not count as arguments.
struct CommandLine {
    QStringList positional;
    bool help = false;
    bool version = false;
    bool startVideo = false; // --video: tick "Vídeo" as soon as the camera is connected
    QString screenshotPath;  // --screenshot FILE: save a picture of the main window, then quit

    static CommandLine parse(const QStringList& argumentsAfterProgramName);
    static QString usage();
};

} // namespace zerlok
