#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <jpeglib.h>

#include "Comparisons.h"
#include "PlatePhotos.h"
#include "imaging/PlateLibrary.h"
#ifdef ZERLOK_BENCH_TESSERACT
#include "PlateReader.h"
#include "TesseractRecogniser.h"
#endif

namespace zerlok::bench {
namespace {

// The plate-reader plug-in as the tool loads it, from the folder it is built into.
PlateLibrary& plugin()
{
    static PlateLibrary library;
    static const bool loaded = library.load(QStringLiteral(ZERLOK_PLUGIN_DIR));
    (void)loaded;
    return library;
}

struct Miss {
    std::string truth;
    std::string read;
    int plateHeight;
};

// $ZERLOK_PLATE_MISSES=1 lists every photo not read exactly, to see where the reader fails.
void listMisses(const char* set, const std::vector<Miss>& misses)
{
    if (!std::getenv("ZERLOK_PLATE_MISSES"))
        return;
    for (const Miss& m : misses)
        std::fprintf(stderr, "%s: %s read as \"%s\" (plate %d px)\n", set, m.truth.c_str(), m.read.c_str(), m.plateHeight);
}

const char* setName(PlateSet set, bool large)
{
    if (set == PlateSet::Simulator)
        return large ? "simulator 1600x1200" : "simulator 752x480";
    return large ? "harder 1600x1200" : "harder 752x480";
}

// Reads every photo of the set once with `read`. Counters: exact and wrong readings in % of the
// photos (an empty reading is neither), and the number of photos.
void readSet(benchmark::State& state, PlateSet set, bool large, const std::function<std::string(const Bytes&)>& read)
{
    const std::vector<PlatePhoto>& photos = platePhotos(set, large);
    read(photos.front().jpeg); // anything loaded once is loaded outside the timing
    int exact = 0, wrong = 0;
    std::vector<Miss> misses;
    for (auto _ : state) {
        exact = wrong = 0;
        misses.clear();
        for (const PlatePhoto& photo : photos) {
            const std::string plate = read(photo.jpeg);
            if (plate == photo.truth) {
                ++exact;
                continue;
            }
            wrong += !plate.empty();
            misses.push_back({photo.truth, plate, photo.plateHeight});
        }
    }
    const double n = static_cast<double>(photos.size());
    state.counters["exact"] = 100.0 * exact / n;
    state.counters["wrong"] = 100.0 * wrong / n;
    state.counters["photos"] = n;
    listMisses(setName(set, large), misses);
}

// The plug-in as the tool calls it.
void BM_PlateReader(benchmark::State& state, PlateSet set, bool large)
{
    if (!plugin().isLoaded()) {
        state.SkipWithError("libkavrinCore.so not built");
        return;
    }
    readSet(state, set, large, [](const Bytes& jpeg) { return plugin().readPlate(jpeg).toStdString(); });
}
BENCHMARK_CAPTURE(BM_PlateReader, simulator_752x480, PlateSet::Simulator, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateReader, simulator_1600x1200, PlateSet::Simulator, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateReader, harder_752x480, PlateSet::Harder, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateReader, harder_1600x1200, PlateSet::Harder, true)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef ZERLOK_BENCH_TESSERACT
// The anchor for the recogniser: the same reader with Tesseract 5 reading its line images.
void BM_PlateReaderTesseract(benchmark::State& state, PlateSet set, bool large)
{
    kavrin::PlateReader reader(std::make_unique<kavrin::TesseractRecogniser>());
    readSet(state, set, large, [&](const Bytes& jpeg) { return reader.read(jpeg); });
}
BENCHMARK_CAPTURE(BM_PlateReaderTesseract, simulator_752x480, PlateSet::Simulator, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateReaderTesseract, simulator_1600x1200, PlateSet::Simulator, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateReaderTesseract, harder_752x480, PlateSet::Harder, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateReaderTesseract, harder_1600x1200, PlateSet::Harder, true)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

// The anchor for time: libjpeg-turbo decoding the same photos in grey at full size, nothing more.
void BM_PlateGreyDecode(benchmark::State& state, PlateSet set, bool large)
{
    const std::vector<PlatePhoto>& photos = platePhotos(set, large);
    std::vector<std::uint8_t> pixels;
    for (auto _ : state)
        for (const PlatePhoto& photo : photos) {
            jpeg_decompress_struct cinfo{};
            jpeg_error_mgr err{};
            cinfo.err = jpeg_std_error(&err);
            jpeg_create_decompress(&cinfo);
            jpeg_mem_src(&cinfo, photo.jpeg.data(), photo.jpeg.size());
            jpeg_read_header(&cinfo, TRUE);
            cinfo.out_color_space = JCS_GRAYSCALE;
            jpeg_start_decompress(&cinfo);
            pixels.resize(std::size_t{cinfo.output_width} * cinfo.output_height);
            while (cinfo.output_scanline < cinfo.output_height) {
                JSAMPROW row = pixels.data() + std::size_t{cinfo.output_scanline} * cinfo.output_width;
                jpeg_read_scanlines(&cinfo, &row, 1);
            }
            jpeg_finish_decompress(&cinfo);
            jpeg_destroy_decompress(&cinfo);
            benchmark::DoNotOptimize(pixels.data());
        }
    state.counters["photos"] = static_cast<double>(photos.size());
}
BENCHMARK_CAPTURE(BM_PlateGreyDecode, simulator_752x480, PlateSet::Simulator, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlateGreyDecode, simulator_1600x1200, PlateSet::Simulator, true)->Unit(benchmark::kMillisecond);

std::string readerRun(const char* set, const char* benchmark = "BM_PlateReader")
{
    return std::string(benchmark) + "/" + set + "/iterations:1";
}

// A counter in % over both sizes of a set, weighted by their numbers of photos.
std::function<std::optional<double>()> percentOfSet(const char* set, const char* name,
                                                    const char* benchmark = "BM_PlateReader")
{
    return [set = std::string(set), name = std::string(name), benchmark]() -> std::optional<double> {
        double sum = 0, photos = 0;
        for (const char* size : {"_752x480", "_1600x1200"}) {
            const std::string run = readerRun((set + size).c_str(), benchmark);
            const auto value = counter(run, name);
            const auto n = counter(run, "photos");
            if (!value || !n)
                return std::nullopt;
            sum += *value * *n;
            photos += *n;
        }
        return sum / photos;
    };
}

std::function<std::optional<double>()> msPerPhoto(std::string run)
{
    return [run]() -> std::optional<double> {
        const auto ns = nsPerIteration(run);
        const auto n = counter(run, "photos");
        return ns && n && *n > 0 ? std::optional<double>(*ns / *n / 1e6) : std::nullopt;
    };
}

constexpr const char* kTesseract = "BM_PlateReaderTesseract";

const bool registered = [] {
    registerGoal({"plates read exactly, % of 2 x 160 simulator photos 752x480 and 1600x1200",
                  percentOfSet("simulator", "exact"), ">= 98"});
    registerComparison({"plates read exactly, % of the simulator photos (anchor: Tesseract 5 reading the same lines)",
                        percentOfSet("simulator", "exact"), percentOfSet("simulator", "exact", kTesseract)});
    registerGoal({"wrong plates returned, % of the simulator photos", percentOfSet("simulator", "wrong"), "<= 1"});
    registerComparison({"wrong plates returned, % of the simulator photos (anchor: Tesseract 5 reading the same lines)",
                        percentOfSet("simulator", "wrong"), percentOfSet("simulator", "wrong", kTesseract)});
    registerGoal({"plates read exactly, % of 2 x 160 harder photos: real font, +-8 deg, perspective, blur, "
                  "noise, q40-90, 16-60 px, day/night",
                  percentOfSet("harder", "exact"), ">= 90"});
    registerComparison({"plates read exactly, % of the harder photos (anchor: Tesseract 5 reading the same lines)",
                        percentOfSet("harder", "exact"), percentOfSet("harder", "exact", kTesseract)});
    registerGoal({"wrong plates returned, % of the harder photos", percentOfSet("harder", "wrong"), "<= 1"});
    registerComparison({"wrong plates returned, % of the harder photos (anchor: Tesseract 5 reading the same lines)",
                        percentOfSet("harder", "wrong"), percentOfSet("harder", "wrong", kTesseract)});
    registerGoal({"plate reader ms per 752x480 simulator photo, one thread", msPerPhoto(readerRun("simulator_752x480")),
                  "<= 30 ms"});
    registerComparison({"plate reader ms per 752x480 simulator photo (anchor: bare libjpeg-turbo grey decode)",
                        msPerPhoto(readerRun("simulator_752x480")), msPerPhoto("BM_PlateGreyDecode/simulator_752x480")});
    registerComparison({"plate reader ms per 752x480 simulator photo (anchor: Tesseract 5 reading the same lines)",
                        msPerPhoto(readerRun("simulator_752x480")), msPerPhoto(readerRun("simulator_752x480", kTesseract))});
    registerComparison({"plate reader ms per 1600x1200 simulator photo (anchor: bare libjpeg-turbo grey decode)",
                        msPerPhoto(readerRun("simulator_1600x1200")),
                        msPerPhoto("BM_PlateGreyDecode/simulator_1600x1200")});
    registerGoal({"plate reader ms per 752x480 harder photo", msPerPhoto(readerRun("harder_752x480")), "<= 30 ms"});
    return true;
}();

} // namespace
} // namespace zerlok::bench
