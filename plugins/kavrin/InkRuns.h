#pragma once

#include <cstdint>
#include <cstring>

namespace kavrin {

// Runs of ink along a row of one byte per pixel (nonzero: ink), eight pixels at a time across the
// empty stretches that fill most of a picture.

// The first pixel of ink from `x` on, or `width`.
inline int nextInk(const std::uint8_t* row, int x, int width)
{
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

// The first pixel without ink from `x` (a pixel of ink) on, or `width`.
inline int runEnd(const std::uint8_t* row, int x, int width)
{
    while (x < width && row[x])
        ++x;
    return x;
}

} // namespace kavrin
