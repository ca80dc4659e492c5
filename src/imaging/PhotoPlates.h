#pragma once

#include <QImage>
#include <QString>

#include "imaging/PlateComment.h"

namespace zerlok {

// The plates stamped on a JPEG photo as it is shown, with font size 20: black on white, or white
// on red for plate colour 1.

// The camera's caption at (0, 0) (its plate, with ":" and the count when the count is positive),
// when its comment has a plate field.
void drawCameraPlate(QImage& picture, const PlateComment& comment);

// The plug-in's plate: at (300, 0) in the comment's colours beside the camera's plate, or at
// (0, 0) in black on white when the comment has no field.
void drawPluginPlate(QImage& picture, const QString& text, const PlateComment& comment);

} // namespace zerlok
