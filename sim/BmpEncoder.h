#pragma once

#include "protocol/Frame.h"
#include "sim/RgbImage.h"

namespace zerlok::sim {

// A complete bottom-up BMP file with an 8-bit grey palette (format "BMP", as a monochrome
// camera delivers it): 54 header bytes, 256 palette entries, rows padded to 4 bytes.
Bytes encodeBmpGrey(const RgbImage& image);

// A complete bottom-up 24-bit BMP file (format "BMP24"), rows padded to 4 bytes.
Bytes encodeBmp24(const RgbImage& image);

} // namespace zerlok::sim
