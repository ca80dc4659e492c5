/*
 * Names the camera's log file, formats its lines and appends them. path() returns an empty string
 * when the directory is empty or does not exist, and append() writes nothing for an empty path, so
 * the two can be chained without a check. A file that cannot be opened is skipped silently as
 * well.
 */
#include "app/CameraLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "protocol/Windows1252.h"

namespace zerlok::camera_log {
namespace {

// A directory typed with a trailing separator ("/" or the "\\" technicians are used to) names the
// same directory as without it.
QString withoutTrailingSeparator(const QString& dirText)
{
    // The size check keeps a lone "/", the root, from becoming empty. One separator is removed at
    // most: "logs//" becomes "logs/".
    if (dirText.size() > 1 && (dirText.endsWith('/') || dirText.endsWith('\\')))
        return dirText.chopped(1);
    return dirText;
}

} // namespace

QString path(const QString& dirText, const QStringList& macBytes)
{
    const QString directory = withoutTrailingSeparator(dirText);
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        return {};
    return directory + "/" + macBytes.join(QString()) + "_zerlok_log.txt";
}

QString socketErrorLine(const QDateTime& when, int code)
{
    return when.toString("yyMMdd HHmmss") + " - Erro de socket " + QString::number(code);
}

QString cameraMessageLine(const QDateTime& when, const QString& text)
{
    return when.toString("yyMMdd HHmmss ") + text;
}

void append(const QString& path, const QString& line)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(toWindows1252(line) + "\r\n");
}

} // namespace zerlok::camera_log
