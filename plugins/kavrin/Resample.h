#pragma once

#include "GreyImage.h"

namespace kavrin {

// A sample of 0-255 rounded to its byte (std::lround costs a library call per pixel).
inline std::uint8_t roundedByte(double sample)
{
    return static_cast<std::uint8_t>(sample + 0.5);
}

// The grey level at (x, y) between pixel centres, bilinear, the picture's edge extended.
double sampleBilinear(const GreyImage& image, double x, double y);

// The part `box` of `image` (clipped to it), `factor` times as large, bilinear.
GreyImage enlargedPart(const GreyImage& image, Box box, double factor);

// `image` made `factor` times smaller, each pixel the mean of the factor x factor square it covers.
GreyImage reduced(const GreyImage& image, int factor);

} // namespace kavrin
