#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zerlok {

// The program's command line: up to two positional arguments (the camera's address and the TCP
// port) plus options that do not count as arguments. Parsed before any window exists, so --help
// and --version work without a display.
struct CommandLine {
    QStringList positional;
    bool help = false;
    bool version = false;
    bool startVideo = false;             // --video: tick "Vídeo" as soon as the camera is connected
    QString screenshotPath;              // --screenshot FILE: save a picture of the main window, then quit
    bool screenshotDialogs = false;      // --screenshot-dialogs: and pictures of both dialogs over it
    QList<QHostAddress> discoveryTargets; // --discovery-address: where "Atualizar lista" sends its request
    std::optional<quint16> port;         // --port: the camera port, without connecting
    bool rememberSettings = true;        // off with --no-settings: nothing is read or written
    QString error;                       // why the line could not be read; empty when it could

    static CommandLine parse(const QStringList& argumentsAfterProgramName);
    static QString usage();
};

} // namespace zerlok
