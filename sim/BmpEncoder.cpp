/*
 * Builds whole BMP files in memory, grey with a palette or 24-bit colour. Both encoders first have
 * the header helper allocate the full, zero-filled file and fill in its fields, then write the
 * pixels in place. Bytes they skip, such as row padding, therefore stay zero.
 */
#include "sim/BmpEncoder.h"

namespace zerlok::sim {
namespace {

constexpr std::size_t kHeaderSize = 54;

void put16(std::uint8_t* p, unsigned v)
{
    // BMP numbers are little-endian: a data offset of 1078 (0x0436) is stored as 36 04 00 00.
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

std::size_t paddedRow(int width, int bytesPerPixel)
{
    // Rounds up to a multiple of 4: 5 pixels of 3 bytes are 15 bytes, and (15 + 3) & ~3 gives 16.
    return (static_cast<std::size_t>(width) * bytesPerPixel + 3) & ~std::size_t{3};
}

// File header and information header; the pixels start after the palette.
Bytes header(const RgbImage& image, int bitsPerPixel, std::size_t paletteSize)
{
    const std::size_t dataOffset = kHeaderSize + paletteSize;
    const std::size_t dataSize = paddedRow(image.width, bitsPerPixel / 8) * static_cast<std::size_t>(image.height);
    Bytes out(dataOffset + dataSize, 0);
    std::uint8_t* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, static_cast<std::uint32_t>(out.size()));
    put32(p + 10, static_cast<std::uint32_t>(dataOffset));
    put32(p + 14, 40);
    put32(p + 18, static_cast<std::uint32_t>(image.width));
    // A positive height means the rows are stored bottom-up, which both encoders rely on when they
    // place them.
    put32(p + 22, static_cast<std::uint32_t>(image.height));
    put16(p + 26, 1);
    put16(p + 28, static_cast<unsigned>(bitsPerPixel));
    put32(p + 34, static_cast<std::uint32_t>(dataSize));
    put32(p + 38, 2835); // 72 dpi
    put32(p + 42, 2835);
    if (paletteSize > 0) {
        put32(p + 46, 256);
        put32(p + 50, 256);
    }
    return out;
}

std::uint8_t luma(const std::uint8_t* rgb)
{
    // The weights add up to 256, so white stays exactly 255 and the result always fits a byte.
    return static_cast<std::uint8_t>((77 * rgb[0] + 150 * rgb[1] + 29 * rgb[2]) >> 8);
}

} // namespace

Bytes encodeBmpGrey(const RgbImage& image)
{
    Bytes out = header(image, 8, 256 * 4);
    for (unsigned i = 0; i < 256; ++i) {
        std::uint8_t* entry = out.data() + kHeaderSize + i * 4;
        // The entry's fourth byte is reserved and stays 0.
        entry[0] = entry[1] = entry[2] = static_cast<std::uint8_t>(i);
    }
    const std::size_t stride = paddedRow(image.width, 1);
    std::uint8_t* rows = out.data() + kHeaderSize + 256 * 4;
    for (int y = 0; y < image.height; ++y) {
        // The picture's top row goes last in the file: with 480 rows, y = 0 lands in row 479.
        std::uint8_t* dst = rows + stride * static_cast<std::size_t>(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x)
            dst[x] = luma(image.at(x, y));
    }
    return out;
}

Bytes encodeBmp24(const RgbImage& image)
{
    Bytes out = header(image, 24, 0);
    const std::size_t stride = paddedRow(image.width, 3);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* dst = out.data() + kHeaderSize + stride * static_cast<std::size_t>(image.height - 1 - y);
        const std::uint8_t* src = image.at(0, y);
        for (int x = 0; x < image.width; ++x, src += 3, dst += 3) {
            dst[0] = src[2]; // BMP stores blue, green, red
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return out;
}

} // namespace zerlok::sim
