#pragma once

#include <cstdint>
#include <span>

#include <QImage>

#include "imaging/DecodeResult.h"

namespace zerlok {

// Image format code of a JPEG reply; every other code is decoded as a bitmap.
inline constexpr int kFormatJpeg = 1;

// Loads a BMP file into `image`; `image` is left as it was when the data is not a readable BMP.
DecodeResult decodeBmp(std::span<const std::uint8_t> data, QImage& image);

// Decodes an image by its format code: 1 as JPEG (into `image`'s buffer when the size matches),
// anything else as a BMP file. Raw Bayer formats must have been converted to a BMP before.
DecodeResult decodeImage(int format, std::span<const std::uint8_t> data, QImage& image);

} // namespace zerlok
