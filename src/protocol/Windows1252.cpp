/*
 * Converts text to and from Windows-1252, one byte per character. Only 0x80 to 0x9F need the
 * table, read forwards for decoding and searched for encoding; the other bytes equal their Unicode
 * numbers.
 */
#include "protocol/Windows1252.h"

#include <QList>

#include <array>

namespace zerlok {
namespace {

// Unicode of the bytes 0x80-0x9F; the five bytes without a character keep their C1 code point.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The euro sign 0x20AC is found at index 0 and gives 0x80. Characters found nowhere become
    // '?'.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Going through UCS-4 makes a surrogate pair one character, so an emoji gives one '?' and not
    // two.
    for (char32_t c : text.toUcs4())
        out.append(encode(c));
    return out;
}

QChar fromWindows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kHighControls[byte - 0x80]);
    return QChar(byte);
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(fromWindows1252(static_cast<unsigned char>(b)));
    return out;
}

} // namespace zerlok
