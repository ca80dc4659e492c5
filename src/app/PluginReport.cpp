/*
 * Loads the plug-in just for this report and turns the outcome into one line.
 */
#include "app/PluginReport.h"

#include <QDir>

#include "imaging/PlateLibrary.h"

namespace zerlok {

QString pluginReport(const QString& directory)
{
    PlateLibrary plugin;
    if (!plugin.load(directory))
        return QStringLiteral("plate plug-in: none (%1)").arg(plugin.errorString());
    const QString file = QDir(directory).absoluteFilePath(QString::fromLatin1(PlateLibrary::kFileName));
    const auto buildInfo = plugin.buildInfo();
    if (!buildInfo)
        return QStringLiteral("plate plug-in: %1, no build text").arg(file);
    // One arg call fills both places, so a %2 within the path is not taken for a placeholder.
    return QStringLiteral("plate plug-in: %1, build \"%2\"").arg(file, *buildInfo);
}

} // namespace zerlok
