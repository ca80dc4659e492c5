#pragma once

#include <array>
#include <cstdint>

#include "GreyImage.h"

namespace kavrin {

// A character brought to a fixed cell for the classifier: its ink box scaled to the cell's
// height, keeping its proportions (so I, 1 and J stay as narrow as they are), centred, and
// narrowed only where it would not fit; each cell pixel the share of ink under it, 0 to 255.
inline constexpr int kCellWidth = 24;
inline constexpr int kCellHeight = 24;
using GlyphCell = std::array<std::uint8_t, kCellWidth * kCellHeight>;

// `coverage` holds one byte per pixel of a width x height picture, how much ink lies there
// (0 none, 255 full); `box` is the character's ink box in it.
GlyphCell glyphCell(const std::uint8_t* coverage, int width, int height, Box box);

} // namespace kavrin
