#pragma once

#include "GreyImage.h"
#include "RowGeometry.h"

namespace kavrin {

// Character height and margins of the line image handed to the recogniser.
inline constexpr int kLineCharHeight = 32;
inline constexpr int kLineMargin = 12;

// The row's band straightened into a level line image of black characters on white: sampled
// along the band so its characters stand kLineCharHeight pixels high, thresholded (Otsu), and
// cleared of every ink group that is not a character of the row (the plate's frame, screws,
// dirt). `darkInk` tells which side of the threshold the characters are.
GreyImage lineImage(const GreyImage& source, const RowGeometry& band, bool darkInk);

} // namespace kavrin
