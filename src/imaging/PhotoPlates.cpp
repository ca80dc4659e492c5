#include "imaging/PhotoPlates.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "imaging/PlateComment.h"
#include "imaging/PlateLibrary.h"

namespace zerlok {

namespace {

// Stands in the file name for a plug-in that read no plate.
const QString kNoPlate = QStringLiteral("0000000");

const QPoint kCameraPlateAt(0, 0);
const QPoint kLibraryPlateAt(300, 0);

// Font size 20 (points at 96 dpi), fixed in pixels so that the picture's own resolution does
// not change it.
QFont overlayFont()
{
    QFont font;
    font.setPixelSize(20 * 96 / 72);
    return font;
}

// Text on an opaque cell of its own size, as a caption stamped on the photo.
void drawPlateText(QImage& picture, QPoint at, const QString& text, int colour)
{
    if (text.isEmpty())
        return;
    const QFont font = overlayFont();
    const QFontMetrics metrics(font);
    const QRect cell(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
    QPainter painter(&picture);
    painter.setFont(font);
    painter.fillRect(cell, colour == 1 ? Qt::red : Qt::white);
    painter.setPen(colour == 1 ? Qt::white : Qt::black);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

QString libraryPart(const QString& text)
{
    return QStringLiteral("_") + (text.isEmpty() ? kNoPlate : text);
}

} // namespace

PhotoPlates applyPhotoPlates(QImage decoded, std::span<const std::uint8_t> jpeg, PlateLibrary* library)
{
    PhotoPlates out{std::move(decoded), {}, {}};
    const bool withLibrary = library && library->isLoaded();
    const PlateComment comment = parsePlateComment(jpeg);
    if (comment.found) {
        const QString plate = QString::fromLatin1(comment.plate.data(), static_cast<qsizetype>(comment.plate.size()));
        out.colourSuffix = comment.colour == 1 ? QStringLiteral("_V") : QStringLiteral("_B");
        const QString caption = comment.count > 0 ? plate + QLatin1Char(':') + QString::number(comment.count) : plate;
        drawPlateText(out.picture, kCameraPlateAt, caption, comment.colour);
        out.fileSuffix = plate;
        if (withLibrary) {
            const QString found = library->readPlate(jpeg);
            drawPlateText(out.picture, kLibraryPlateAt, found, comment.colour);
            out.fileSuffix += libraryPart(found);
        }
    } else if (withLibrary) {
        const QString found = library->readPlate(jpeg);
        out.fileSuffix = libraryPart(found);
        drawPlateText(out.picture, kCameraPlateAt, found, 0);
    }
    return out;
}

} // namespace zerlok
