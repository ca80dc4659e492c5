#include "SceneFrames.h"

#include <map>
#include <utility>

#include "sim/ImageSource.h"
#include "sim/Scene.h"

namespace zerlok::bench {

namespace {
constexpr int kVideoQuality = 100;
// One vehicle's crossing: video runs through all of it again and again, so the frames decoded
// alone have the same mix of near and far vehicles as the frames the tool shows.
constexpr int kSceneSteps = sim::kStepsPerVehicle;
} // namespace

const std::vector<Bytes>& sceneFrames(int width, int height)
{
    static std::map<std::pair<int, int>, std::vector<Bytes>> frames;
    std::vector<Bytes>& kept = frames[{width, height}];
    if (kept.empty()) {
        sim::ImageSource source(width, height);
        for (int step = 0; step < kSceneSteps; ++step)
            kept.push_back(*source.image(sim::format::Jpeg, kVideoQuality, sim::SceneState{step, 0, false}).data);
    }
    return kept;
}

} // namespace zerlok::bench
