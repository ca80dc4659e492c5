#pragma once

#include "GreyImage.h"

namespace kavrin {

// The grey level at (x, y) between pixel centres, bilinear, the picture's edge extended.
double sampleBilinear(const GreyImage& image, double x, double y);

// The part `box` of `image` (clipped to it), `factor` times as large, bilinear.
GreyImage enlargedPart(const GreyImage& image, Box box, double factor);

} // namespace kavrin
