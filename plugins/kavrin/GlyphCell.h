#pragma once

#include <array>
#include <cstdint>

#include "GreyImage.h"

namespace kavrin {

// A character brought to a fixed cell for comparing shapes: its ink box scaled to fill the cell
// (narrow characters such as I and 1 keep their proportions and stand in the middle), each cell
// pixel the share of ink under it, 0 to 255.
inline constexpr int kCellWidth = 16;
inline constexpr int kCellHeight = 24;
using GlyphCell = std::array<std::uint8_t, kCellWidth * kCellHeight>;

// `ink` holds one byte per pixel of a width x height picture, non-zero for ink; `box` is the
// character's ink box in it.
GlyphCell glyphCell(const std::uint8_t* ink, int width, int height, Box box);

} // namespace kavrin
