#pragma once

#include <optional>
#include <string_view>

#include "protocol/Frame.h"
#include "sim/RgbImage.h"

namespace zerlok::sim {

// A baseline JPEG file of `image` at `quality` (clamped to 1-100), with `comment` in a COM
// segment right after the frame header when it is not empty. Nothing when the library fails.
std::optional<Bytes> encodeJpeg(const RgbImage& image, int quality, std::string_view comment = {});

} // namespace zerlok::sim
