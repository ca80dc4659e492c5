#pragma once

#include "GreyImage.h"

namespace kavrin {

// How a picture is blurred: not noticeably, along its rows more than across them (the vehicle or
// the camera moved along the plate's row while the photo was taken, so its characters ran into
// each other), or alike both ways (out of focus).
enum class Blur { Sharp, AlongRows, Alike };

// Told from how neighbouring changes of level correlate. Where a blur smears each point over n
// pixels, a step's change of level is spread over n pixels and neighbouring changes correlate by
// about 1 - 1/n; the blur's length along and across the rows is told from that, and a picture
// whose length along its rows exceeds the one across is blurred along them.
Blur blurOf(const GreyImage& image);

// `image` with a blur `length` pixels long (odd, at least 3) undone along its rows, or (Alike)
// along its rows and then its columns: Richardson-Lucy deconvolution, each of `rounds` rounds
// blurring the estimate again, comparing it with the picture, and correcting the estimate by
// the ratio, which keeps it positive and sharpens without ringing much on noise.
GreyImage unblurred(const GreyImage& image, Blur blur, int length, int rounds);

} // namespace kavrin
