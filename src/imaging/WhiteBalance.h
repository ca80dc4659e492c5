#pragma once

#include <cstdint>
#include <span>

namespace zerlok::bayer {

// Per-channel gains in fixed point, kGainOne = 1.0.
inline constexpr std::uint32_t kGainShift = 8;
inline constexpr std::uint32_t kGainOne = 1u << kGainShift;

struct Gains {
    std::uint32_t red = kGainOne;
    std::uint32_t green = kGainOne;
    std::uint32_t blue = kGainOne;
};

// Gains are kept within 1/4 .. 4 so that a scene of one strong colour is not turned grey and a
// nearly dark channel is not blown up to noise.
inline constexpr std::uint32_t kMinGain = kGainOne / 4;
inline constexpr std::uint32_t kMaxGain = kGainOne * 4;

// Gray-world white balance over raw RGGB data `width` pixels wide (the last row may be partial):
// red and blue are scaled so that their means match the green mean; green keeps gain 1. A
// channel without light (mean 0), or a frame without green, keeps gain 1.
Gains grayWorldGains(std::span<const std::uint8_t> raw, int width);

} // namespace zerlok::bayer
