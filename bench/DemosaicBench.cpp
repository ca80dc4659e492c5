/*
 * Measures the speed of the Bayer conversions and their picture quality against the photographs.
 * The two photo benchmarks share runPhoto, which times a routine on one photograph and can then
 * pass it to addPsnr for the quality over the set; the video benchmark does both itself on a
 * QImage. Quality is worked out after the timed loop, so it does not count in the time. The
 * figures reach the closing lines through the goals registered at the end, which look them up by
 * benchmark name.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "Comparisons.h"
#include "PhotoSet.h"
#include "imaging/BayerConversion.h"
#include "imaging/RawDisplay.h"

namespace zerlok::bench {

namespace {

using bayer::kHeight;
using bayer::kWidth;

constexpr const char* kPhotoTimeGoal = "<= 0.5 ms";
constexpr const char* kPhotoPsnrGoal = ">= 32.8 dB";
// Bytes in one BMP row, signed because addPsnr negates it. At a width of 752 this is 2256, a
// multiple of 4, so the rows need no BMP padding.
constexpr std::ptrdiff_t kBmpRow = std::ptrdiff_t{kWidth} * 3;

// Quality of one conversion routine's BMP over the photographs, all of them and those that
// were not scaled up.
void addPsnr(benchmark::State& state, void (*routine)(std::uint8_t*, std::int32_t))
{
    // One buffer serves every photograph, so the view that `convert` returns holds only until the
    // next call.
    Bytes buffer(bayer::kBmpSize);
    const auto convert = [&](const Photo& photo) {
        std::copy(photo.raw.begin(), photo.raw.end(), buffer.begin());
        routine(buffer.data(), static_cast<std::int32_t>(photo.raw.size()));
        // The BMP stores its bottom row first. The view therefore starts at the last stored row,
        // which is the top of the picture, and steps backwards by a negative stride.
        return PictureView{buffer.data() + bayer::kBmpHeaderSize + (kHeight - 1) * kBmpRow, -kBmpRow, 3};
    };
    state.counters["PSNR"] = meanPsnr(convert, false);
    state.counters["PSNR_native"] = meanPsnr(convert, true);
    state.counters["photos"] = static_cast<double>(photoSet().size());
}

// One photo conversion as the program runs it: raw data copied into the working buffer, then
// converted in place.
void runPhoto(benchmark::State& state, void (*routine)(std::uint8_t*, std::int32_t), bool measureQuality)
{
    const Bytes& raw = timingPhoto().raw;
    Bytes buffer(bayer::kBmpSize);
    for (auto _ : state) {
        // The routine overwrites its input, so each iteration needs a fresh copy of the raw data,
        // and the copy is part of the measured time. The raw data must fit in kBmpSize bytes.
        std::memcpy(buffer.data(), raw.data(), raw.size());
        routine(buffer.data(), static_cast<std::int32_t>(raw.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    if (!measureQuality)
        return; // white balance moves colours away from the truth on purpose
    addPsnr(state, routine);
}

void BM_PhotoDemosaic(benchmark::State& state)
{
    runPhoto(state, processeBayerNoWB, true);
}
BENCHMARK(BM_PhotoDemosaic)->Unit(benchmark::kMicrosecond);

void BM_PhotoDemosaicWhiteBalanced(benchmark::State& state)
{
    runPhoto(state, processeBayer, false);
}
BENCHMARK(BM_PhotoDemosaicWhiteBalanced)->Unit(benchmark::kMicrosecond);

// Video: raw data straight into the RGB32 display image.
void BM_FastDemosaicDisplay(benchmark::State& state)
{
    const Bytes& raw = timingPhoto().raw;
    QImage display;
    for (auto _ : state) {
        rawToDisplay(raw, kFormatBayerNoWB, display);
        benchmark::DoNotOptimize(display.constBits());
    }
    // The pointer and stride are taken anew after each conversion, since they belong to the image
    // as it is then; a pixel has 4 bytes here, not the 3 of the BMP.
    const auto convert = [&](const Photo& photo) {
        rawToDisplay(photo.raw, kFormatBayerNoWB, display);
        return PictureView{display.constBits(), display.bytesPerLine(), 4};
    };
    state.counters["PSNR"] = meanPsnr(convert, false);
    state.counters["PSNR_native"] = meanPsnr(convert, true);
}
BENCHMARK(BM_FastDemosaicDisplay)->Unit(benchmark::kMicrosecond);

// Each call returns true, so the && chain runs them all during static initialisation. The names
// must match the benchmark functions exactly, or the line prints as not measured.
const bool registered =
    registerGoal({"photo demosaic, ms per 752x480 frame, one core", millisecondsOf("BM_PhotoDemosaic"), kPhotoTimeGoal}) &&
    registerGoal({"photo demosaic with white balance, ms per frame", millisecondsOf("BM_PhotoDemosaicWhiteBalanced"),
                  kPhotoTimeGoal}) &&
    registerGoal({"photo demosaic PSNR in dB, mean over the photographs", counterOf("BM_PhotoDemosaic", "PSNR"),
                  kPhotoPsnrGoal}) &&
    registerGoal({"photo demosaic PSNR in dB, photographs not scaled up", counterOf("BM_PhotoDemosaic", "PSNR_native"),
                  kPhotoPsnrGoal});

} // namespace

} // namespace zerlok::bench
