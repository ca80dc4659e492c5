#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "GreyImage.h"

namespace kavrin {

// Bounds on what a photo may cost, checked before the work it would cause, so that a small
// hostile file costs neither the time nor the memory it asks for.
// Most pixels a header may claim: four times the largest camera frame (2048 x 1536).
inline constexpr long long kMaxPixels = 4LL * 2048 * 1536;
// Most pixels decoded: the largest camera frame; larger photos are decoded at a DCT scale.
inline constexpr long long kMaxDecodedPixels = 2048LL * 1536;
// A progressive photo is read scan by scan, each over the whole picture: at most this many scans,
// and at most this many 8 x 8 blocks read over all scans (two and a half times what libjpeg's own
// progressive script needs for the largest camera frame in colour). Its coefficients are held
// for the whole picture, and filling fresh memory is what costs most: at most this much (the
// largest camera frame in full colour, 19 MB, fits).
inline constexpr int kMaxScans = 100;
inline constexpr long long kMaxScannedBlocks = 1'000'000;
inline constexpr long kMaxDecoderMemory = 20L << 20;

// A photo decoded in grey at 1/`scale` of its size (libjpeg-turbo's DCT scaling).
struct GreyPhoto {
    GreyImage image;
    int scale = 1;
    int fullWidth = 0;
    int fullHeight = 0;
};

// Decodes `jpeg` in grey, once, at the smallest DCT scale (1, 2, 4 or 8) whose output holds at
// most kMaxDecodedPixels. Nothing when the data is not a JPEG the library can read or exceeds a
// bound above; a truncated file gives what was decoded, the rest grey.
std::optional<GreyPhoto> decodeGrey(std::span<const std::uint8_t> jpeg);

} // namespace kavrin
