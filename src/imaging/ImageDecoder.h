#pragma once

#include <cstdint>
#include <span>

#include <QImage>

#include "imaging/DecodeResult.h"

namespace zerlok {

// Image format code of a JPEG reply; every other code is decoded as a bitmap.
inline constexpr int kFormatJpeg = 1;

// Loads a BMP file into `image`; `image` is left as it was when the data is not a readable BMP
// or its header claims more than kMaxDecodedPixels (ImageLimits.h).
DecodeResult decodeBmp(std::span<const std::uint8_t> data, QImage& image);

// Only what Image1 shows of a BMP into an RGB32 `image` (shownRegion): reduced by averaging the
// pixels of each box with "Redimensionar" ticked, otherwise the rows and columns of the middle
// part. A picture that fits, and a BMP of a kind the cameras do not send (compressed, fewer than
// 8 bits), is loaded whole as decodeBmp does.
DecodeResult decodeBmpForDisplay(std::span<const std::uint8_t> data, bool stretchChecked, QImage& image);

// Decodes an image by its format code: 1 as JPEG (into `image`'s buffer when the size matches),
// anything else as a BMP file. Raw Bayer formats must have been converted to a BMP before.
DecodeResult decodeImage(int format, std::span<const std::uint8_t> data, QImage& image);

// Video: decodes by format only what Image1 shows, as decodeJpegForDisplay and
// decodeBmpForDisplay do. DecodeResult::pictureSize is the whole picture's size, to fit Image1 by.
DecodeResult decodeImageForDisplay(int format, std::span<const std::uint8_t> data, bool stretchChecked,
                                   QImage& image);

} // namespace zerlok
