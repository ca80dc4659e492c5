#pragma once

#include <QString>

namespace zerlok {

// The directory as the user typed it into "Diretório". A trailing separator, "/" or the "\" that
// technicians are used to from other systems, names the same directory as the text without it.
QString typedDirectory(const QString& text);

// The file `name` in that directory, joined with this platform's separator "/".
QString fileInTypedDirectory(const QString& text, const QString& name);

} // namespace zerlok
