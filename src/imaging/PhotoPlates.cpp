#include "imaging/PhotoPlates.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "imaging/PhotoNameParts.h"

namespace zerlok {

namespace {

const QPoint kCameraPlateAt(0, 0);
const QPoint kPluginPlateAt(300, 0);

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

} // namespace

void drawCameraPlate(QImage& picture, const PlateComment& comment)
{
    if (comment.found)
        drawPlateText(picture, kCameraPlateAt, cameraPlateCaption(comment), comment.colour);
}

void drawPluginPlate(QImage& picture, const QString& text, const PlateComment& comment)
{
    if (comment.found)
        drawPlateText(picture, kPluginPlateAt, text, comment.colour);
    else
        drawPlateText(picture, kCameraPlateAt, text, 0);
}

} // namespace zerlok
