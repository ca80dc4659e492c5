#pragma once

#include <cstdint>

#include "protocol/Frame.h"
#include "protocol/Replies.h"

namespace zerlok {

// The camera's command codes. A query (a frame without arguments) bears the code of the reply it
// asks for (ReplyTable.h); the codes here are those of frames with arguments, and of the few
// argument-free frames that are commands rather than queries.
namespace command {
inline constexpr std::uint8_t Video = 0x01;           // format, quality
inline constexpr std::uint8_t Photo = 0x02;           // format, quality
inline constexpr std::uint8_t FlashType = 0x12;       // counted from 1
inline constexpr std::uint8_t Trigger = 0x13;         // counted from 1
inline constexpr std::uint8_t Output = 0x14;          // counted from 1
inline constexpr std::uint8_t OutputActive = 0x15;
inline constexpr std::uint8_t FactoryDefaults = 0x17; // no arguments
inline constexpr std::uint8_t Delay = 0x18;           // 16 bits
inline constexpr std::uint8_t NetworkQuery = 0x20;    // no arguments
inline constexpr std::uint8_t IpAddress = 0x21;
inline constexpr std::uint8_t NetworkMask = 0x22;
inline constexpr std::uint8_t Gateway = 0x23;
inline constexpr std::uint8_t MacAddress = 0x24;
inline constexpr std::uint8_t Hdr = 0x33;
inline constexpr std::uint8_t ShutterMode = 0x34;
inline constexpr std::uint8_t ShutterFirst = 0x35;    // 16 bits
inline constexpr std::uint8_t ShutterSecond = 0x36;   // 16 bits
inline constexpr std::uint8_t GainMode = 0x39;
inline constexpr std::uint8_t GainFirst = 0x3A;
inline constexpr std::uint8_t GainSecond = 0x3B;
inline constexpr std::uint8_t TestPattern = 0x3C;
inline constexpr std::uint8_t DesiredLevel = 0x3D;
inline constexpr std::uint8_t AlternativeGain = 0x3F;
inline constexpr std::uint8_t AlternativeGainMode = 0x40;
inline constexpr std::uint8_t IoFormat = 0x44;
inline constexpr std::uint8_t IoQuality = 0x45;
inline constexpr std::uint8_t NetworkCount = 0x46;
inline constexpr std::uint8_t IoCount = 0x47;
inline constexpr std::uint8_t Context = 0x49;
inline constexpr std::uint8_t ContextSwitching = 0x4A;
inline constexpr std::uint8_t Rotation = 0x4C;
inline constexpr std::uint8_t Weights = 0x4E;         // sixteen weights
inline constexpr std::uint8_t Colour = 0x56;          // saturation, brightness, contrast
inline constexpr std::uint8_t WhiteBalance = 0x58;    // red, green, blue
inline constexpr std::uint8_t Gamma = 0x5A;
inline constexpr std::uint8_t Focus = 0x5E;           // 16-bit step
inline constexpr std::uint8_t Edge = 0x61;
inline constexpr std::uint8_t ForcedColour = 0x63;
inline constexpr std::uint8_t Shadow = 0x65;
inline constexpr std::uint8_t AlternativeGamma = 0x67;        // mode, value
inline constexpr std::uint8_t AlternativeWhiteBalance = 0x69; // mode, red, green, blue
inline constexpr std::uint8_t Zoom = 0x6E;            // 16-bit step
inline constexpr std::uint8_t AutoIris = 0x80;
inline constexpr std::uint8_t DayNightMode = 0x82;
} // namespace command

// One builder per kind of command; each returns the complete bytes of one send.
namespace commands {

// A query: the reply of the same code is asked for.
Bytes query(std::uint8_t code);
// A command with one byte: a mode, a switch (1 on, 0 off), a selection or an 8-bit value (its low
// 8 bits).
Bytes byteCommand(std::uint8_t code, unsigned value);
// A command with a 16-bit value, low byte first: the delay, a shutter value.
Bytes wordCommand(std::uint8_t code, unsigned value);

// The output switch: two frames in one send, (1, 3) to switch on and (0, 0) to switch off.
Bytes outputActive(bool on);
// A photo request and, in the same send, the query of the camera's context flag.
Bytes photoRequest(std::uint8_t format, std::uint8_t quality);
Bytes videoRequest(std::uint8_t format, std::uint8_t quality);
Bytes weights(const RegionWeights& weights);
Bytes colour(const ColourAdjustments& values);
Bytes whiteBalance(const ColourGains& gains);
Bytes alternativeWhiteBalance(std::uint8_t mode, const ColourGains& gains);
Bytes alternativeGamma(std::uint8_t mode, std::uint8_t value);
// A lens step: below 1000 that many steps one way, 1000 plus n steps the other; the zoom moves
// instead of the focus when `zoom` is set.
Bytes lensStep(std::uint16_t step, bool zoom);
// The network configuration for the camera's next start: four frames in one send.
Bytes networkSettings(const NetworkSettings& settings);

} // namespace commands
} // namespace zerlok
