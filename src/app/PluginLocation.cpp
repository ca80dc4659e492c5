#include "app/PluginLocation.h"

#include <QFileInfo>

namespace zerlok {

QString pluginDirectory()
{
    // The kernel's link to the running program file: neither argv[0] nor the search path, which
    // whoever starts the program chooses.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return program.isEmpty() ? QString() : QFileInfo(program).path();
}

} // namespace zerlok
