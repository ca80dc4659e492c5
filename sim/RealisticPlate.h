#pragma once

#include <cstdint>

#include "sim/RgbImage.h"
#include "sim/Scene.h"

namespace zerlok::sim {

// How one vehicle's plate comes out through a real camera: turned in the picture, foreshortened,
// out of focus, with sensor noise, by day or by night (the scene dark, the plate lit by the
// camera's flash).
struct PlateLook {
    double angle = 0;       // degrees, from -8 to 8
    double perspective = 0; // the right end this much taller than the left (negative: shorter)
    double blur = 0;        // Gaussian sigma in pixels
    double noise = 0;       // sensor noise sigma in grey levels
    bool night = false;
};

// A look drawn at random from `seed` (the same seed, the same look).
PlateLook plateLook(std::uint64_t seed);

// Width of a plate over its height (400 x 130 mm).
inline constexpr double kPlateAspect = 400.0 / 130.0;

// Draws the plate `height` pixels high centred at (cx, cy): its text in the TrueType plate font,
// dark on white (colour 0) or white on red (colour 1), in a dark frame, turned and foreshortened
// as `look` says, anti-aliased. Returns false, drawing nothing, when the font cannot be loaded.
bool drawRealisticPlate(RgbImage& image, double cx, double cy, double height, const PlateReading& plate,
                        const PlateLook& look);

// The whole picture dimmed as a night exposure without flash.
void darkenForNight(RgbImage& image);

// The lens blur and sensor noise of `look` over the whole picture; the noise follows `seed`.
void applySensor(RgbImage& image, const PlateLook& look, std::uint64_t seed);

} // namespace zerlok::sim
