/*
 * Recognises a whole JPEG by its first and last two bytes; the length test runs first and keeps
 * the indexes in range.
 */
#include "imaging/JpegMarkers.h"

namespace zerlok {

bool isValidJpeg(std::span<const std::uint8_t> data)
{
    const std::size_t n = data.size();
    return n >= 4 && data[0] == 0xFF && data[1] == 0xD8 && data[n - 2] == 0xFF && data[n - 1] == 0xD9;
}

} // namespace zerlok
