#pragma once

#include <cstddef>
#include <deque>

namespace zerlok::sim {

class CameraModel;

// Bounds how many cameras of a site keep images cached (a rendered scene is a megabyte or more):
// when one camera more than `capacity` has served an image, the one that served its last image
// longest ago empties its caches, and renders again when it is next asked.
class ImageCacheBudget {
public:
    explicit ImageCacheBudget(std::size_t capacity) : capacity_(capacity) {}

    // `camera` has just served an image.
    void served(CameraModel& camera);
    // `camera` goes away.
    void forget(const CameraModel& camera);

    std::size_t warmCameras() const { return recent_.size(); }

private:
    std::size_t capacity_;
    std::deque<CameraModel*> recent_; // most recent first
};

} // namespace zerlok::sim
