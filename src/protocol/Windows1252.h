#pragma once

#include <QByteArray>
#include <QString>

namespace zerlok {

// The camera's texts and the log file use the 8-bit Windows-1252 code page: Latin-1 with
// typographic characters in 0x80-0x9F. Characters it cannot hold are written as "?".
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
QChar fromWindows1252(unsigned char byte);

} // namespace zerlok
