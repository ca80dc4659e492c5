#pragma once

#include <cstdint>
#include <span>

#include <QImage>

namespace zerlok {

// Video path of raw sensor data: converts it straight into a QImage::Format_RGB32 display image
// with the fast method, white-balanced for format 2, without BMP bytes in between. `image`'s
// buffer is reused when it is already a 752 x 480 RGB32 picture.
void rawToDisplay(std::span<const std::uint8_t> raw, int format, QImage& image);

} // namespace zerlok
