#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <QString>

namespace zerlok {

// The camera's fixed-length replies decoded into plain values. Each decoder takes the payload
// (the bytes after the code) of its reply, at the length the reply table gives; the parser hands
// nothing shorter. Nothing here checks ranges: values are what the camera sent.

using Octets = std::array<std::uint8_t, 4>;
using MacAddress = std::array<std::uint8_t, 6>;

// 0x10: firmware version, flash, trigger, output, inputs and delay. Flash, trigger and output
// count from 1 (0: none).
struct GeneralStatus {
    std::uint8_t versionMajor = 0;
    std::uint8_t versionMinor = 0;
    std::uint8_t flash = 0;
    std::uint8_t trigger = 0;
    std::uint8_t output = 0;
    bool outputActive = false;
    std::uint8_t inputs = 0; // bit 0 input 1, bit 1 input 2
    std::uint16_t delay = 0;

    bool input1() const { return (inputs & 1) != 0; }
    bool input2() const { return (inputs & 2) != 0; }
};

// 0x30: acquisition settings and the live exposure. Two shutter and two gain values are kept;
// which one is in use follows the mode (and, in the day/night shutter mode, the position).
struct AcquisitionStatus {
    bool hdr = false;
    std::uint8_t shutterMode = 0; // 0 fixed, 1 auto, 2 day/night
    std::uint16_t shutterFirst = 0;
    std::uint16_t shutterSecond = 0;
    std::uint8_t gainMode = 0; // 0 fixed, 1 auto
    std::uint8_t gainFirst = 0;
    std::uint8_t gainSecond = 0;
    std::uint8_t testPattern = 0;
    std::uint8_t desiredLevel = 0;
    std::uint8_t currentLevel = 0;
    std::uint8_t currentGain = 0;
    std::uint16_t currentShutter = 0;
    std::uint8_t alternativeGainMode = 0;
    std::uint8_t alternativeGain = 0;
    std::uint8_t ioFormat = 0;
    std::uint8_t ioQuality = 0;
};

// 0x48: how many images a request over the network and an I/O trigger take.
struct ImageCounts {
    std::uint8_t network = 0;
    std::uint8_t io = 0;
};

// 0x4F: the 4 x 4 region weights, row by row from the top, each row from the left.
using RegionWeights = std::array<std::uint8_t, 16>;

// 0x20: the network configuration in use; addresses first byte first.
struct NetworkSettings {
    MacAddress mac{};
    Octets ip{};
    Octets mask{};
    Octets gateway{};
};

// 0x57: colour adjustments.
struct ColourAdjustments {
    std::uint8_t saturation = 0;
    std::uint8_t brightness = 0;
    std::uint8_t contrast = 0;
};

// 0x59 (white balance set), 0x6B (white balance in use).
struct ColourGains {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// 0x68: the alternative gamma and the mode it applies in.
struct AlternativeGamma {
    std::uint8_t mode = 0;
    std::uint8_t value = 0;
};

// 0x6A: the alternative white balance and the mode it applies in.
struct AlternativeWhiteBalance {
    std::uint8_t mode = 0;
    ColourGains gains;
};

GeneralStatus decodeGeneralStatus(std::span<const std::uint8_t> payload);
AcquisitionStatus decodeAcquisitionStatus(std::span<const std::uint8_t> payload);
ImageCounts decodeImageCounts(std::span<const std::uint8_t> payload);
RegionWeights decodeRegionWeights(std::span<const std::uint8_t> payload);
NetworkSettings decodeNetworkSettings(std::span<const std::uint8_t> payload);
ColourAdjustments decodeColourAdjustments(std::span<const std::uint8_t> payload);
ColourGains decodeColourGains(std::span<const std::uint8_t> payload);
AlternativeGamma decodeAlternativeGamma(std::span<const std::uint8_t> payload);
AlternativeWhiteBalance decodeAlternativeWhiteBalance(std::span<const std::uint8_t> payload);
// 0x0A: the text up to the first zero byte, read as Windows-1252.
QString decodeCameraMessage(std::span<const std::uint8_t> payload);

// The replies of one byte carry a flag (nonzero: set), a mode or a value; the acknowledgements
// accept (nonzero) or refuse (0). The day/night position 0x84 is DAY when nonzero.
inline bool decodeFlag(std::span<const std::uint8_t> payload)
{
    return payload[0] != 0;
}

// 0x93: bit 7 lights the indicator.
inline bool decodeIndicator(std::span<const std::uint8_t> payload)
{
    return (payload[0] & 0x80) != 0;
}

} // namespace zerlok
