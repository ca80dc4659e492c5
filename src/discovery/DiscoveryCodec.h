#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "protocol/Frame.h"

namespace zerlok {

// An IPv4 address in the order it is written: {192, 168, 0, 10} is 192.168.0.10.
using Ipv4 = std::array<std::uint8_t, 4>;

inline constexpr std::size_t kDiscoveryRequestSize = 1024;
inline constexpr std::size_t kDiscoveryReplySize = 8;
// Only this many bytes of a received datagram are scanned for replies.
inline constexpr std::size_t kDiscoveryScanLimit = 16;

// The request a client broadcasts: AA 00, the CRC of those two bytes (B5 F2), then 1020 zero bytes.
Bytes discoveryRequest();

// True for a datagram of exactly 1024 bytes that starts with AA 00 B5 F2. The zero padding is not
// looked at.
bool isDiscoveryRequest(std::span<const std::uint8_t> datagram);

// A camera's answer: AA 00, the four octets least significant first, then the CRC of those six
// bytes, low byte first.
Bytes discoveryReply(const Ipv4& address);

// The dotted addresses of the valid replies among the first 16 bytes of a datagram, in order. A
// reply may start at any position; a reply with a wrong CRC is dropped; the byte after a 0xAA that
// is not 0x00 is not looked at again as a marker.
std::vector<std::string> parseDiscoveryReplies(std::span<const std::uint8_t> datagram);

// "192.168.0.10"
std::string dottedAddress(const Ipv4& address);

} // namespace zerlok
