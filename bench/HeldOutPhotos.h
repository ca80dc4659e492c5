#pragma once

#include <string>
#include <vector>

#include "PhotoSets.h"
#include "protocol/Frame.h"

namespace zerlok::bench {

// A road photo in a held-out font family and the plate it shows (empty: none to read).
struct HeldOutPhoto {
    Bytes jpeg;
    std::string truth;
    int family = 0; // index in heldOutFamilies()
    bool large = false;
};

// The held-out set measured: the first, or with $ZERLOK_HELDOUT_SET=second (third ... seventh)
// the second (third ... seventh).
plates::FamilyUse heldOutSet();
const std::vector<plates::FontFamily>& heldOutFamilies();

// The photos of `condition`: $ZERLOK_HELDOUT_PHOTOS per held-out family (default 30, three times
// as many for the base condition), half 752 x 480 and half 1600 x 1200, made with fixed seeds.
// The last set asked for is kept, so that both readers read the same photos.
const std::vector<HeldOutPhoto>& heldOutPhotos(plates::Condition condition);

} // namespace zerlok::bench
