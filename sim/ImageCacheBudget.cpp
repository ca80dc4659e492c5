/*
 * Keeps the cameras in order of last use through plain pointers, so a camera must be forgotten
 * before it is destroyed.
 */
#include "sim/ImageCacheBudget.h"

#include <algorithm>

#include "sim/CameraModel.h"

namespace zerlok::sim {

void ImageCacheBudget::served(CameraModel& camera)
{
    if (!recent_.empty() && recent_.front() == &camera)
        return;
    forget(camera);
    recent_.push_front(&camera);
    // One call adds at most one camera, so dropping one restores the limit.
    if (recent_.size() > capacity_) {
        recent_.back()->releaseImageCaches();
        recent_.pop_back();
    }
}

void ImageCacheBudget::forget(const CameraModel& camera)
{
    const auto it = std::find(recent_.begin(), recent_.end(), &camera);
    if (it != recent_.end())
        recent_.erase(it);
}

} // namespace zerlok::sim
