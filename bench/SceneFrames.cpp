#include "SceneFrames.h"

#include <map>
#include <utility>

#include "sim/ImageSource.h"

namespace zerlok::bench {

namespace {
constexpr int kVideoQuality = 100;
constexpr int kSceneSteps = 32;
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
