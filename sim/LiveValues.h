#pragma once

#include <chrono>
#include <cstdint>

#include "sim/CameraSettings.h"

namespace zerlok::sim {

// What the camera measures rather than keeps: they follow the settings and drift with time.
struct LiveValues {
    std::uint8_t currentLevel = 0;
    std::uint8_t currentGain = 0;
    std::uint16_t currentShutter = 0;
    bool day = true;            // day/night position
    std::uint8_t inputs = 0;    // bit 0 input 1, bit 1 input 2
    std::uint8_t indicator = 0; // bit 7 shown as the indicator lamp
    Rgb whiteBalanceInUse;
};

// The live values at `elapsed` since the camera started. A pure function of its arguments, so a
// fixed time gives fixed values. In automatic day/night mode the position cycles every two
// minutes: DAY for 90 s, then NIGHT for 30 s.
LiveValues liveValues(const CameraSettings& settings, std::chrono::milliseconds elapsed);

} // namespace zerlok::sim
