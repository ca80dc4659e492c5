/*
 * Measures plate readers on held-out fonts and on the simulator's photos, and prints tables and
 * goals from the results. Static initialisers register the benchmarks and closing lines; each
 * benchmark then leaves its results in user counters, and the tables and goals fetch them by run
 * name and counter name once everything has run. Registration, counter names and lookups are
 * therefore joined by strings alone: a change to one side without the other turns figures into
 * dashes or "not measured". The benchmarks run one iteration, because the counts add up over the
 * loop while the percentages divide by the number of photos in one pass.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "Comparisons.h"
#include "HeldOutPhotos.h"
#include "PlatePhotos.h"
#include "imaging/PlateLibrary.h"
#ifdef ZERLOK_BENCH_TESSERACT
#include "PlateReader.h"
#include "TesseractRecogniser.h"
#endif

namespace zerlok::bench {
namespace {

using plates::Condition;

// The plate-reader plug-in as the tool loads it, from the folder it is built into.
PlateLibrary& plugin()
{
    static PlateLibrary library;
    // Loading is tried once, at the first call; a failure is not tried again, and callers ask
    // isLoaded() before reading.
    static const bool loaded = library.load(QStringLiteral(ZERLOK_PLUGIN_DIR));
    (void)loaded;
    return library;
}

double threadCpuMs()
{
    timespec t{};
    // CPU time of the calling thread alone: waiting and other processes do not count, but neither
    // would work that a reader handed to other threads.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

using Reader = std::function<std::string(const Bytes&)>;

std::string slug(Condition c)
{
    std::string s = plates::conditionName(c);
    // Turns the condition's name into one part of a benchmark name, where a slash would start
    // another part: "a, b" becomes "a__b". Conditions whose names differ only in punctuation would
    // share a slug and overwrite each other's figures. The cast is needed because isalnum is
    // undefined for negative char values.
    std::replace_if(s.begin(), s.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return s;
}

// The same limit as the goal for the worst photo, which is written out as text where the goals are
// registered; change both together.
constexpr double kSlowMs = 150;

// $ZERLOK_PLATE_MISSES=1 lists every photo not read exactly or read slower than kSlowMs.
void listMiss(Condition c, const HeldOutPhoto& photo, const std::string& plate, double ms)
{
    // The variable's presence is what counts, not its value, so 0 turns the list on as well. The
    // list goes to stderr, apart from the results.
    if (std::getenv("ZERLOK_PLATE_MISSES"))
        std::fprintf(stderr, "%s, %s%s: \"%s\" read as \"%s\" in %.0f ms\n", plates::conditionName(c),
                     heldOutFamilies()[static_cast<std::size_t>(photo.family)].name.c_str(), photo.large ? ", 1600x1200" : "",
                     photo.truth.c_str(), plate.c_str(), ms);
}

// Reads every photo of the condition once. Counters: exact and wrong readings in % of the photos
// (an empty reading is neither; where there is no plate to read, any reading is wrong), overall
// and per family (_f<i>), and CPU ms per photo by size and the worst.
void readHeldOut(benchmark::State& state, Condition c, const Reader& read)
{
    // Fetched ahead of the loop, so that making the photos is not timed.
    const std::vector<HeldOutPhoto>& photos = heldOutPhotos(c);
    read(photos.front().jpeg); // anything loaded once is loaded outside the figures
    const std::size_t families = heldOutFamilies().size();
    std::vector<double> exact(families), wrong(families), count(families);
    // Indexed by `large`: 0 for 752 x 480, 1 for 1600 x 1200.
    double ms[2] = {0, 0}, n[2] = {0, 0}, worst = 0;
    for (auto _ : state)
        for (const HeldOutPhoto& photo : photos) {
            const double start = threadCpuMs();
            const std::string plate = read(photo.jpeg);
            // Taken before the comparison and the listing below, so neither adds to the reader's
            // time.
            const double spent = threadCpuMs() - start;
            ms[photo.large] += spent, n[photo.large] += 1, worst = std::max(worst, spent);
            const auto f = static_cast<std::size_t>(photo.family);
            count[f] += 1;
            // An empty reading adds to neither count but stays in the total: of 200 photos, 190
            // exact, 4 wrong and 6 empty give 95 % exact and 2 % wrong.
            if (!plate.empty() && plate == photo.truth)
                exact[f] += 1;
            else if (!plate.empty())
                wrong[f] += 1;
            // Lists empty readings of a visible plate too, though they are not counted as wrong.
            // Leaving a photo without a plate unread is right and is listed only when slow.
            if (plate != photo.truth || spent > kSlowMs)
                listMiss(c, photo, plate, spent);
        }
    double allExact = 0, allWrong = 0;
    for (std::size_t f = 0; f < families; ++f) {
        // Per family these are plain counts, not percentages, so that familyPercent can add them
        // up over conditions before dividing.
        state.counters["exact_f" + std::to_string(f)] = exact[f];
        state.counters["wrong_f" + std::to_string(f)] = wrong[f];
        state.counters["photos_f" + std::to_string(f)] = count[f];
        allExact += exact[f], allWrong += wrong[f];
    }
    state.counters["exact"] = 100.0 * allExact / static_cast<double>(photos.size());
    state.counters["wrong"] = 100.0 * allWrong / static_cast<double>(photos.size());
    state.counters["photos"] = static_cast<double>(photos.size());
    // A size that had no photos reports 0 instead of dividing by zero.
    state.counters["ms_752"] = n[0] > 0 ? ms[0] / n[0] : 0;
    state.counters["ms_1600"] = n[1] > 0 ? ms[1] / n[1] : 0;
    state.counters["ms_worst"] = worst;
}

void BM_PlateHeldOut(benchmark::State& state, Condition c)
{
    // Checked first, so that a run without the plug-in does not spend time making photos.
    if (!plugin().isLoaded()) {
        state.SkipWithError("libkavrinCore.so not built");
        return;
    }
    // Goes through the tool's own wrapper, so the time per photo includes the wrapper and the
    // conversion to a std::string.
    readHeldOut(state, c, [](const Bytes& jpeg) { return plugin().readPlate(jpeg).toStdString(); });
}

#ifdef ZERLOK_BENCH_TESSERACT
// The anchor: the same reader, the same rows, with Tesseract 5 and the plate-format rule reading
// its line images.
void BM_PlateHeldOutTesseract(benchmark::State& state, Condition c)
{
    // Built once for all photos, ahead of the measured reads; it owns the recogniser.
    kavrin::PlateReader reader(std::make_unique<kavrin::TesseractRecogniser>(), 1.0);
    readHeldOut(state, c, [&](const Bytes& jpeg) { return reader.read(jpeg); });
}
#endif

std::string runOf(const char* benchmark, Condition c)
{
    // Google Benchmark adds "/iterations:1" to the name of a benchmark registered with
    // Iterations(1). Another iteration count there needs the same change here, or no lookup finds
    // its run.
    return std::string(benchmark) + "/" + slug(c) + "/iterations:1";
}

constexpr const char* kOurs = "BM_PlateHeldOut";
constexpr const char* kTesseract = "BM_PlateHeldOutTesseract";

std::string cell(std::optional<double> v)
{
    char text[16];
    // Six characters wide either way, so the columns line up: 95.5 gets two spaces in front, a
    // missing value five spaces and a dash. The -1 merely gives snprintf a number to format and is
    // not shown.
    std::snprintf(text, sizeof text, "%6.1f", v.value_or(-1));
    return v ? text : "     -";
}

const char* goalOf(Condition c)
{
    // These texts are printed beside the figures and nothing here compares the two. Base and
    // Covered are handled first, since they have limits of their own that the general rule below
    // would hide.
    if (c == Condition::Base)
        return ">= 95 exact, <= 0.5 wrong";
    if (c == Condition::Covered)
        return "<= 2 wrong";
    return plates::expectsPlate(c) ? ">= 80 exact, <= 1 wrong" : "<= 0.5 read as a plate";
}

std::string familyNames(plates::FamilyUse use)
{
    std::string names;
    for (const plates::FontFamily& f : plates::familiesFor(use))
        names += (names.empty() ? "" : ", ") + f.name;
    return names;
}

void printConditionTable(std::ostream& out)
{
    out << "\nPlate reader on font families " << plates::useName(heldOutSet()) << " (" << familyNames(heldOutSet()) << "),\n"
        << "never seen in training (" << familyNames(plates::FamilyUse::Training) << "; the row network's also "
        << familyNames(plates::FamilyUse::RowTraining) << ")\n"
        << "nor in tuning the acceptance threshold (" << familyNames(plates::FamilyUse::Tuning) << ").\n"
        << "% of photos; Tesseract 5 with the plate-format rule reads the same rows.\n"
        << "condition                 photos  exact  wrong | Tesseract exact  wrong | goal\n";
    // A condition filtered out of the run, or a build without Tesseract, still gets its row, with
    // dashes for what is missing.
    for (Condition c : plates::allConditions()) {
        char name[32];
        // Pads to 24 characters to meet the heading. A longer name pushes its row to the right and
        // is cut at 31, the most the buffer holds.
        std::snprintf(name, sizeof name, "%-24s", plates::conditionName(c));
        out << name << cell(counter(runOf(kOurs, c), "photos")) << " " << cell(counter(runOf(kOurs, c), "exact")) << " "
            << cell(counter(runOf(kOurs, c), "wrong")) << " |          " << cell(counter(runOf(kTesseract, c), "exact"))
            << " " << cell(counter(runOf(kTesseract, c), "wrong")) << " | " << goalOf(c) << "\n";
    }
}

// Exact and wrong % of a family over every condition with a plate to read.
std::optional<double> familyPercent(const char* benchmark, std::size_t family, const char* what)
{
    // Adds up counts and divides once, so a condition weighs as much as it has photos: 81 of 90
    // and 15 of 30 give 96 of 120, 80 %, where the mean of the two percentages would be 70 %.
    double hits = 0, photos = 0;
    for (Condition c : plates::allConditions()) {
        if (!plates::expectsPlate(c))
            continue;
        const auto v = counter(runOf(benchmark, c), what + std::string("_f") + std::to_string(family));
        const auto n = counter(runOf(benchmark, c), "photos_f" + std::to_string(family));
        // One condition that did not run leaves the whole figure empty, because a percentage over
        // the rest would pass for the full one.
        if (!v || !n)
            return std::nullopt;
        hits += *v, photos += *n;
    }
    // A family whose faces did not load has no photos in any condition and shows a dash.
    return photos > 0 ? std::optional<double>(100 * hits / photos) : std::nullopt;
}

void printFamilyTable(std::ostream& out)
{
    out << "\nPer held-out family, every condition with a plate to read:\n"
        << "family                    exact  wrong | Tesseract exact  wrong\n";
    for (std::size_t f = 0; f < heldOutFamilies().size(); ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "%-24s", heldOutFamilies()[f].name.c_str());
        out << name << cell(familyPercent(kOurs, f, "exact")) << " " << cell(familyPercent(kOurs, f, "wrong"))
            << " |          " << cell(familyPercent(kTesseract, f, "exact")) << " "
            << cell(familyPercent(kTesseract, f, "wrong")) << "\n";
    }
    out << "\n";
}

// A counter over all conditions: the mean weighted by photos of that size, or the largest.
std::function<std::optional<double>()> overConditions(const char* name, bool largest)
{
    // Keeps the pointer `name`, not a copy of the text, so callers must pass a string that lives
    // until printing, as the literals below do.
    return [name, largest]() -> std::optional<double> {
        double sum = 0, weight = 0;
        for (Condition c : plates::allConditions()) {
            const auto v = counter(runOf(kOurs, c), name);
            const auto n = counter(runOf(kOurs, c), "photos");
            if (!v || !n)
                return std::nullopt;
            // Half of a condition's photos count for the one size. With 10 ms over 90 photos and
            // 14 ms over 30, the mean is (10 * 45 + 14 * 15) / 60 = 11 ms. For the largest, the
            // weight plays no part.
            sum = largest ? std::max(sum, *v) : sum + *v * *n / 2;
            weight += *n / 2;
        }
        return largest ? sum : sum / weight;
    };
}

// Finds the worst figure among conditions that do, or do not, show a plate, as `plates` says.
// `exact` tells which end is bad: of 92, 85 and 88 % exact the worst is 85, of 0.2 and 0.7 % wrong
// it is 0.7. The parameter does not get in the way of the namespace, since a name before :: is
// never looked up as a variable.
std::function<std::optional<double>()> worstOf(const char* name, bool plates, bool exact)
{
    return [=]() -> std::optional<double> {
        std::optional<double> worst;
        for (Condition c : plates::allConditions()) {
            // Base and Covered have goals of their own, so they must not decide this one.
            if (c == Condition::Base || plates::expectsPlate(c) != plates || c == Condition::Covered)
                continue;
            const auto v = counter(runOf(kOurs, c), name);
            // Without one of the conditions the worst is unknown: the missing one might be it.
            if (!v)
                return std::nullopt;
            worst = !worst ? *v : exact ? std::min(*worst, *v) : std::max(*worst, *v);
        }
        return worst;
    };
}

const bool registered = [] {
    // Both readers of a condition are registered one after the other, so that they run in that
    // order and heldOutPhotos, which keeps a single condition, makes the photos once for the two.
    for (Condition c : plates::allConditions()) {
        benchmark::RegisterBenchmark((std::string(kOurs) + "/" + slug(c)).c_str(), BM_PlateHeldOut, c)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
#ifdef ZERLOK_BENCH_TESSERACT
        benchmark::RegisterBenchmark((std::string(kTesseract) + "/" + slug(c)).c_str(), BM_PlateHeldOutTesseract, c)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    // Closing lines print in the order registered here: the two tables, then the goals.
    registerPrinter(printConditionTable);
    registerPrinter(printFamilyTable);
    registerGoal({"held-out families, base conditions: % read exactly", counterOf(runOf(kOurs, Condition::Base), "exact"), ">= 95"});
    registerGoal({"held-out families, base conditions: % wrong plates", counterOf(runOf(kOurs, Condition::Base), "wrong"), "<= 0.5"});
    registerGoal({"held-out families, the hardest single condition: % read exactly", worstOf("exact", true, true), ">= 80"});
    registerGoal({"held-out families, the worst single condition: % wrong plates", worstOf("wrong", true, false), "<= 1"});
    registerGoal({"held-out families, one character covered: % wrong plates", counterOf(runOf(kOurs, Condition::Covered), "wrong"), "<= 2"});
    registerGoal({"held-out families, photos without a plate, the worst kind: % read as a plate", worstOf("wrong", false, false), "<= 0.5"});
    registerGoal({"plate reader CPU ms per 752x480 photo, mean over every condition", overConditions("ms_752", false), "<= 15"});
    registerGoal({"plate reader CPU ms per 1600x1200 photo, mean over every condition", overConditions("ms_1600", false), "<= 60"});
    registerGoal({"plate reader CPU ms per photo, worst over every condition", overConditions("ms_worst", true), "<= 150"});
    return true;
}();

// The reader the learned one replaced (shapes correlated against the cameras' own two faces), as
// the anchor on the simulator's photos: $ZERLOK_PLATE_ANCHOR_DIR names the folder of its
// libkavrinCore.so (scripts/bench.sh builds it from the commit in $PLATE_ANCHOR_COMMIT).
PlateLibrary* anchorPlugin()
{
    // Separate from plugin(), so that the anchor and the current plug-in are held side by side in
    // one run.
    static PlateLibrary library;
    static const bool loaded = [] {
        const char* dir = std::getenv("ZERLOK_PLATE_ANCHOR_DIR");
        // Without the variable no load is tried. The result is kept, and both an unset variable
        // and a failed load make this function return null.
        return dir && library.load(QString::fromLocal8Bit(dir));
    }();
    return loaded ? &library : nullptr;
}

// The simulator's own photos (the camera's dot font and the simulator's plate face), as it sends
// them, read by `library`: exact and wrong in % of the photos.
void readSimulatorPhotos(benchmark::State& state, PlateLibrary& library, bool large)
{
    const std::vector<PlatePhoto>& photos = platePhotos(PlateSet::Simulator, large);
    int exact = 0, wrong = 0;
    for (auto _ : state)
        for (const PlatePhoto& photo : photos) {
            const std::string plate = library.readPlate(photo.jpeg).toStdString();
            // The comparisons add 0 or 1. An empty reading raises neither count, as in
            // readHeldOut, but time per photo is not taken here; the benchmark's own time covers
            // the whole pass.
            exact += plate == photo.truth;
            wrong += !plate.empty() && plate != photo.truth;
        }
    state.counters["exact"] = 100.0 * exact / static_cast<double>(photos.size());
    state.counters["wrong"] = 100.0 * wrong / static_cast<double>(photos.size());
}

void BM_PlateReaderSimulator(benchmark::State& state, bool large)
{
    if (!plugin().isLoaded()) {
        state.SkipWithError("libkavrinCore.so not built");
        return;
    }
    readSimulatorPhotos(state, plugin(), large);
}
// The middle argument becomes part of the run's name,
// "BM_PlateReaderSimulator/752x480/iterations:1", which the table and the goals below spell out
// again.
BENCHMARK_CAPTURE(BM_PlateReaderSimulator, 752x480, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateReaderSimulator, 1600x1200, true)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlateReaderSimulatorAnchor(benchmark::State& state, bool large)
{
    // The anchor is optional: without it these two runs are skipped and its columns show dashes,
    // while the current reader is still measured.
    if (!anchorPlugin()) {
        state.SkipWithError("no anchor reader: set ZERLOK_PLATE_ANCHOR_DIR");
        return;
    }
    readSimulatorPhotos(state, *anchorPlugin(), large);
}
BENCHMARK_CAPTURE(BM_PlateReaderSimulatorAnchor, 752x480, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateReaderSimulatorAnchor, 1600x1200, true)->Iterations(1)->Unit(benchmark::kMillisecond);

void printSimulatorTable(std::ostream& out)
{
    out << "\nThe simulator's own photos (the camera's dot font), % of photos; the shape reader the\n"
        << "learned one replaced reads the same photos ($ZERLOK_PLATE_ANCHOR_DIR).\n"
        << "size                      exact  wrong | shape reader exact  wrong | goal\n";
    // Must match the names given to BENCHMARK_CAPTURE above, letter for letter.
    for (const char* size : {"752x480", "1600x1200"}) {
        const std::string ours = std::string("BM_PlateReaderSimulator/") + size + "/iterations:1";
        const std::string anchor = std::string("BM_PlateReaderSimulatorAnchor/") + size + "/iterations:1";
        char name[32];
        std::snprintf(name, sizeof name, "%-24s", size);
        out << name << cell(counter(ours, "exact")) << " " << cell(counter(ours, "wrong")) << " |             "
            << cell(counter(anchor, "exact")) << " " << cell(counter(anchor, "wrong")) << " | <= 1 wrong\n";
    }
    out << "\n";
}

// Initialised after `registered`, as statics of one file are set up from top to bottom, so this
// table and its goals print below those of the held-out families.
const bool simulatorRegistered = [] {
    registerPrinter(printSimulatorTable);
    registerGoal({"the simulator's own 752x480 photos: % wrong plates", counterOf("BM_PlateReaderSimulator/752x480/iterations:1", "wrong"), "<= 1"});
    registerGoal({"the simulator's own 1600x1200 photos: % wrong plates", counterOf("BM_PlateReaderSimulator/1600x1200/iterations:1", "wrong"), "<= 1"});
    return true;
}();

} // namespace
} // namespace zerlok::bench
