#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

namespace zerlok {

// Extension of a saved photo by image format: 0 and 6 ".bmp", 1 ".jpg", 2 ".byr", 3 ".bwb",
// any other none.
QString photoExtension(int format);

// A plate text made safe for a file name: path separators, control characters and the
// characters < > : " | ? * become "_", as does every character of a "." or ".." between
// separators, so a text from the camera or the plug-in can never leave the chosen directory.
QString safeNamePart(const QString& text);

// Full path of a saved photo: the file in the typed directory (TypedDirectory.h) named by
// the number, "_", the time as yymmddhhnnss, then, only when `fileSuffix` is not empty, "_",
// `fileSuffix` and `colourSuffix` (both made safe, the pair kept short enough for a file name),
// and the format's extension.
QString photoFilePath(const QString& directory, std::uint32_t number, const QDateTime& time, const QString& fileSuffix,
                      const QString& colourSuffix, int format);

} // namespace zerlok
