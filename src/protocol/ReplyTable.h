#pragma once

#include <array>
#include <cstdint>

namespace zerlok {

// What the parser knows of one reply code: its total length (marker and code included) for the
// fixed-length replies, whether it is an image (which carries its own 32-bit length), and whether
// it is gated (accepted only while a query for it is outstanding).
struct ReplyEntry {
    std::uint8_t code = 0;
    std::uint8_t length = 0; // whole reply; 0 for images
    bool gated = false;
    bool image = false;

    int payloadLength() const { return length - 2; }
};

namespace reply {
inline constexpr std::uint8_t Video = 0x01;
inline constexpr std::uint8_t Photo = 0x02;
inline constexpr std::uint8_t Message = 0x0A;
inline constexpr std::uint8_t VideoAlt = 0x0B;
inline constexpr std::uint8_t GeneralStatus = 0x10;
inline constexpr std::uint8_t OutputAck = 0x15;
inline constexpr std::uint8_t FactoryDefaults = 0x17;
inline constexpr std::uint8_t DelayAck = 0x18;
inline constexpr std::uint8_t NetworkConfig = 0x20;
inline constexpr std::uint8_t NetworkAccepted = 0x23;
inline constexpr std::uint8_t AcquisitionStatus = 0x30;
inline constexpr std::uint8_t HdrAck = 0x33;
inline constexpr std::uint8_t ShutterAck1 = 0x35;
inline constexpr std::uint8_t ShutterAck2 = 0x36;
inline constexpr std::uint8_t GainAck1 = 0x3A;
inline constexpr std::uint8_t GainAck2 = 0x3B;
inline constexpr std::uint8_t LevelAck = 0x3D;
inline constexpr std::uint8_t AltGainAck = 0x3F;
inline constexpr std::uint8_t IoQualityAck = 0x45;
inline constexpr std::uint8_t ImageCounts = 0x48;
inline constexpr std::uint8_t Context = 0x4B;
inline constexpr std::uint8_t RotationAck = 0x4C;
inline constexpr std::uint8_t Rotation = 0x4D;
inline constexpr std::uint8_t Weights = 0x4F;
inline constexpr std::uint8_t ColourAck = 0x56;
inline constexpr std::uint8_t Colour = 0x57;
inline constexpr std::uint8_t WhiteBalanceAck = 0x58;
inline constexpr std::uint8_t WhiteBalance = 0x59;
inline constexpr std::uint8_t GammaAck = 0x5A;
inline constexpr std::uint8_t Gamma = 0x5B;
inline constexpr std::uint8_t EdgeAck = 0x61;
inline constexpr std::uint8_t Edge = 0x62;
inline constexpr std::uint8_t ForcedColourAck = 0x63;
inline constexpr std::uint8_t ForcedColour = 0x64;
inline constexpr std::uint8_t ShadowAck = 0x65;
inline constexpr std::uint8_t Shadow = 0x66;
inline constexpr std::uint8_t AltGammaAck = 0x67;
inline constexpr std::uint8_t AltGamma = 0x68;
inline constexpr std::uint8_t AltWhiteBalanceAck = 0x69;
inline constexpr std::uint8_t AltWhiteBalance = 0x6A;
inline constexpr std::uint8_t CurrentWhiteBalance = 0x6B;
inline constexpr std::uint8_t AutoIris = 0x81;
inline constexpr std::uint8_t DayNightMode = 0x83;
inline constexpr std::uint8_t DayNightPosition = 0x84;
inline constexpr std::uint8_t Ignored = 0x92;
inline constexpr std::uint8_t Indicator = 0x93;
} // namespace reply

// The 46 reply codes the program knows, in code order.
const std::array<ReplyEntry, 46>& replyTable();

// The entry of a code, or nullptr for a code outside the table.
const ReplyEntry* findReply(std::uint8_t code);

// The 20 codes accepted only after a query for them.
inline constexpr std::array<std::uint8_t, 20> kGatedCodes = {
    0x10, 0x20, 0x30, 0x48, 0x4B, 0x4D, 0x4F, 0x57, 0x59, 0x5B,
    0x62, 0x64, 0x66, 0x68, 0x6A, 0x6B, 0x81, 0x83, 0x84, 0x93};

} // namespace zerlok
