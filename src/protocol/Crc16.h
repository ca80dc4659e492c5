#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zerlok {

// CRC-16/XMODEM (polynomial 0x1021, initial value 0, no reflection, no final XOR).
// Every frame on the camera link and in discovery carries it, low byte first.
std::uint16_t crc16(const std::uint8_t* data, std::size_t count);

inline std::uint16_t crc16(std::span<const std::uint8_t> bytes)
{
    return crc16(bytes.data(), bytes.size());
}

// The lookup table behind crc16, built once on first use.
const std::array<std::uint16_t, 256>& crcTable();

} // namespace zerlok
