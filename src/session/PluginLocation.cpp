#include "session/PluginLocation.h"

#include <QDir>
#include <QFileInfo>

#include "imaging/PlateLibrary.h"

namespace zerlok {
namespace {

// Why `path` (links followed) could be changed by someone other than user `owner`; empty when it
// cannot.
QString foreignWriters(const QString& path, uint owner)
{
    const QFileInfo info(path);
    if (info.ownerId() != owner)
        return QStringLiteral("%1 belongs to user %2, not %3").arg(path).arg(info.ownerId()).arg(owner);
    if (info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther))
        return QStringLiteral("%1 may be written by others than its owner").arg(path);
    return {};
}

// The running program file: the kernel's link to it, neither argv[0] nor the search path, which
// whoever starts the program chooses.
QFileInfo programFile()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

QString programDirectory()
{
    const QFileInfo program = programFile();
    return program.filePath().isEmpty() ? QString() : program.path();
}

} // namespace

PluginChoice choosePluginDirectory(const QString& adminDirectory, const QString& programDirectory, uint owner)
{
    const QString file = QDir(adminDirectory).filePath(QString::fromLatin1(PlateLibrary::kFileName));
    const QString target = QFileInfo(file).canonicalFilePath(); // empty when there is no such file
    if (target.isEmpty() || !QFileInfo(target).isFile())
        return {programDirectory, {}};
    for (const QString& path : {adminDirectory, QFileInfo(target).path(), target})
        if (const QString reason = foreignWriters(path, owner); !reason.isEmpty())
            return {programDirectory, QStringLiteral("ignoring %1: %2").arg(file, reason)};
    return {adminDirectory, {}};
}

QString pluginDirectory()
{
    const PluginChoice choice =
        choosePluginDirectory(QString::fromLatin1(kAdminPluginDirectory), programDirectory(), 0 /* root */);
    if (!choice.passedOver.isEmpty())
        qWarning("%s: %s", qPrintable(programFile().fileName()), qPrintable(choice.passedOver));
    return choice.directory;
}

} // namespace zerlok
