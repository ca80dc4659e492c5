/*
 * Sorts the blobs before filing their indices by band, so each band's list ascends in index and
 * left edge alike, as forEachNear's binary search and early stop need.
 */
#include "BlobIndex.h"

#include <algorithm>
#include <cmath>

namespace kavrin {

BlobIndex::BlobIndex(std::vector<Blob> blobs) : blobs_(std::move(blobs))
{
    std::stable_sort(blobs_.begin(), blobs_.end(), [](const Blob& a, const Blob& b) { return a.box.left < b.box.left; });
    int lowest = 0;
    for (const Blob& b : blobs_)
        lowest = std::max(lowest, b.box.bottom);
    // A lowest bottom of 17 gives 17 / 8 + 1 = 3 bands.
    bands_.resize(blobs_.empty() ? 0 : static_cast<std::size_t>(lowest / kBand + 1));
    for (std::size_t i = 0; i < blobs_.size(); ++i)
        bands_[static_cast<std::size_t>(bandOf(blobs_[i].centreY()))].push_back(i);
}

int BlobIndex::bandOf(double y) const
{
    // Heights outside the picture's bands fall to the nearest one; bands_ must not be empty, or
    // clamp's bounds would cross.
    return std::clamp(static_cast<int>(std::floor(y / kBand)), 0, static_cast<int>(bands_.size()) - 1);
}

std::size_t BlobIndex::firstFrom(double left) const
{
    const auto it = std::lower_bound(blobs_.begin(), blobs_.end(), left, [](const Blob& b, double x) { return b.box.left < x; });
    return static_cast<std::size_t>(it - blobs_.begin());
}

} // namespace kavrin
