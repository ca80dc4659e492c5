/*
 * Turns the plate data of a JPEG comment, and the plug-in's reading if there is one, into the
 * texts used for the caption and the file name.
 */
#include "imaging/PhotoNameParts.h"

namespace zerlok {
namespace {

// Stands in the file name for a plug-in that read no plate.
const QString kNoPlate = QStringLiteral("0000000");

QString plateOf(const PlateComment& comment)
{
    // Latin-1 maps each byte to one character, so no byte value the camera sends is rejected.
    return QString::fromLatin1(comment.plate.data(), static_cast<qsizetype>(comment.plate.size()));
}

} // namespace

QString cameraPlateCaption(const PlateComment& comment)
{
    const QString plate = plateOf(comment);
    return comment.count > 0 ? plate + QLatin1Char(':') + QString::number(comment.count) : plate;
}

PhotoNameParts jpegNameParts(const PlateComment& comment, const std::optional<QString>& reading)
{
    PhotoNameParts parts;
    if (comment.found) {
        parts.colourSuffix = comment.colour == 1 ? QStringLiteral("_V") : QStringLiteral("_B");
        parts.fileSuffix = plateOf(comment);
    }
    // An absent reading adds nothing, while an empty one adds the placeholder: plate "ABC1234"
    // with an empty reading gives "ABC1234_0000000".
    if (reading)
        parts.fileSuffix += QLatin1Char('_') + (reading->isEmpty() ? kNoPlate : *reading);
    return parts;
}

} // namespace zerlok
