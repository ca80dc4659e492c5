#pragma once

#include <cstddef>
#include <cstdint>

namespace zerlok::sim {

// A command the camera understands: its code, the number of argument bytes between the code and
// the CRC, whether the camera answers it with a one-byte status reply of the same code, and a name
// for the log.
struct CommandEntry {
    std::uint8_t code = 0;
    std::uint8_t argCount = 0;
    bool acknowledged = false;
    const char* name = "";
};

namespace cmd {
inline constexpr std::uint8_t Video = 0x01;
inline constexpr std::uint8_t Photo = 0x02;
inline constexpr std::uint8_t Flash = 0x12;
inline constexpr std::uint8_t Trigger = 0x13;
inline constexpr std::uint8_t Output = 0x14;
inline constexpr std::uint8_t OutputActive = 0x15;
inline constexpr std::uint8_t FactoryDefaults = 0x17;
inline constexpr std::uint8_t Delay = 0x18;
inline constexpr std::uint8_t SetIp = 0x21;
inline constexpr std::uint8_t SetMask = 0x22;
inline constexpr std::uint8_t SetGateway = 0x23;
inline constexpr std::uint8_t SetMac = 0x24;
inline constexpr std::uint8_t Hdr = 0x33;
inline constexpr std::uint8_t ShutterMode = 0x34;
inline constexpr std::uint8_t Shutter1 = 0x35;
inline constexpr std::uint8_t Shutter2 = 0x36;
inline constexpr std::uint8_t GainMode = 0x39;
inline constexpr std::uint8_t Gain1 = 0x3A;
inline constexpr std::uint8_t Gain2 = 0x3B;
inline constexpr std::uint8_t TestPattern = 0x3C;
inline constexpr std::uint8_t DesiredLevel = 0x3D;
inline constexpr std::uint8_t AltGain = 0x3F;
inline constexpr std::uint8_t AltGainMode = 0x40;
inline constexpr std::uint8_t IoFormat = 0x44;
inline constexpr std::uint8_t IoQuality = 0x45;
inline constexpr std::uint8_t NetworkImageCount = 0x46;
inline constexpr std::uint8_t IoImageCount = 0x47;
inline constexpr std::uint8_t Context = 0x49;
inline constexpr std::uint8_t ContextSwitching = 0x4A;
inline constexpr std::uint8_t Rotation = 0x4C;
inline constexpr std::uint8_t Weights = 0x4E;
inline constexpr std::uint8_t Colour = 0x56;
inline constexpr std::uint8_t WhiteBalance = 0x58;
inline constexpr std::uint8_t Gamma = 0x5A;
inline constexpr std::uint8_t Focus = 0x5E;
inline constexpr std::uint8_t Edge = 0x61;
inline constexpr std::uint8_t ForcedColour = 0x63;
inline constexpr std::uint8_t Shadow = 0x65;
inline constexpr std::uint8_t AltGamma = 0x67;
inline constexpr std::uint8_t AltWhiteBalance = 0x69;
inline constexpr std::uint8_t Zoom = 0x6E;
inline constexpr std::uint8_t AutoIris = 0x80;
inline constexpr std::uint8_t DayNightMode = 0x82;
} // namespace cmd

// The entry of a command code, or nullptr when the code is no command (it may still be a query).
const CommandEntry* findCommand(std::uint8_t code);

// True when a frame without arguments with this code asks for a status reply: every code of the
// reply table with a fixed length.
bool isQueryCode(std::uint8_t code);

// The longest command frame (the region weights: 16 arguments).
inline constexpr std::size_t kLongestFrame = 20;

} // namespace zerlok::sim
