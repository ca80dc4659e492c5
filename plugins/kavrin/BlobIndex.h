#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Blobs.h"

namespace kavrin {

// A picture's blobs sorted by their left edge and filed by the height of their centre, so that
// those near a place on a row are found without looking at every blob of a busy picture (a
// facade's windows, a grille, noise in a full-size photo): the search stays linear in the blobs.
class BlobIndex {
public:
    explicit BlobIndex(std::vector<Blob> blobs);

    // Sorted by left edge.
    const std::vector<Blob>& blobs() const { return blobs_; }

    // The first blob whose left edge is at `left` or beyond (blobs().size() if none).
    std::size_t firstFrom(double left) const;

    // Calls visit(i) for every blob i >= `from` whose left edge lies at or before `lastLeft` and
    // whose centre lies between `top` and `bottom`; in order of i within each band of heights.
    template <typename Visit>
    void forEachNear(std::size_t from, double lastLeft, double top, double bottom, Visit visit) const;

private:
    static constexpr int kBand = 8; // pixels

    int bandOf(double y) const;

    std::vector<Blob> blobs_;
    std::vector<std::vector<std::size_t>> bands_; // blob indices by band of centre height, ascending
};

template <typename Visit>
void BlobIndex::forEachNear(std::size_t from, double lastLeft, double top, double bottom, Visit visit) const
{
    if (bands_.empty() || bottom < top)
        return;
    for (int b = bandOf(top); b <= bandOf(bottom); ++b) {
        const std::vector<std::size_t>& band = bands_[static_cast<std::size_t>(b)];
        for (auto it = std::lower_bound(band.begin(), band.end(), from); it != band.end(); ++it) {
            const Blob& blob = blobs_[*it];
            if (blob.box.left > lastLeft)
                break;
            const double y = blob.centreY();
            if (y >= top && y <= bottom)
                visit(*it);
        }
    }
}

} // namespace kavrin
