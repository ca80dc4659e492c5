#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kavrin {

// Runs of ink along a row of one byte per pixel (nonzero: ink), found eight pixels at a time.

// The top bit of each of the eight bytes from `at` that is ink, the others clear.
inline std::uint64_t inkBytes(const std::uint8_t* at)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t v;
    std::memcpy(&v, at, sizeof v);
    return (((v & low7) + low7) | v) & ~low7;
}

// The place of the first of eight bytes marked in `bits` (as inkBytes marks them): the lowest
// byte is the first pixel where the processor is little-endian.
inline int firstMarked(std::uint64_t bits)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(bits) / 8;
    else
        return std::countl_zero(bits) / 8;
}

// The first pixel of ink from `x` on, or `width`.
inline int nextInk(const std::uint8_t* row, int x, int width)
{
    for (; x + 8 <= width; x += 8)
        if (const std::uint64_t ink = inkBytes(row + x))
            return x + firstMarked(ink);
    while (x < width && !row[x])
        ++x;
    return x;
}

// The first pixel without ink from `x` on, or `width`.
inline int runEnd(const std::uint8_t* row, int x, int width)
{
    constexpr std::uint64_t top = 0x8080808080808080ULL;
    for (; x + 8 <= width; x += 8)
        if (const std::uint64_t clear = ~inkBytes(row + x) & top)
            return x + firstMarked(clear);
    while (x < width && row[x])
        ++x;
    return x;
}

} // namespace kavrin
