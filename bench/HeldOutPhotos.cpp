/*
 * Picks the held-out font families by environment variable, loads their faces once and makes road
 * photos from them, one condition at a time. Families, faces and the photos' `family` index share
 * one order, which lets a reader's results be counted per family. The family list is fixed at its
 * first use, so the variable has to be set before the program starts measuring.
 */
#include "HeldOutPhotos.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace zerlok::bench {
namespace {

using plates::Condition;

constexpr int kDefaultPerFamily = 30;

int perFamily(Condition condition)
{
    const char* count = std::getenv("ZERLOK_HELDOUT_PHOTOS");
    // atoi gives 0 for text that is no number, so an unset, non-numeric, zero or negative count
    // falls back to the default. The base condition then gets 3 * 30 = 90 photos per family.
    const int n = count && std::atoi(count) > 0 ? std::atoi(count) : kDefaultPerFamily;
    return condition == Condition::Base ? 3 * n : n;
}

// The faces of each held-out family, loaded once.
const std::vector<plates::LoadedFaces>& heldOutFaces()
{
    static const std::vector<plates::LoadedFaces> faces = [] {
        std::vector<plates::LoadedFaces> all;
        for (const plates::FontFamily& family : heldOutFamilies())
            all.push_back(plates::loadFaces(family));
        return all;
    }();
    return faces;
}

std::vector<HeldOutPhoto> makePhotos(Condition condition)
{
    std::vector<HeldOutPhoto> photos;
    const auto& faces = heldOutFaces();
    for (std::size_t f = 0; f < faces.size(); ++f) {
        // A family without loaded faces gives no photos, but `f` still moves on, so later indices
        // keep matching heldOutFamilies().
        if (faces[f].faces.empty())
            continue;
        for (int i = 0; i < perFamily(condition); ++i) {
            // Odd numbers are the large photos: of 30, numbers 1, 3 ... 29 make 15. The number
            // also goes into the recipe, so it must not depend on anything that changes between
            // runs.
            const bool large = i % 2 == 1;
            const plates::PhotoRecipe recipe = plates::photoRecipe(condition, faces[f].faces, i, large);
            // The recipe's text is dropped where the condition expects no plate, so any reading of
            // such a photo counts as wrong.
            photos.push_back({plates::roadPhoto(recipe), plates::expectsPlate(condition) ? recipe.text : std::string(),
                              static_cast<int>(f), large});
        }
    }
    return photos;
}

} // namespace

plates::FamilyUse heldOutSet()
{
    using enum plates::FamilyUse;
    static const std::map<std::string_view, plates::FamilyUse> sets = {{"", HeldOut},
        {"second", SecondHeldOut}, {"third", ThirdHeldOut}, {"fourth", FourthHeldOut}, {"fifth", FifthHeldOut},
        {"sixth", SixthHeldOut}, {"seventh", SeventhHeldOut}};
    const char* chosen = std::getenv("ZERLOK_HELDOUT_SET");
    const auto set = sets.find(chosen ? chosen : "");
    if (set == sets.end()) {
        // Measuring the first set instead would pass its figures off as another's.
        std::fprintf(stderr, "zerlok-bench: no held-out set named \"%s\" (second ... seventh)\n", chosen);
        std::exit(2);
    }
    return set->second;
}

const std::vector<plates::FontFamily>& heldOutFamilies()
{
    static const std::vector<plates::FontFamily> families = plates::familiesFor(heldOutSet());
    return families;
}

const std::vector<HeldOutPhoto>& heldOutPhotos(Condition condition)
{
    // One vector serves all conditions: asking for another condition replaces its contents, so a
    // reference returned earlier then shows the new photos. Finish with one condition before
    // asking for the next.
    static std::pair<Condition, std::vector<HeldOutPhoto>> last{Condition::Base, {}};
    if (last.second.empty() || last.first != condition)
        last = {condition, makePhotos(condition)};
    return last.second;
}

} // namespace zerlok::bench
