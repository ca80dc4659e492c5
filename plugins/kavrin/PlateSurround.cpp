#include "PlateSurround.h"

#include <algorithm>
#include <cmath>

namespace kavrin {
namespace {

// Where another row would lie: its middle this many of the row's heights above or below.
constexpr double kNearest = 0.8;
constexpr double kFarthest = 2.2;
constexpr double kLikeHeight = 1.4; // ratio of heights counted as alike
constexpr int kMostAlike = 2;       // blobs of like height there that a plate's surround may hold

} // namespace

bool standsAlone(const CharacterRow& row, const BlobIndex& blobs)
{
    const double h = row.meanHeight();
    const double left = row.blobs.front().box.left, right = row.blobs.back().box.right;
    const double middle = (row.blobs.front().centreY() + row.blobs.back().centreY()) / 2;
    // A blob of like height centred inside the row starts at most its width (2.1 heights) before.
    const std::size_t from = blobs.firstFrom(left - kMaxBlobWidth * kLikeHeight * h);
    int alike = 0;
    blobs.forEachNear(from, right, middle - kFarthest * h, middle + kFarthest * h, [&](std::size_t i) {
        const Blob& b = blobs.blobs()[i];
        const double ratio = b.box.height() / h;
        const double away = std::abs(b.centreY() - middle);
        alike += ratio < kLikeHeight && ratio > 1 / kLikeHeight && b.centreX() > left && b.centreX() < right &&
                 away >= kNearest * h && away <= kFarthest * h;
    });
    return alike <= kMostAlike;
}

} // namespace kavrin
