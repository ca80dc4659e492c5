#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "GreyImage.h"

namespace kavrin {

// Largest photo the reader decodes; a header that claims more gives nothing, so a hostile file
// costs neither the time nor the memory it asks for.
inline constexpr long long kMaxPixels = 30'000'000;

// A photo decoded in grey at 1/`scale` of its size (libjpeg-turbo's DCT scaling).
struct GreyPhoto {
    GreyImage image;
    int scale = 1;
    int fullWidth = 0;
    int fullHeight = 0;
};

// Decodes `jpeg` in grey at the smallest DCT scale (1, 2, 4 or 8) whose width is at most
// `maxWidth`. Nothing when the data is not a JPEG the library can read or is too large; a
// truncated file gives what was decoded, the rest grey.
std::optional<GreyPhoto> decodeGrey(std::span<const std::uint8_t> jpeg, int maxWidth);

// Decodes only `region` (full-size coordinates, clipped to the photo) at full size.
std::optional<GreyImage> decodeGreyRegion(std::span<const std::uint8_t> jpeg, Box region);

} // namespace kavrin
