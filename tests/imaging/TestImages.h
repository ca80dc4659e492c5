#pragma once

#include <string>

#include <QImage>

#include "protocol/Frame.h"

namespace zerlok::test {

// Encodes `image` as a baseline JPEG; a non-empty `comment` goes into a COM segment.
Bytes encodeJpeg(const QImage& image, int quality = 90, const std::string& comment = {});

// How encodeJpegAs lays out the JPEG.
struct JpegLayout {
    bool fullChroma = false;  // 4:4:4 instead of 4:2:0
    bool progressive = false; // libjpeg's standard progressive scans
};
Bytes encodeJpegAs(const QImage& image, JpegLayout layout, int quality = 90);

// `image` as a BMP file, as Qt writes it (24-bit, or 8-bit for grey and indexed pictures).
Bytes encodeBmp(const QImage& image);

// A picture with some structure: horizontal and vertical ramps in different channels.
QImage gradientImage(int width, int height);

} // namespace zerlok::test
