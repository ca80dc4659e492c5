#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "protocol/Frame.h"
#include "sim/CameraSettings.h"
#include "sim/LiveValues.h"

namespace zerlok::sim {

// Firmware version reported in the general status.
struct FirmwareVersion {
    std::uint8_t major = 11;
    std::uint8_t minor = 4;
};

// Everything a status reply may report.
struct CameraStatus {
    const CameraSettings& settings;
    const LiveValues& live;
    const NetworkConfig& network; // the running configuration
    FirmwareVersion version;
};

// The status reply of a fixed-length code of the reply table (0x10, 0x20, 0x30, 0x48 ...), at
// exactly the table's length; empty for codes that carry no status (acknowledgements and the
// like), which the caller answers with statusByteReply.
Bytes statusReply(std::uint8_t code, const CameraStatus& status);

// A three-byte reply: AA, code, one status byte (acknowledgements, 0x17, 0x23, 0x92).
Bytes statusByteReply(std::uint8_t code, std::uint8_t value);

// A camera text message (reply 0x0A, 64 bytes): the text, cut to 62 bytes, NUL-padded.
Bytes messageReply(std::string_view text);

// The seven bytes that start an image reply: AA, code, format, the data length (32 bits, low
// byte first).
Bytes imageReplyHeader(std::uint8_t code, std::uint8_t format, std::uint32_t length);

// A whole image reply: the header, the data, then the trailer (counted in the length).
Bytes imageReply(std::uint8_t code, std::uint8_t format, std::span<const std::uint8_t> data,
                 std::span<const std::uint8_t> trailer = {});

// The announced length of an image reply that starts at `reply`.
std::uint32_t announcedImageLength(std::span<const std::uint8_t> reply);
inline constexpr std::size_t kImageHeaderSize = 7;

} // namespace zerlok::sim
