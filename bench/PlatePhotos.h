#pragma once

#include <string>
#include <vector>

#include "protocol/Frame.h"

namespace zerlok::bench {

// A photo for the plate reader and the plate it shows, taken from the photo's own comment.
struct PlatePhoto {
    Bytes jpeg;
    std::string truth;
    int plateHeight = 0; // pixels
};

enum class PlateSet {
    Simulator, // the simulator's photos as it sends them: built-in font, straight, clean
    Harder,    // realistic plates: a real font, turned, foreshortened, blurred, noisy, day and night
};

// The photos of a set at 752 x 480 (`large` false) or 1600 x 1200, made once per run.
// Simulator: one photo per vehicle at a random moment of its approach, JPEG quality 70 to 100.
// Harder: one photo per vehicle at the moment its plate is closest to a random height from 16
// to 60 pixels (44 at 752 x 480, where the plate grows no larger), JPEG quality 40 to 90.
// $ZERLOK_PLATE_PHOTOS sets how many of each (default 160).
const std::vector<PlatePhoto>& platePhotos(PlateSet set, bool large);

} // namespace zerlok::bench
