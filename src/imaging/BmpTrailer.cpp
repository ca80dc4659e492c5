/*
 * Extracts the text that follows a BMP file, using the file's own size field to find it.
 */
#include "imaging/BmpTrailer.h"

#include <algorithm>

namespace zerlok {

namespace {
constexpr std::size_t kTrailerLength = 7;
}

QString bmpPlateTrailer(std::span<const std::uint8_t> data)
{
    if (data.size() < 6) // no file-size field
        return {};
    const std::uint32_t fileSize = data[2] | data[3] << 8 | data[4] << 16 | std::uint32_t{data[5]} << 24;
    if (data.size() - kTrailerLength != fileSize)
        return {};
    // The equality above makes these exactly the last 7 bytes; a stated size of 1,082,934 needs
    // 1,082,941 bytes of data.
    const auto trailer = data.subspan(fileSize, kTrailerLength);
    const auto end = std::find(trailer.begin(), trailer.end(), std::uint8_t{0});
    return QString::fromLatin1(reinterpret_cast<const char*>(trailer.data()), end - trailer.begin());
}

} // namespace zerlok
