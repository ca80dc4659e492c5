#include <benchmark/benchmark.h>

#include "Comparisons.h"
#include "PhotoSet.h"
#include "SceneFrames.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {
namespace {

constexpr double kPsnrGoalDb = 35;

// Mean PSNR of the reduced decode of the 1600 x 1200 frames against their full decode smoothly
// scaled to the same size.
double reducedPsnr(const std::vector<Bytes>& frames)
{
    double sum = 0;
    for (const Bytes& frame : frames) {
        QImage reduced;
        QImage whole;
        decodeJpegForDisplay(frame, true, reduced);
        decodeJpeg(frame, whole);
        const QImage reference = whole.scaled(reduced.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        sum += psnr(reference, reduced.constBits(), reduced.bytesPerLine(), 4);
    }
    return sum / static_cast<double>(frames.size());
}

// The video decode alone, 1600 x 1200 frames into the 800 x 600 Image1 shows; the argument is
// "Redimensionar".
void BM_DisplayDecodeLargeVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(1600, 1200);
    const bool stretch = state.range(0) != 0;
    QImage display;
    std::size_t next = 0;
    for (auto _ : state) {
        if (!decodeJpegForDisplay(frames[next++ % frames.size()], stretch, display))
            state.SkipWithError("decode failed");
    }
    if (stretch)
        state.counters["PSNR"] = reducedPsnr(frames);
}
BENCHMARK(BM_DisplayDecodeLargeVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const bool registered =
    registerComparison({"decode of a 1600x1200 video frame as Image1 shows it, \"Redimensionar\" not ticked, ms "
                        "(anchor: full-size decode only)",
                        millisecondsOf("BM_DisplayDecodeLargeVideo/0"),
                        millisecondsOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time")}) &&
    registerComparison({"decode of a 1600x1200 video frame as Image1 shows it, \"Redimensionar\" ticked, ms "
                        "(anchor: full-size decode only)",
                        millisecondsOf("BM_DisplayDecodeLargeVideo/1"),
                        millisecondsOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time")}) &&
    registerComparison({"reduced 1600x1200 video frames, PSNR in dB against the full decode smoothly reduced "
                        "(anchor: goal 35 dB)",
                        counterOf("BM_DisplayDecodeLargeVideo/1", "PSNR"), constant(kPsnrGoalDb)});

} // namespace
} // namespace zerlok::bench
