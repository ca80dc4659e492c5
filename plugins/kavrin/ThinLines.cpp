#include "ThinLines.h"

#include <cstddef>
#include <cstring>

namespace kavrin {
namespace {

// Whether the ink across the row at `at` (a pixel of ink; `stride` bytes a row) is at most `most`
// pixels thick: only as far as that is looked at.
bool thinAcross(const std::uint8_t* at, std::ptrdiff_t stride, std::ptrdiff_t above, std::ptrdiff_t below, int most)
{
    int thickness = 1;
    for (std::ptrdiff_t k = 1; k <= above && at[-k * stride]; ++k)
        if (++thickness > most)
            return false;
    for (std::ptrdiff_t k = 1; k <= below && at[k * stride]; ++k)
        if (++thickness > most)
            return false;
    return true;
}

// The first pixel of ink from `x` on, or `width`.
int nextInk(const std::uint8_t* row, int x, int width)
{
    // Eight pixels at a time across the picture's empty stretches.
    while (x + 8 <= width) {
        std::uint64_t eight;
        std::memcpy(&eight, row + x, sizeof eight);
        if (eight)
            break;
        x += 8;
    }
    while (x < width && !row[x])
        ++x;
    return x;
}

} // namespace

void eraseThinLines(std::vector<std::uint8_t>& ink, int width, int height, int ratio)
{
    const auto stride = static_cast<std::ptrdiff_t>(width);
    // Pixels are erased only once every row is looked at, so that a line's pixels are measured
    // across against the ink as it was.
    std::vector<std::size_t> erased;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = ink.data() + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = nextInk(row, 0, width); x < width; x = nextInk(row, x, width)) {
            const int left = x;
            while (x < width && row[x])
                ++x;
            const int length = x - left;
            if (length < 2 * ratio)
                continue;
            for (int i = left; i < x; ++i)
                if (thinAcross(row + i, stride, y, height - 1 - y, length / ratio))
                    erased.push_back(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i));
        }
    }
    for (std::size_t i : erased)
        ink[i] = 0;
}

} // namespace kavrin
