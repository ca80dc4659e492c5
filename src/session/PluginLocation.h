#pragma once

#include <QString>

namespace zerlok {

// The folder where an administrator puts a plate plug-in of their own. A package upgrade replaces
// the plug-in of the program's folder but never touches this one, so it is looked at first.
inline constexpr const char* kAdminPluginDirectory = "/usr/local/lib/zerlok-tool";

// The folder the plug-in is loaded from, and why an administrator's plug-in was passed over (empty
// when it was not).
struct PluginChoice {
    QString directory;
    QString passedOver;
};

// `adminDirectory` when it holds the plug-in and both that folder and the file (links followed,
// and the folder the file really lies in) belong to user `owner` and nobody else may write them:
// a plug-in runs inside the tool, so one that another user could replace is never loaded.
// Otherwise `programDirectory`.
PluginChoice choosePluginDirectory(const QString& adminDirectory, const QString& programDirectory, uint owner);

// The folder the plate plug-in is loaded from: kAdminPluginDirectory when it holds a plug-in owned
// by root alone, otherwise the folder of the running program file, symbolic links resolved.
// Installed, zerlok-tool and zerlok-cli in the bin folder are links to the programs in a private,
// root-owned library folder, so the plug-in is looked for there and never in the bin folder; in the build tree
// it is the folder of the executables. An administrator's plug-in that is passed over is reported
// on standard error. Needs no application object, so --version can report it. Empty when neither
// applies (the plug-in is then not loaded).
QString pluginDirectory();

} // namespace zerlok
