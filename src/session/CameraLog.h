#pragma once

#include <QDateTime>
#include <QString>

namespace zerlok {

// One plain-text log per camera in the directory the user chose, named after the camera's MAC
// address ("001A2B3C4D5E_zerlok_log.txt"). Lines are Windows-1252 text ending in CR LF, appended
// one at a time; every failure (no directory, a file that cannot be opened) is silent.
namespace camera_log {

// The log file of the camera with this MAC address (twelve hexadecimal digits), or an empty string
// when `dirText` is empty or names no existing directory.
QString path(const QString& dirText, const QString& macDigits);

QString socketErrorLine(const QDateTime& when, int code);
QString cameraMessageLine(const QDateTime& when, const QString& text);

// Appends `line` and CR LF to the file at `path`, creating it when needed.
void append(const QString& path, const QString& line);

} // namespace camera_log
} // namespace zerlok
