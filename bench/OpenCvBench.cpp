/*
 * Times OpenCV's Bayer conversions on a single photograph, then scores the picture quality of the
 * same conversions over the whole photo set, to serve as anchors for the demosaic benchmarks. Each
 * benchmark hands a conversion code and its output pixel size to one shared runner, which
 * publishes the time and two PSNR counters. The comparisons at the end refer to benchmarks and
 * counters by their text names, so both must be renamed together.
 */
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "Comparisons.h"
#include "PhotoSet.h"
#include "imaging/BayerLayout.h"

namespace zerlok::bench {

namespace {

// OpenCV names Bayer patterns by the second row's colours: its "BG" is our RGGB.
void runOpenCv(benchmark::State& state, int code, int bytesPerPixel)
{
    cv::setNumThreads(1); // the same single core as ours
    // Copied because cv::Mat takes a non-const pointer. The Mat only borrows these bytes, so `raw`
    // has to outlive `mosaic`.
    Bytes raw = timingPhoto().raw;
    const cv::Mat mosaic(bayer::kHeight, bayer::kWidth, CV_8UC1, raw.data());
    cv::Mat colour;
    for (auto _ : state) {
        cv::cvtColor(mosaic, colour, code);
        benchmark::DoNotOptimize(colour.data);
    }
    const auto convert = [&](const Photo& photo) {
        Bytes copy = photo.raw;
        cv::cvtColor(cv::Mat(bayer::kHeight, bayer::kWidth, CV_8UC1, copy.data()), colour, code);
        // The view points into `colour`, which the next call writes over. That works because
        // meanPsnr scores each picture before it converts the next.
        return PictureView{colour.data, static_cast<std::ptrdiff_t>(colour.step), bytesPerPixel};
    };
    state.counters["PSNR"] = meanPsnr(convert, false);
    state.counters["PSNR_native"] = meanPsnr(convert, true);
}

void BM_OpenCvBilinearBgra(benchmark::State& state)
{
    runOpenCv(state, cv::COLOR_BayerBG2BGRA, 4);
}
BENCHMARK(BM_OpenCvBilinearBgra)->Unit(benchmark::kMicrosecond);

void BM_OpenCvBilinearBgr(benchmark::State& state)
{
    runOpenCv(state, cv::COLOR_BayerBG2BGR, 3);
}
BENCHMARK(BM_OpenCvBilinearBgr)->Unit(benchmark::kMicrosecond);

void BM_OpenCvEdgeAware(benchmark::State& state)
{
    runOpenCv(state, cv::COLOR_BayerBG2BGR_EA, 3);
}
BENCHMARK(BM_OpenCvEdgeAware)->Unit(benchmark::kMicrosecond);

// The && chain runs in order and stops at the first registration that returns false.
const bool registered =
    registerComparison({"fast demosaic into the display image, ms (anchor: OpenCV bilinear to BGRA; goal <= 1.0x)",
                        millisecondsOf("BM_FastDemosaicDisplay"), millisecondsOf("BM_OpenCvBilinearBgra")}) &&
    registerComparison({"fast demosaic into the display image, ms (anchor: OpenCV bilinear to BGR)",
                        millisecondsOf("BM_FastDemosaicDisplay"), millisecondsOf("BM_OpenCvBilinearBgr")}) &&
    registerComparison({"fast demosaic PSNR in dB (anchor: OpenCV bilinear; goal >= 1.0x)",
                        counterOf("BM_FastDemosaicDisplay", "PSNR"), counterOf("BM_OpenCvBilinearBgra", "PSNR")}) &&
    registerComparison({"fast demosaic PSNR in dB, photographs not scaled up (anchor: OpenCV bilinear)",
                        counterOf("BM_FastDemosaicDisplay", "PSNR_native"),
                        counterOf("BM_OpenCvBilinearBgra", "PSNR_native")}) &&
    registerComparison({"photo demosaic PSNR in dB (anchor: OpenCV edge-aware)", counterOf("BM_PhotoDemosaic", "PSNR"),
                        counterOf("BM_OpenCvEdgeAware", "PSNR")}) &&
    registerComparison({"photo demosaic, ms (anchor: OpenCV edge-aware)", millisecondsOf("BM_PhotoDemosaic"),
                        millisecondsOf("BM_OpenCvEdgeAware")});

} // namespace

} // namespace zerlok::bench
