#pragma once

#include <string_view>

#include "sim/RgbImage.h"

namespace zerlok::sim {

// A built-in 5 x 7 pixel font (digits, upper-case letters, space and : - . /), so that text in
// the synthetic pictures needs no font files and comes out the same everywhere. Each glyph takes
// a cell of 6 x 8 pixels at scale 1.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kCellWidth = 6;
inline constexpr int kCellHeight = 8;

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
};

// Draws `text` with its top-left corner at (x, y), each font pixel as a scale x scale square,
// clipped to the picture. Characters the font lacks are drawn as blanks.
void drawText(RgbImage& image, int x, int y, std::string_view text, int scale, Colour colour);

// Width of `text` in pixels at `scale` (without the spacing after the last glyph).
int textWidth(std::string_view text, int scale);

} // namespace zerlok::sim
