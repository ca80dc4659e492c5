// kavrin-diagnose [PHOTOS_PER_FAMILY] [list]: where the plate reader loses the plates of road
// photos in the tuning families (never the held-out ones, which only the benchmark reads), stage
// by stage: no row found near the plate, a row found there but not among those read, one read
// whose close-up loses it, the plate's row not parted into seven characters, parted but misread,
// read but below the acceptance threshold, returned wrong, returned right. With `list`, each
// photo not returned right is named (zerlok-plate-photo draws it). Each family is read on a thread
// of its own.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AcceptanceThreshold.h"
#include "CharacterRecogniser.h"
#include "FontFamilies.h"
#include "PhotoSets.h"
#include "PlateReader.h"
#include "RoadPhoto.h"

namespace {

using namespace zerlok::plates;

enum Stage { NoRow, NotChosen, LostInCloseUp, NotParted, Misread, Unsure, Returned, Wrong, StageCount };
const char* kStageNames[] = {"no row", "not chosen", "lost in close-up", "not parted", "misread", "unsure", "returned", "WRONG"};

struct Diagnosis {
    Stage stage;
    kavrin::LineReading best; // the reader's best-scored reading, whatever its score
};

// Whether (x, y) lies within the plate's height of its centre.
bool near(Point centre, double x, double y, const PhotoRecipe& recipe)
{
    return std::hypot(x - centre.x, y - centre.y) < recipe.plateHeight;
}

// Whether a row of `rows` (only those read, with `readOnly`) lies near the plate.
bool anyNear(const std::vector<kavrin::RowPlace>& rows, bool readOnly, Point centre, const PhotoRecipe& recipe)
{
    return std::any_of(rows.begin(), rows.end(), [&](const kavrin::RowPlace& r) {
        return (r.read || !readOnly) && near(centre, r.centreX, r.centreY, recipe);
    });
}

Stage stageOf(const PhotoRecipe& recipe, const std::vector<kavrin::CandidateLine>& lines,
              const std::vector<kavrin::RowPlace>& rows, const kavrin::LineReading& best, Point centre)
{
    if (best.plate == recipe.text)
        return best.score >= kavrin::kAcceptance ? Returned : Unsure;
    if (best.score >= kavrin::kAcceptance)
        return Wrong;
    // The plate's lines, of rows found as they are and of run-together ones, each read as the
    // reader reads them.
    kavrin::RowLines asFound, runTogether;
    bool foundAgain = false; // a close-up showed a row near the plate again
    for (const auto& l : lines)
        if (near(centre, l.centreX, l.centreY, recipe)) {
            kavrin::RowLines& row = l.runTogether ? runTogether : asFound;
            row.lines.push_back(&l.line);
            if (!row.view && l.rowImage && !l.rowImage->empty())
                row.view = l.rowImage.get();
            asFound.form = runTogether.form = l.form;
            foundAgain = foundAgain || !l.carried;
        }
    kavrin::CharacterRecogniser recogniser;
    std::optional<kavrin::LineReading> reading = asFound.lines.empty() ? std::nullopt : recogniser.plateInRow(asFound);
    if (!reading && !runTogether.lines.empty())
        reading = recogniser.plateInRunTogetherRow(runTogether);
    if (!reading && !foundAgain) {
        if (anyNear(rows, true, centre, recipe))
            return LostInCloseUp;
        return anyNear(rows, false, centre, recipe) ? NotChosen : NoRow;
    }
    if (!reading)
        return NotParted;
    return reading->plate == recipe.text ? Unsure : Misread;
}

Diagnosis diagnosed(const PhotoRecipe& recipe)
{
    PlateText text;
    const auto jpeg = roadPhoto(recipe, &text);
    kavrin::PlateReader reader;
    const kavrin::LineReading best = reader.bestReading(jpeg);
    return {stageOf(recipe, reader.candidateLines(jpeg), reader.searchedRows(jpeg), best, text.centre), best};
}

using Counts = std::array<int, StageCount>;

// A family's photos diagnosed: its counts by condition, and what it prints (the photos not
// returned right, with `listed`, and its counts).
struct FamilyDiagnosis {
    std::map<Condition, Counts> counts;
    std::string printed;
};

[[gnu::format(printf, 2, 3)]] void print(std::string& to, const char* format, ...)
{
    char line[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    to += line;
}

FamilyDiagnosis diagnosedFamily(const FontFamily& family, int perFamily, bool listed)
{
    FamilyDiagnosis out;
    const LoadedFaces loaded = loadFaces(family);
    if (loaded.faces.empty())
        return out;
    Counts familyCounts{};
    for (Condition c : allConditions()) {
        if (!expectsPlate(c))
            continue;
        for (int i = 0; i < perFamily; ++i) {
            const PhotoRecipe recipe = photoRecipe(c, loaded.faces, kTuningPhotoIndex + i, i % 2 == 1);
            const Diagnosis d = diagnosed(recipe);
            const Stage s = d.stage;
            if (listed && s != Returned)
                print(out.printed, "  \"%s\" %d %d%s (%s) %s: %s, read %s at %.3f\n", family.name.c_str(), static_cast<int>(c),
                      kTuningPhotoIndex + i, i % 2 == 1 ? " large" : "", conditionName(c), recipe.text.c_str(), kStageNames[s],
                      d.best.plate.c_str(), d.best.score);
            ++out.counts[c][s];
            ++familyCounts[s];
        }
    }
    print(out.printed, "%-22s", family.name.c_str());
    for (int s = 0; s < StageCount; ++s)
        print(out.printed, " %s %d", kStageNames[s], familyCounts[s]);
    out.printed += '\n';
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const int perFamily = argc > 1 ? std::atoi(argv[1]) : 20;
    const bool listed = argc > 2 && std::strcmp(argv[2], "list") == 0;
    // Each family on a thread of its own, printed in the families' order.
    std::vector<std::future<FamilyDiagnosis>> families;
    for (const FontFamily& family : familiesFor(FamilyUse::Tuning))
        families.push_back(std::async(std::launch::async, [=] { return diagnosedFamily(family, perFamily, listed); }));
    std::map<Condition, Counts> counts;
    for (auto& family : families) {
        const FamilyDiagnosis d = family.get();
        std::fputs(d.printed.c_str(), stdout);
        std::fflush(stdout);
        for (const auto& [c, n] : d.counts)
            for (int s = 0; s < StageCount; ++s)
                counts[c][s] += n[s];
    }
    for (const auto& [c, n] : counts) {
        std::printf("%-14s", conditionName(c));
        for (int s = 0; s < StageCount; ++s)
            std::printf(" %s %3d", kStageNames[s], n[s]);
        std::printf("\n");
    }
}
