#pragma once

#include <chrono>
#include <cstdint>

#include "sim/CameraSettings.h"

namespace zerlok::sim {

// What sets one camera of a site apart from the others, drawn from its seed (1, 2, ...), the same
// every run. Seed 0 is the lone camera: factory settings, MAC 02:5A:4C:00:00:01, no phase.

// Settings as a technician might have left them: delay, desired level, context A's fixed shutter
// and gain, colour adjustments and flash differ; the modes stay at their factory values.
CameraSettings seededSettings(std::uint32_t seed);

// 02:5A:4C followed by the seed in three bytes (locally administered, unicast).
Mac seededMac(std::uint32_t seed);

// How far the camera's clock runs ahead, so that live values and the day/night cycle differ
// from camera to camera: under the two-minute cycle.
std::chrono::milliseconds seededPhase(std::uint32_t seed);

} // namespace zerlok::sim
