#pragma once

#include <QString>

namespace zerlok {

// The folder the plate plug-in is loaded from: the folder of the running program file, symbolic
// links resolved. Installed, zerlok-tool in the bin folder is a link to the program in a private,
// root-owned library folder, so the plug-in is looked for there and never in the bin folder; in
// the build tree it is the folder of the executables. Needs no application object, so --version
// can report it. Empty when the program file cannot be resolved (the plug-in is then not loaded).
QString pluginDirectory();

} // namespace zerlok
