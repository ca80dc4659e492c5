#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/WhiteBalance.h"

namespace zerlok::bayer {

enum class Method {
    Bilinear,          // video: each missing colour is the mean of its nearest samples
    GradientCorrected, // photo: 5 x 5 linear filters that add the other channels' gradient
};

enum class PixelLayout {
    Bgr24,  // 3 bytes a pixel, as in a 24-bit BMP
    Bgrx32, // 4 bytes a pixel with the fourth 0xFF, as QImage::Format_RGB32 in memory
};

// Where the colour picture goes: the top row's first byte and the distance from one row to the
// next (negative for a bottom-up BMP).
struct OutputImage {
    std::uint8_t* topRow = nullptr;
    std::ptrdiff_t stride = 0;
    PixelLayout layout = PixelLayout::Bgr24;
};

// Turns raw RGGB data of a `width` x `height` frame (both even, at least 4) into colour,
// applying `gains` to the raw samples first. Pixels the data does not reach count as black;
// data beyond the frame is ignored. Borders are handled by mirroring the frame, which keeps
// the filter pattern, so a uniform scene comes back uniform up to the edges.
void demosaic(std::span<const std::uint8_t> raw, int width, int height, Method method, const Gains& gains,
              const OutputImage& out);

} // namespace zerlok::bayer
