#pragma once

#include <cstdint>

namespace zerlok {

// The largest frame the cameras send.
inline constexpr int kLargestCameraWidth = 2048;
inline constexpr int kLargestCameraHeight = 1536;

// Most pixels a picture may claim: four times the largest camera frame (12.6 Mpixel, 48 MiB as
// RGB32). The decoders check a header against it before they allocate or decode anything, so a
// forged size costs neither memory nor time; a real frame never comes near it.
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t{4} * kLargestCameraWidth * kLargestCameraHeight;

inline bool exceedsPixelLimit(std::int64_t width, std::int64_t height)
{
    return width * height > kMaxDecodedPixels;
}

} // namespace zerlok
