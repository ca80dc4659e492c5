/*
 * Reads the size and the pixels of BMP files straight from their bytes. A shared check of the
 * signature yields the header size, which decides where width and height are found. Reading
 * validates everything once and keeps a view of the pixels, not a copy, so the data must outlive
 * the object. Fetching a row then only converts to 32-bit words.
 */
#include "imaging/BmpPixels.h"

#include <algorithm>
#include <cstdlib>

namespace zerlok {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;   // the old OS/2 header: 16-bit sizes
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;

std::uint32_t le16(std::span<const std::uint8_t> d, std::size_t at)
{
    return std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8;
}

std::uint32_t le32(std::span<const std::uint8_t> d, std::size_t at)
{
    return le16(d, at) | le16(d, at + 2) << 16;
}

std::uint32_t headerSize(std::span<const std::uint8_t> data)
{
    // 26 bytes cover both the size field read below and the whole of the older header; 0 means no
    // BMP.
    if (data.size() < kFileHeaderSize + kCoreHeaderSize || data[0] != 'B' || data[1] != 'M')
        return 0;
    return le32(data, kFileHeaderSize);
}

} // namespace

std::optional<QSize> bmpPictureSize(std::span<const std::uint8_t> data)
{
    const std::uint32_t header = headerSize(data);
    if (header == kCoreHeaderSize)
        return QSize(static_cast<int>(le16(data, 18)), static_cast<int>(le16(data, 20)));
    // Longer headers pass too, as they begin with the same 40 bytes. The 54 bytes required here
    // also cover the fixed-offset reads in read().
    if (header < kInfoHeaderSize || data.size() < kFileHeaderSize + kInfoHeaderSize)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(le32(data, 18));
    const auto height = static_cast<std::int32_t>(le32(data, 22));
    // INT32_MIN has no positive counterpart, so std::abs would overflow. Other negative heights
    // mark a picture stored top row first.
    if (width < 0 || height == INT32_MIN)
        return std::nullopt;
    return QSize(width, std::abs(height));
}

std::optional<BmpPixels> BmpPixels::read(std::span<const std::uint8_t> data)
{
    const std::uint32_t header = headerSize(data);
    const std::optional<QSize> size = bmpPictureSize(data);
    // The size test comes before le32 so that offset 30 is known to exist; rejecting empty sizes
    // also keeps the division by height below valid.
    if (header < kInfoHeaderSize || !size || size->isEmpty() || le32(data, 30) != kUncompressed)
        return std::nullopt;
    BmpPixels bmp;
    bmp.size_ = *size;
    bmp.topDown_ = static_cast<std::int32_t>(le32(data, 22)) < 0;
    bmp.bitsPerPixel_ = static_cast<int>(le16(data, 28));
    if (bmp.bitsPerPixel_ != 8 && bmp.bitsPerPixel_ != 24 && bmp.bitsPerPixel_ != 32)
        return std::nullopt;
    bmp.stride_ = (static_cast<std::size_t>(size->width()) * static_cast<std::size_t>(bmp.bitsPerPixel_) / 8 + 3) & ~std::size_t{3};
    const std::size_t offset = le32(data, 10);
    const auto height = static_cast<std::size_t>(size->height());
    // Dividing the available bytes avoids a product of stride and height that could overflow.
    if (offset > data.size() || bmp.stride_ > (data.size() - offset) / height)
        return std::nullopt; // pixels missing: not a complete file of this kind
    bmp.pixels_ = data.subspan(offset, bmp.stride_ * height);
    if (bmp.bitsPerPixel_ == 8) {
        bmp.palette_.fill(0xFF000000u); // indices beyond the colour table are black
        const std::size_t table = kFileHeaderSize + header;
        const std::size_t stated = le32(data, 46);
        // A stated count of 0 means 256. The table also ends where the pixels begin: with a
        // 40-byte header and pixels at 1078, (1078 - 54) / 4 allows 256 entries.
        const std::size_t entries = std::min<std::size_t>({stated ? stated : 256, 256, (offset - std::min(offset, table)) / 4});
        for (std::size_t i = 0; i < entries; ++i)
            bmp.palette_[i] = 0xFF000000u | le32(data, table + 4 * i);
    }
    return bmp;
}

// Nothing is range-checked here: y must lie within the height and x + count within the width.
void BmpPixels::row(int y, int x, int count, std::uint32_t* out) const
{
    const int fileRow = topDown_ ? y : size_.height() - 1 - y;
    const std::uint8_t* in = pixels_.data() + static_cast<std::size_t>(fileRow) * stride_;
    const auto first = static_cast<std::size_t>(x);
    const auto n = static_cast<std::size_t>(count);
    if (bitsPerPixel_ == 8) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = palette_[in[first + i]];
    } else {
        const std::size_t step = static_cast<std::size_t>(bitsPerPixel_) / 8;
        for (std::size_t i = 0, at = first * step; i < n; ++i, at += step)
            out[i] = 0xFF000000u | std::uint32_t{in[at]} | std::uint32_t{in[at + 1]} << 8 | std::uint32_t{in[at + 2]} << 16;
    }
}

} // namespace zerlok
