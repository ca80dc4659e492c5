/*
 * Renders sets of plate photos together with the plate text each should give. The moment and the
 * JPEG quality of a photo follow from a hash of its index, set and size, so they are the same in
 * each run. The truth is parsed from the comment in the finished JPEG. Each combination of set and
 * size is made on first request and then cached.
 */
#include "PlatePhotos.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "imaging/PlateComment.h"
#include "sim/ImageSource.h"
#include "sim/Scene.h"

namespace zerlok::bench {
namespace {

constexpr int kDefaultCount = 160;

std::uint64_t hashOf(std::uint64_t x)
{
    // Shifts and wrapping 64-bit multiplications spread small changes in the index over the whole
    // value, so neighbouring photos get unrelated settings.
    x = (x ^ (x >> 33)) * 0xFF51AFD7ED558CCDull;
    x = (x ^ (x >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

int photoCount()
{
    const char* count = std::getenv("ZERLOK_PLATE_PHOTOS");
    const int n = count ? std::atoi(count) : kDefaultCount;
    // atoi gives 0 for text that is no number, so that too falls back to the default.
    return n > 0 ? n : kDefaultCount;
}

// The step of `vehicle`'s approach at which its plate is closest to `target` pixels high.
std::int64_t stepForHeight(std::int64_t vehicle, int target, int width, int height)
{
    std::int64_t best = vehicle * sim::kStepsPerVehicle;
    int bestDistance = 1 << 30;
    for (int k = 0; k < sim::kStepsPerVehicle; ++k) {
        const sim::SceneState state{vehicle * sim::kStepsPerVehicle + k, 0, false, true};
        const int distance = std::abs(sim::plateHeight(state, width, height) - target);
        // The strict comparison keeps the earliest step when several are equally close.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = state.step;
        }
    }
    return best;
}

PlatePhoto photoOf(sim::ImageSource& source, const sim::SceneState& state, int quality)
{
    const sim::CameraImage image = source.image(sim::format::Jpeg, quality, state);
    PlatePhoto photo{*image.data, parsePlateComment(*image.data).plate,
                     sim::plateHeight(state, source.width(), source.height())};
    return photo;
}

std::vector<PlatePhoto> makePhotos(PlateSet set, bool large)
{
    const int width = large ? 1600 : 752, height = large ? 1200 : 480;
    sim::ImageSource source(width, height);
    std::vector<PlatePhoto> photos;
    const int count = photoCount();
    for (int i = 0; i < count; ++i) {
        // Doubling the index leaves the lowest bit to the size, so the two sizes of a set never
        // hash the same number.
        const std::uint64_t h = hashOf(static_cast<std::uint64_t>(i) * 2 + (large ? 1 : 0) + (set == PlateSet::Harder ? 7919 : 0));
        // The offset gives the large photos other vehicles than the small ones, as long as the
        // count stays within 100000.
        const std::int64_t vehicle = i + (large ? 100000 : 0);
        if (set == PlateSet::Simulator) {
            const sim::SceneState state{vehicle * sim::kStepsPerVehicle + static_cast<std::int64_t>(h % sim::kStepsPerVehicle)};
            photos.push_back(photoOf(source, state, 70 + static_cast<int>(h / 64 % 31)));
        } else {
            // The remainder of `h` picks the height and its bits above the sixth the quality. At
            // 752 x 480, h = 1000 gives 16 + 14 = 30 pixels and quality 40 + 15 = 55.
            const int target = 16 + static_cast<int>(h % static_cast<std::uint64_t>(large ? 45 : 29));
            const sim::SceneState state{stepForHeight(vehicle, target, width, height), 0, false, true};
            photos.push_back(photoOf(source, state, 40 + static_cast<int>(h / 64 % 51)));
        }
    }
    return photos;
}

} // namespace

const std::vector<PlatePhoto>& platePhotos(PlateSet set, bool large)
{
    // Inserting into a std::map leaves existing elements in place, so references returned earlier
    // stay valid when another set is made.
    static std::map<std::pair<PlateSet, bool>, std::vector<PlatePhoto>> made;
    const auto key = std::pair{set, large};
    auto it = made.find(key);
    if (it == made.end())
        it = made.emplace(key, makePhotos(set, large)).first;
    return it->second;
}

} // namespace zerlok::bench
