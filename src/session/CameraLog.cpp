/*
 * Builds the log's path and its two kinds of line; append() opens and closes the file for each
 * line, so no handle stays open between calls.
 */
#include "session/CameraLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "imaging/TypedDirectory.h"
#include "protocol/Windows1252.h"

namespace zerlok::camera_log {

QString path(const QString& dirText, const QString& macDigits)
{
    if (dirText.isEmpty() || !QFileInfo(typedDirectory(dirText)).isDir())
        return {};
    return fileInTypedDirectory(dirText, macDigits + "_zerlok_log.txt");
}

QString socketErrorLine(const QDateTime& when, int code)
{
    return when.toString("yyMMdd HHmmss") + " - Erro de socket " + QString::number(code);
}

QString cameraMessageLine(const QDateTime& when, const QString& text)
{
    // The format's trailing space separates the time from the text.
    return when.toString("yyMMdd HHmmss ") + text;
}

void append(const QString& path, const QString& line)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    // Without QIODevice::Text the "\r\n" below is written unchanged; with it, Windows would get
    // "\r\r\n".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(toWindows1252(line) + "\r\n");
}

} // namespace zerlok::camera_log
