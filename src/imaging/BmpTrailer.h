#pragma once

#include <cstdint>
#include <span>

#include <QString>

namespace zerlok {

// The plate that the camera appends to a BMP photo: when the data is exactly 7 bytes longer
// than the BMP file-size field (bytes 2 to 5, low byte first) says, the up to 7 characters after
// the BMP file, ending early at a zero byte. Otherwise empty.
QString bmpPlateTrailer(std::span<const std::uint8_t> data);

} // namespace zerlok
