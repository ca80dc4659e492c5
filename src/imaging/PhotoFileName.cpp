/*
 * Builds the full path under which a photo is saved. The number and time start the name, the plate
 * texts are cleaned and then cut to a byte limit, and the extension chosen by the format ends it.
 * The directory is passed on uncleaned, because its separators are meant.
 */
#include "imaging/PhotoFileName.h"

#include "imaging/TypedDirectory.h"

#include <QRegularExpression>
#include <QStringList>

namespace zerlok {

namespace {

// Longest plate part in UTF-8 bytes: with the number, time and extension the name stays well
// below the 255 bytes a file name may have, temporary suffixes of the save included.
constexpr qsizetype kMaxPlatePartBytes = 160;

bool isUnsafe(QChar c)
{
    static const QString forbidden = QStringLiteral("<>:\"|?*");
    return c.category() == QChar::Other_Control || c.unicode() < 0x20 || forbidden.contains(c);
}

QString replaceUnsafe(QString piece)
{
    // A piece that is only "." or ".." would name a directory, so its dots are replaced too: ".."
    // gives "__".
    if (piece == QLatin1String(".") || piece == QLatin1String(".."))
        return QString(piece.size(), QLatin1Char('_'));
    for (QChar& c : piece)
        if (isUnsafe(c))
            c = QLatin1Char('_');
    return piece;
}

QString shortened(QString text, qsizetype maxBytes)
{
    // The limit counts UTF-8 bytes but the text is cut in UTF-16 units, so the size is measured
    // again after each cut. A trailing low surrogate goes together with its high half, so that no
    // pair is split.
    while (text.toUtf8().size() > maxBytes)
        text.chop(text.back().isLowSurrogate() ? 2 : 1);
    return text;
}

} // namespace

QString photoExtension(int format)
{
    switch (format) {
    case 0:
    case 6:
        return QStringLiteral(".bmp");
    case 1:
        return QStringLiteral(".jpg");
    case 2:
        return QStringLiteral(".byr");
    case 3:
        return QStringLiteral(".bwb");
    default:
        return {};
    }
}

QString safeNamePart(const QString& text)
{
    // Splitting first lets each piece be checked for dots on its own: "a/../b" gives "a", "__" and
    // "b", joined as "a____b".
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    QStringList pieces = text.split(separators);
    for (QString& piece : pieces)
        piece = replaceUnsafe(piece);
    return pieces.join(QLatin1Char('_'));
}

QString photoFilePath(const QString& directory, std::uint32_t number, const QDateTime& time, const QString& fileSuffix,
                      const QString& colourSuffix, int format)
{
    QString name = QString::number(number) + QLatin1Char('_') + time.toString(QStringLiteral("yyMMddHHmmss"));
    // The cut comes before the extension is added, so a long plate text cannot cost the file its
    // extension.
    if (!fileSuffix.isEmpty())
        name += QLatin1Char('_') + shortened(safeNamePart(fileSuffix) + safeNamePart(colourSuffix), kMaxPlatePartBytes);
    return fileInTypedDirectory(directory, name + photoExtension(format));
}

} // namespace zerlok
