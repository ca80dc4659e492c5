#pragma once

#include <cstdint>
#include <span>

#include "imaging/BayerLayout.h"
#include "protocol/Frame.h"

namespace zerlok {

// The four conversions of raw sensor data. Each takes the kBmpSize-byte working buffer with the
// `length` bytes of raw data at its start and leaves in it a complete 752 x 480 24-bit BMP of
// exactly kBmpSize bytes, whatever `length` was: raw data shorter than a frame leaves the rest
// of the picture black, longer data is cut (nothing is read past the buffer), and a negative
// length counts as 0. `buffer` must hold kBmpSize bytes.
//   processeBayer          photo, gradient-corrected demosaicing, gray-world white balance
//   processeBayerNoWB      photo, gradient-corrected demosaicing
//   processeBayerFast      video, bilinear demosaicing, gray-world white balance
//   processeBayerFastNoWB  video, bilinear demosaicing
void processeBayer(std::uint8_t* buffer, std::int32_t length);
void processeBayerNoWB(std::uint8_t* buffer, std::int32_t length);
void processeBayerFast(std::uint8_t* buffer, std::int32_t length);
void processeBayerFastNoWB(std::uint8_t* buffer, std::int32_t length);

// Image format codes of raw data.
inline constexpr int kFormatBayer = 2;        // "BYR", converted with white balance
inline constexpr int kFormatBayerNoWB = 3;    // "BWB", converted without

inline bool isRawFormat(int format)
{
    return format == kFormatBayer || format == kFormatBayerNoWB;
}

// The BMP file of a raw image: the working buffer filled by the routine that the reply kind
// (photo or video) and the format select. This is what a raw photo is shown and saved as.
Bytes rawToBmp(std::span<const std::uint8_t> raw, int format, bool photo);

} // namespace zerlok
