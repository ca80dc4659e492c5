#pragma once

#include <QString>

#include <optional>

#include "imaging/PlateComment.h"

namespace zerlok {

// The two plate parts of a saved photo's name.
struct PhotoNameParts {
    QString fileSuffix;   // the camera's plate and/or "_" and the plug-in's plate
    QString colourSuffix; // "_V" (colour 1), "_B" (colour 0) or empty
};

// The plate texts shown on a JPEG photo: the camera's caption (its plate, with ":" and the count
// when the count is positive) and colour, from the photo's comment.
QString cameraPlateCaption(const PlateComment& comment);

// A JPEG photo's name parts from its comment and, when the plug-in read it, the plug-in's text
// ("0000000" stands for a reading that found nothing). Without a reading the name carries the
// camera's plate alone.
PhotoNameParts jpegNameParts(const PlateComment& comment, const std::optional<QString>& reading);

} // namespace zerlok
