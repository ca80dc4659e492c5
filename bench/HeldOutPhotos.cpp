#include "HeldOutPhotos.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace zerlok::bench {
namespace {

using plates::Condition;

constexpr int kDefaultPerFamily = 30;

int perFamily(Condition condition)
{
    const char* count = std::getenv("ZERLOK_HELDOUT_PHOTOS");
    const int n = count && std::atoi(count) > 0 ? std::atoi(count) : kDefaultPerFamily;
    return condition == Condition::Base ? 3 * n : n;
}

// The faces of each held-out family, loaded once.
const std::vector<std::vector<const plates::FontFace*>>& heldOutFaces()
{
    static std::vector<std::unique_ptr<plates::FontFace>> owned;
    static const std::vector<std::vector<const plates::FontFace*>> faces = [] {
        std::vector<std::vector<const plates::FontFace*>> all;
        for (const plates::FontFamily& family : heldOutFamilies()) {
            all.emplace_back();
            for (const std::string& file : family.files)
                if (owned.push_back(std::make_unique<plates::FontFace>(file)); owned.back()->loaded())
                    all.back().push_back(owned.back().get());
        }
        return all;
    }();
    return faces;
}

std::vector<HeldOutPhoto> makePhotos(Condition condition)
{
    std::vector<HeldOutPhoto> photos;
    const auto& faces = heldOutFaces();
    for (std::size_t f = 0; f < faces.size(); ++f) {
        if (faces[f].empty())
            continue;
        for (int i = 0; i < perFamily(condition); ++i) {
            const bool large = i % 2 == 1;
            const plates::PhotoSpec spec = plates::photoSpec(condition, faces[f], i, large);
            photos.push_back({plates::roadPhoto(spec), plates::expectsPlate(condition) ? spec.text : std::string(),
                              static_cast<int>(f), large});
        }
    }
    return photos;
}

} // namespace

const std::vector<plates::FontFamily>& heldOutFamilies()
{
    static const std::vector<plates::FontFamily> families = plates::familiesFor(plates::FamilyUse::HeldOut);
    return families;
}

const std::vector<HeldOutPhoto>& heldOutPhotos(Condition condition)
{
    static std::pair<Condition, std::vector<HeldOutPhoto>> last{Condition::Base, {}};
    if (last.second.empty() || last.first != condition)
        last = {condition, makePhotos(condition)};
    return last.second;
}

} // namespace zerlok::bench
