#pragma once

#include <cstdint>
#include <string>

#include "sim/RgbImage.h"

namespace zerlok::sim {

// The synthetic scene advances in steps; a vehicle crosses the picture in kStepsPerVehicle steps,
// and each vehicle carries a new plate.
inline constexpr int kStepMs = 80;
inline constexpr int kStepsPerVehicle = 50; // 4 s

// What the scene shows at one moment and how the camera is set to show it.
struct SceneState {
    std::int64_t step = 0;
    std::uint8_t testPattern = 0; // 1 vertical, 2 horizontal, 3 diagonal; anything else the road
    bool rotated = false;         // 180 degrees
    bool realisticPlates = false; // plates as a real camera sees them (RealisticPlate.h)
    std::uint32_t seed = 0;       // the camera's own sequence of vehicles; 0 the lone camera's
    auto operator<=>(const SceneState&) const = default;
};

// The plate the camera reads at a step: seven characters (three letters, four digits; with
// realistic plates every other vehicle carries the newer form ABC1D23), its colour (1 for the red
// plates of commercial vehicles, 0 otherwise) and the count of vehicles so far. The text is empty
// while a test pattern hides the road.
struct PlateReading {
    std::string text;
    std::uint8_t colour = 0;
    int count = 0;
};

PlateReading plateAt(const SceneState& state);

// Height in pixels of the plate in the picture at a step (the built-in font's plate, or the
// realistic plate), 0 while a test pattern hides the road.
int plateHeight(const SceneState& state, int width, int height);

// The road, the vehicle with its plate and a caption, or the test pattern, at any size. With
// realistic plates each vehicle has a look of its own (angle, blur, noise, day or night).
RgbImage renderScene(const SceneState& state, int width, int height);

} // namespace zerlok::sim
