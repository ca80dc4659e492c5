#pragma once

#include <QString>

namespace zerlok {

// One line for --version on the plate plug-in in `directory`: its file and build text, or why none
// is loaded, so that a technician sees which plug-in the tool uses without opening the window.
QString pluginReport(const QString& directory);

} // namespace zerlok
