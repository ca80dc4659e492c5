#pragma once

#include "GreyImage.h"

namespace kavrin {

// The grey level at (x, y) between pixel centres, bilinear, the picture's edge extended.
double sampleBilinear(const GreyImage& image, double x, double y);

// The part `box` of `image` (clipped to it), `factor` times as large, bilinear.
GreyImage enlargedPart(const GreyImage& image, Box box, double factor);

// `image` made `factor` times smaller, each pixel the mean of the factor x factor square it covers.
GreyImage reduced(const GreyImage& image, int factor);

} // namespace kavrin
