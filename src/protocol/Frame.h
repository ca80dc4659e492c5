#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace zerlok {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kFrameMarker = 0xAA;

// Appends one command frame to `out`: 0xAA, code, arguments, then the CRC-16 of those bytes,
// low byte first. Several frames appended to one buffer go out in one send.
void appendFrame(Bytes& out, std::uint8_t code, std::span<const std::uint8_t> args = {});

inline void appendFrame(Bytes& out, std::uint8_t code, std::initializer_list<std::uint8_t> args)
{
    appendFrame(out, code, std::span<const std::uint8_t>(args.begin(), args.size()));
}

// One complete command frame.
Bytes frame(std::uint8_t code, std::span<const std::uint8_t> args = {});

inline Bytes frame(std::uint8_t code, std::initializer_list<std::uint8_t> args)
{
    return frame(code, std::span<const std::uint8_t>(args.begin(), args.size()));
}

// Recomputes the two CRC bytes at the end of a frame template from the bytes before them.
void fillCrc(std::span<std::uint8_t> frameBytes);

// A 16-bit value as the two argument bytes the camera expects, low byte first.
struct Le16 {
    std::uint8_t low;
    std::uint8_t high;
};
inline Le16 splitLe16(unsigned value)
{
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF)};
}

} // namespace zerlok
