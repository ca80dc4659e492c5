#pragma once

#include "protocol/Frame.h"
#include "sim/RgbImage.h"

namespace zerlok::sim {

// How the simulated sensor sees each colour without white balance: red and blue read weaker than
// green, so an unbalanced conversion comes out green and a balanced one needs gains of about
// 1.5 (red) and 1.8 (blue).
struct SensorResponse {
    int redPercent = 68;
    int greenPercent = 100;
    int bluePercent = 55;
};

// The raw sensor frame of a 752 x 480 picture: one byte per pixel, RGGB as the tool's conversion
// expects it (imaging/BayerLayout.h), each site keeping its filter's colour scaled by the sensor's
// response. A picture of another size is scaled to 752 x 480 first (nearest pixel).
Bytes mosaic(const RgbImage& image, SensorResponse response = {});

} // namespace zerlok::sim
