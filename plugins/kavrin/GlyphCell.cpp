/*
 * Resamples one box of a coverage picture into a fixed-size cell, mapping each cell pixel back
 * into the source and averaging a grid of point samples there.
 */
#include "GlyphCell.h"

#include <algorithm>

namespace kavrin {
namespace {

constexpr int kSamples = 4;      // samples per cell pixel side

} // namespace

GlyphCell glyphCell(const std::uint8_t* coverage, int width, int height, Box box)
{
    GlyphCell cell{};
    // Clamping keeps every later read inside the picture; a box wholly outside it collapses to no
    // area and gives an all-zero cell.
    box = {std::clamp(box.left, 0, width), std::clamp(box.top, 0, height), std::clamp(box.right, 0, width),
           std::clamp(box.bottom, 0, height)};
    if (box.width() <= 0 || box.height() <= 0)
        return cell;
    const double yScale = static_cast<double>(box.height()) / kCellHeight; // source pixels per cell pixel
    // A 12 x 48 box gives 2 for both scales and fills 6 of the 24 columns; a 72 x 48 box gives 3
    // across and 2 down, so it is squeezed sideways.
    const double xScale = std::max(yScale, static_cast<double>(box.width()) / kCellWidth);
    const double xOrigin = (box.left + box.right) / 2.0 - xScale * kCellWidth / 2;
    for (int cy = 0; cy < kCellHeight; ++cy)
        for (int cx = 0; cx < kCellWidth; ++cx) {
            int sum = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const auto x = static_cast<int>(xOrigin + (cx + (sx + 0.5) / kSamples) * xScale);
                    const auto y = static_cast<int>(box.top + (cy + (sy + 0.5) / kSamples) * yScale);
                    // Samples beside a narrow character add nothing but still count in the
                    // divisor, so neighbouring ink stays out of the margins.
                    if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                        sum += coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x)];
                }
            cell[static_cast<std::size_t>(cy * kCellWidth + cx)] =
                static_cast<std::uint8_t>(sum / (kSamples * kSamples));
        }
    return cell;
}

} // namespace kavrin
