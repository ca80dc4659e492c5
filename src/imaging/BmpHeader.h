#pragma once

#include <cstddef>
#include <cstdint>

namespace zerlok {

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;

// Size of a 24-bit BMP file of `width` x `height` pixels, rows padded to 4 bytes.
std::size_t bmpFileSize(int width, int height);

// Writes the 54 header bytes of a bottom-up 24-bit BMP (file header and BITMAPINFOHEADER,
// uncompressed, 72 dpi) to `out`.
void writeBmpHeader(std::uint8_t* out, int width, int height);

} // namespace zerlok
