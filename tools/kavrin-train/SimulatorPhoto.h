#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/JpegEncoder.h"
#include "sim/Scene.h"

// One of the simulator's photos as its camera sends it, to learn from: 752 x 480 or (`large`)
// 1600 x 1200, at a JPEG quality from 40 to 100 that changes with the moment, and the plate it
// shows (its only text below the caption, from 15 % of its height down).
struct SimulatorPhoto {
    std::optional<zerlok::Bytes> jpeg; // none where it could not be encoded
    std::string plate;
    int height = 0;
};

inline SimulatorPhoto simulatorPhoto(const zerlok::sim::SceneState& state, bool large)
{
    const int width = large ? 1600 : 752, height = large ? 1200 : 480;
    const int quality = 40 + static_cast<int>(state.step % 61);
    return {zerlok::sim::encodeJpeg(zerlok::sim::renderScene(state, width, height), quality), zerlok::sim::plateAt(state).text, height};
}

// The `i`-th of `count` moments, dot-font or `realistic` plates, from the simulator's vehicle
// `firstVehicle` on (the realistic ones after the dot-font ones): one moment of each vehicle,
// spread over its time in view.
inline zerlok::sim::SceneState trainingMoment(std::int64_t firstVehicle, int i, int count, bool realistic)
{
    const std::int64_t vehicle = firstVehicle + i + (realistic ? count : 0);
    const std::int64_t moment = (static_cast<std::int64_t>(i) * 7919) % zerlok::sim::kStepsPerVehicle;
    return {vehicle * zerlok::sim::kStepsPerVehicle + moment, 0, false, realistic};
}

// Whether a row centred `centreY` down a simulator photo lies below its caption.
inline bool belowCaption(const SimulatorPhoto& photo, double centreY)
{
    return centreY > 0.15 * photo.height;
}
