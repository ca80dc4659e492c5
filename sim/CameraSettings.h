#pragma once

#include <array>
#include <cstdint>

#include "discovery/DiscoveryCodec.h"

namespace zerlok::sim {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// Shutter and gain of one context. The camera keeps two contexts (A and B) and reports and changes
// the exposure of the active one.
struct Exposure {
    std::uint8_t shutterMode = 1; // 0 fixed, 1 auto, 2 by day/night position
    std::array<std::uint16_t, 2> shutter{500, 1000}; // fixed (or DAY) value, auto maximum (or NIGHT)
    std::uint8_t gainMode = 1;                        // 0 fixed, 1 auto
    std::array<std::uint8_t, 2> gain{20, 48};         // fixed value, auto maximum
    bool operator==(const Exposure&) const = default;
};

using Mac = std::array<std::uint8_t, 6>;

struct NetworkConfig {
    Ipv4 ip{192, 168, 0, 254};
    Ipv4 mask{255, 255, 255, 0};
    Ipv4 gateway{192, 168, 0, 1};
    Mac mac{0x02, 0x5A, 0x4C, 0x00, 0x00, 0x01};
    bool operator==(const NetworkConfig&) const = default;
};

// Every setting the camera keeps and reports, at its factory value.
struct CameraSettings {
    std::uint8_t flash = 2;   // 1 to 7
    std::uint8_t trigger = 1; // 1 to 12
    std::uint8_t output = 1;  // 1 flash, 2 I/O
    std::uint8_t outputActive = 0;
    std::uint16_t delay = 100; // up to 25000

    bool hdr = false;
    std::array<Exposure, 2> exposure{Exposure{}, Exposure{0, {250, 1000}, 0, {10, 48}}};
    std::uint8_t context = 0; // 0 A, 1 B
    bool contextSwitching = false;
    std::uint8_t testPattern = 0; // 0 normal, 1 vertical, 2 horizontal, 3 diagonal
    std::uint8_t desiredLevel = 30; // up to 62
    std::uint8_t altGainMode = 0;
    std::uint8_t altGain = 36;

    std::uint8_t ioFormat = 1; // format of images taken on the I/O trigger
    std::uint8_t ioQuality = 80;
    std::uint8_t networkImageCount = 1;
    std::uint8_t ioImageCount = 1;

    std::array<std::uint8_t, 16> weights{8, 8, 8, 8, 8, 12, 12, 8, 8, 12, 12, 8, 8, 8, 8, 8}; // row by row
    std::uint8_t dayNightMode = 0; // 0 auto, 1 day, 2 night, 3 by input 2
    bool autoIris = false;
    bool rotation = false;

    std::uint8_t saturation = 128;
    std::uint8_t brightness = 128;
    std::uint8_t contrast = 128;
    Rgb whiteBalance{0, 0, 0}; // all zero: automatic
    std::uint8_t gamma = 1;    // 0 off, 1 standard, 70-255 coefficient
    std::uint8_t edge = 1;     // up to 3
    bool forcedColour = false;
    std::uint8_t shadow = 0; // up to 8
    std::uint8_t altGammaMode = 0;
    std::uint8_t altGamma = 110;
    std::uint8_t altWhiteBalanceMode = 0;
    Rgb altWhiteBalance{128, 128, 128};
    std::uint16_t focus = 500;
    std::uint16_t zoom = 500;

    Exposure& activeExposure() { return exposure[context]; }
    const Exposure& activeExposure() const { return exposure[context]; }

    bool operator==(const CameraSettings&) const = default;
};

} // namespace zerlok::sim
