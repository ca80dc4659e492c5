#include "ThinLines.h"

#include <algorithm>
#include <cstddef>

#include "InkRuns.h"

namespace kavrin {
namespace {

// For each pixel of a run (`length` pixels from `at`), the pixels of ink that follow it along its
// column on one side without a gap (`stride` bytes a row, negative: upwards), counted up to
// `most` and added to `across`. The run's columns are followed together, a row at a time, as long
// as any still meets ink.
void addInkAlongColumns(const std::uint8_t* at, std::size_t length, std::ptrdiff_t stride, int most, std::uint16_t* across,
                        std::uint8_t* touching)
{
    std::fill_n(touching, length, std::uint8_t{1});
    for (int k = 1; k <= most; ++k) {
        const std::uint8_t* row = at + k * stride;
        std::uint8_t any = 0;
        for (std::size_t i = 0; i < length; ++i) {
            touching[i] &= static_cast<std::uint8_t>(row[i] != 0);
            across[i] += touching[i];
            any |= touching[i];
        }
        if (!any)
            return;
    }
}

} // namespace

void eraseThinLines(std::vector<std::uint8_t>& ink, int width, int height, int ratio)
{
    const auto stride = static_cast<std::ptrdiff_t>(width);
    // Pixels are erased only once every row is looked at, so that a line's pixels are measured
    // across against the ink as it was.
    std::vector<std::size_t> erased;
    std::vector<std::uint16_t> across(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> touching(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = ink.data() + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = nextInk(row, 0, width); x < width; x = nextInk(row, x, width)) {
            const int left = x;
            x = runEnd(row, x, width);
            const int length = x - left;
            if (length < 2 * ratio)
                continue;
            // Thin where the ink across, the pixel's own and what lies above and below it, is at
            // most length / ratio: each side is followed no further than that.
            const int most = length / ratio;
            const auto pixels = static_cast<std::size_t>(length);
            std::fill_n(across.data(), pixels, std::uint16_t{1});
            addInkAlongColumns(row + left, pixels, -stride, std::min(most, y), across.data(), touching.data());
            addInkAlongColumns(row + left, pixels, stride, std::min(most, height - 1 - y), across.data(), touching.data());
            for (int i = 0; i < length; ++i)
                if (across[static_cast<std::size_t>(i)] <= most)
                    erased.push_back(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(left + i));
        }
    }
    for (std::size_t i : erased)
        ink[i] = 0;
}

} // namespace kavrin
