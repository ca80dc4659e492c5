// kavrin-calibrate [PHOTOS_PER_FAMILY] [HEADER [MOST_WRONG]]: chooses the plate reader's acceptance
// threshold on road photos in the tuning font families (never those it was trained on, nor the
// held-out ones the benchmark measures), each family read on a thread of its own: the lowest plate
// score at which wrong plates stay at half the benchmark's goals in every condition and, given
// MOST_WRONG, number no more than that over all the tuning photos. Prints each condition's figures
// at that threshold and, given HEADER, writes it there (plugins/kavrin/AcceptanceThreshold.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CharacterRecogniser.h"
#include "FontFamilies.h"
#include "PhotoSets.h"
#include "PlateReader.h"

namespace {

using namespace zerlok::plates;

struct Reading {
    double score = 0;
    bool right = false; // the reading is the plate
    bool any = false;   // something was read
};

// A photo's best reading after each row read (PlateReader::readingsByStage): at a threshold, the
// reader returns the first that reaches it.
struct Outcome {
    std::vector<Reading> stages;

    const Reading& at(double threshold) const
    {
        const auto reached = std::find_if(stages.begin(), stages.end(), [&](const Reading& r) { return r.score >= threshold; });
        return reached == stages.end() ? stages.back() : *reached;
    }
};

// Most wrong readings allowed, as a share of a condition's photos: half the benchmark's goals.
double allowedWrong(Condition c)
{
    if (c == Condition::Covered)
        return 0.01;
    return expectsPlate(c) && c != Condition::Base ? 0.005 : 0.0025;
}

template <typename Counted>
double fraction(const std::vector<Outcome>& outcomes, Counted counted)
{
    const auto n = std::count_if(outcomes.begin(), outcomes.end(), counted);
    return static_cast<double>(n) / static_cast<double>(std::max<std::size_t>(outcomes.size(), 1));
}

// The share of photos the reader returns a reading for at `threshold` that is (or is not) the plate.
double share(const std::vector<Outcome>& outcomes, double threshold, bool right)
{
    return fraction(outcomes, [&](const Outcome& o) {
        const Reading& r = o.at(threshold);
        return r.any && r.score >= threshold && r.right == right;
    });
}

// The share of photos whose best reading over the whole search is (or is not) their plate.
double shareOfBest(const std::vector<Outcome>& outcomes, bool right)
{
    return fraction(outcomes, [&](const Outcome& o) { return o.stages.back().any && o.stages.back().right == right; });
}

using Outcomes = std::map<Condition, std::vector<Outcome>>;

// One tuning family's photos, read as far as the plug-in ever searches, each stage's reading kept.
Outcomes readFamily(const FontFamily& family, int perFamily)
{
    kavrin::PlateReader reader(std::make_unique<kavrin::CharacterRecogniser>(), 1.0);
    const LoadedFaces loaded = loadFaces(family);
    Outcomes outcomes;
    if (loaded.faces.empty())
        return outcomes;
    for (Condition c : allConditions())
        for (int i = 0; i < perFamily; ++i) {
            const PhotoRecipe recipe = photoRecipe(c, loaded.faces, kTuningPhotoIndex + i, i % 2 == 1);
            Outcome outcome;
            for (const kavrin::LineReading& reading : reader.readingsByStage(roadPhoto(recipe)))
                outcome.stages.push_back({reading.score, expectsPlate(c) && reading.plate == recipe.text, !reading.plate.empty()});
            outcomes[c].push_back(std::move(outcome));
        }
    return outcomes;
}

// The tuning families' photos, each family on a thread of its own, gathered in the families' order.
Outcomes readTuningPhotos(int perFamily)
{
    std::vector<std::future<Outcomes>> families;
    for (const FontFamily& family : familiesFor(FamilyUse::Tuning))
        families.push_back(std::async(std::launch::async, [family, perFamily] { return readFamily(family, perFamily); }));
    Outcomes outcomes;
    for (auto& family : families)
        for (auto& [c, set] : family.get())
            outcomes[c].insert(outcomes[c].end(), std::make_move_iterator(set.begin()), std::make_move_iterator(set.end()));
    return outcomes;
}

// The wrong readings returned at `threshold`, over every condition.
int wrongReadings(const Outcomes& outcomes, double threshold)
{
    double wrong = 0;
    for (const auto& [c, set] : outcomes)
        wrong += share(set, threshold, false) * static_cast<double>(set.size());
    return static_cast<int>(std::lround(wrong));
}

bool keepsGoals(const Outcomes& outcomes, double threshold, int mostWrong)
{
    return std::all_of(outcomes.begin(), outcomes.end(),
                       [&](const auto& set) { return share(set.second, threshold, false) <= allowedWrong(set.first); })
        && (mostWrong < 0 || wrongReadings(outcomes, threshold) <= mostWrong);
}

// The least of `scores` (sorted) at which `outcomes` keep their goals (and, unless `mostWrong` is
// negative, read at most that many wrong).
double leastThreshold(const Outcomes& outcomes, const std::vector<double>& scores, int mostWrong = -1)
{
    const auto chosen = std::find_if(scores.begin(), scores.end(), [&](double t) { return t > 0 && keepsGoals(outcomes, t, mostWrong); });
    return chosen == scores.end() ? 1.0 : *chosen;
}

} // namespace

int main(int argc, char** argv)
{
    const int perFamily = argc > 1 ? std::atoi(argv[1]) : 40;
    const Outcomes outcomes = readTuningPhotos(perFamily);
    std::vector<double> scores{1.0};
    for (const auto& [c, set] : outcomes)
        for (const Outcome& o : set)
            for (const Reading& r : o.stages)
                scores.push_back(r.score);
    std::sort(scores.begin(), scores.end());
    const int mostWrong = argc > 3 ? std::atoi(argv[3]) : -1;
    const double threshold = leastThreshold(outcomes, scores, mostWrong);
    // Beside each condition's figures at the threshold: what accepting each photo's best reading over
    // the whole search would give (how many right readings the threshold refuses, and how many
    // wrong ones), and the least threshold the condition alone would allow, to show which bind.
    std::printf("acceptance threshold %.6f, %d wrong readings\n%-26s exact  wrong | every reading: exact  wrong | alone\n", threshold,
                wrongReadings(outcomes, threshold), "condition");
    for (const auto& [c, set] : outcomes)
        std::printf("%-26s %5.1f  %5.1f |                %5.1f  %5.1f | %.4f\n", conditionName(c), 100 * share(set, threshold, true),
                    100 * share(set, threshold, false), 100 * shareOfBest(set, true), 100 * shareOfBest(set, false),
                    leastThreshold({{c, set}}, scores));
    if (argc > 2) {
        std::ofstream header(argv[2]);
        header << "#pragma once\n\nnamespace kavrin {\n\n"
               << "// The least plate score (CharacterRecogniser) at which a reading is returned, chosen on photos of\n"
               << "// the tuning font families by tools/kavrin-train/kavrin-calibrate (plugins/kavrin/README.md)"
               << (mostWrong < 0 ? std::string(".\n")
                                 : ":\n// the lowest at which they read no more than " + std::to_string(mostWrong) + " wrong plates.\n")
               << "inline constexpr double kAcceptance = " << threshold << ";\n\n} // namespace kavrin\n";
    }
    return 0;
}
