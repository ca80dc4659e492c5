#pragma once

#include <cstdint>
#include <span>

#include <QImage>
#include <QString>

namespace zerlok {

class PlateLibrary;

// A JPEG photo after the plate step: the picture to show (with the plate texts drawn over it, or
// the decoded picture unchanged) and the two name parts of the saved file.
struct PhotoPlates {
    QImage picture;
    QString fileSuffix;   // the camera's plate and/or "_" and the library's plate
    QString colourSuffix; // "_V" (colour 1), "_B" (colour 0) or empty
};

// Runs the plate step of a JPEG photo that passed isValidJpeg: reads the camera's comment, asks
// the plug-in (when `library` is loaded; null means absent) and draws the texts with font size
// 20 at (0, 0) and (300, 0): black on white, or white on red for plate colour 1. The texts are
// drawn on `decoded` itself: hand it over (std::move) and a large photo is not copied for them.
PhotoPlates applyPhotoPlates(QImage decoded, std::span<const std::uint8_t> jpeg, PlateLibrary* library);

} // namespace zerlok
