/*
 * Writes the header of an uncompressed 24-bit BMP and computes the file's size. Both rest on the
 * same padded row length, so the sizes stored in the header agree with the size reported to
 * callers.
 */
#include "imaging/BmpHeader.h"

namespace zerlok {

namespace {

constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dpi

std::size_t rowSize(int width)
{
    // Rounds up to a multiple of 4: width 5 gives 15 bytes, stored as 16, while width 752 gives
    // 2256, which needs no padding.
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

void put16(std::uint8_t*& p, std::uint32_t v)
{
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
}

// Low half first makes the field little-endian on any host: 2835 is written as 13 0B 00 00.
void put32(std::uint8_t*& p, std::uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p, v >> 16);
}

} // namespace

std::size_t bmpFileSize(int width, int height)
{
    return kBmpFileHeaderSize + kBmpInfoHeaderSize + rowSize(width) * static_cast<std::size_t>(height);
}

void writeBmpHeader(std::uint8_t* out, int width, int height)
{
    const auto pixelBytes = static_cast<std::uint32_t>(rowSize(width) * static_cast<std::size_t>(height));
    // Each put advances p, so the order of the calls is the file layout.
    std::uint8_t* p = out;
    *p++ = 'B';
    *p++ = 'M';
    put32(p, static_cast<std::uint32_t>(bmpFileSize(width, height)));
    put32(p, 0);                                            // reserved
    put32(p, kBmpFileHeaderSize + kBmpInfoHeaderSize);      // offset of the pixels
    put32(p, kBmpInfoHeaderSize);
    put32(p, static_cast<std::uint32_t>(width));
    put32(p, static_cast<std::uint32_t>(height));           // positive: bottom row first
    put16(p, 1);                                            // planes
    put16(p, 24);                                           // bits per pixel
    put32(p, 0);                                            // no compression
    put32(p, pixelBytes);
    put32(p, kPixelsPerMetre);
    put32(p, kPixelsPerMetre);
    put32(p, 0);                                            // colours used
    put32(p, 0);                                            // important colours
}

} // namespace zerlok
