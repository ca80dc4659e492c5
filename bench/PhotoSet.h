#pragma once

#include <cstdint>
#include <functional>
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
    bool scaledUp = false; // smaller than 752 x 480 at the source, so smoother than a real frame
};

// The colour JPEG photographs of the folder in $ZERLOK_PHOTO_DIR, by default the sample images
// of the opencv-doc package. Each is scaled (keeping its aspect) to just cover 752 x 480 and its
// middle cut out. Grey-only pictures are skipped, since they would flatter any demosaicing.
const std::vector<Photo>& photoSet();

// Mean PSNR in dB over the photographs (or only those not scaled up) of the pictures `convert`
// makes from their raw frames; 0 when there are none. `convert` returns the top row, the row
// stride and the bytes per pixel of its picture.
struct PictureView {
    const std::uint8_t* topRow;
    std::ptrdiff_t stride;
    int bytesPerPixel;
};
double meanPsnr(const std::function<PictureView(const Photo&)>& convert, bool nativeOnly);

// A synthetic frame for timing when no photographs are installed.
const Photo& timingPhoto();

Bytes mosaicOf(const QImage& truth);

// Colour PSNR in dB of a picture against the truth, over all pixels and the three channels;
// `bgr` points at the top row, `bytesPerPixel` is 3 or 4 (B, G, R first), `stride` may be
// negative for a bottom-up picture.
double psnr(const QImage& truth, const std::uint8_t* bgr, std::ptrdiff_t stride, int bytesPerPixel);

} // namespace zerlok::bench
