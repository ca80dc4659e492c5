#pragma once

#include <cstddef>

namespace zerlok::bayer {

// The camera's raw sensor frame: 752 x 480 pixels, one byte per pixel, rows top to bottom, with
// the colour filter laid out RGGB: even rows alternate red, green (starting with red), odd rows
// alternate green, blue (starting with green).
inline constexpr int kWidth = 752;
inline constexpr int kHeight = 480;
inline constexpr std::size_t kRawSize = std::size_t{kWidth} * kHeight;

// The converted picture is a bottom-up 24-bit BMP of the same size: 54 header bytes and rows of
// 2256 bytes (no padding needed).
inline constexpr std::size_t kBmpHeaderSize = 54;
inline constexpr std::size_t kBmpSize = kBmpHeaderSize + kRawSize * 3; // 1,082,934

enum class FilterColour { Red, Green, Blue };

// Colour of the filter over pixel (x, y).
constexpr FilterColour filterAt(int x, int y)
{
    if ((y & 1) == 0)
        return (x & 1) == 0 ? FilterColour::Red : FilterColour::Green;
    return (x & 1) == 0 ? FilterColour::Green : FilterColour::Blue;
}

} // namespace zerlok::bayer
