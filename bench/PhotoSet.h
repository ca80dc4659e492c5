#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

#include "protocol/Frame.h"

namespace zerlok::bench {

// A colour photograph cut to the sensor's 752 x 480 and the raw RGGB frame a camera would have
// taken of it.
struct Photo {
    std::string name;
    QImage truth; // Format_RGB32
    Bytes raw;
};

// The colour JPEG photographs of the folder in $ZERLOK_PHOTO_DIR, by default the sample images
// of the opencv-doc package. Each is scaled (keeping its aspect) to just cover 752 x 480 and its
// middle cut out. Grey-only pictures are skipped, since they would flatter any demosaicing.
const std::vector<Photo>& photoSet();

// A synthetic frame for timing when no photographs are installed.
const Photo& timingPhoto();

Bytes mosaicOf(const QImage& truth);

// Colour PSNR in dB of a picture against the truth, over all pixels and the three channels;
// `bgr` points at the top row, `bytesPerPixel` is 3 or 4 (B, G, R first), `stride` may be
// negative for a bottom-up picture.
double psnr(const QImage& truth, const std::uint8_t* bgr, std::ptrdiff_t stride, int bytesPerPixel);

} // namespace zerlok::bench
