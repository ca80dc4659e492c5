#include <benchmark/benchmark.h>

#include "Comparisons.h"
#include "VideoSession.h"

namespace zerlok::bench {
namespace {

// The camera at 25 frames/s: every answer leaves 40 ms after the request that asked for it.
const QStringList kPaced{"--latency-ms", "40"};

// CPU time of the whole tool (every thread of this process) per frame shown, with the simulator
// paced as a camera is: what video costs a laptop, beside the CPU time of decoding the same
// frames whole. Arguments: large scene (1600 x 1200) or not, "Redimensionar".
void BM_PacedVideo(benchmark::State& state)
{
    const bool large = state.range(0) != 0;
    VideoSession session(large ? kPaced + QStringList{"--size", "large"} : kPaced, state.range(1) != 0);
    if (!session.start()) {
        state.SkipWithError("could not start or reach zerlok-camsim beside zerlok-bench");
        return;
    }
    session.waitForFrame();
    for (auto _ : state)
        session.waitForFrame();
}
BENCHMARK(BM_PacedVideo)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(4.0);

const bool registered =
    registerComparison({"CPU ms per frame shown, 752x480 JPEG video at 25 frames/s (anchor: decode only; goal <= 1.3x)",
                        millisecondsOf("BM_PacedVideo/0/0/min_time:4.000/process_time/real_time"),
                        millisecondsOf("BM_DecodeOnlyVideo/min_time:1.000/real_time")}) &&
    registerComparison({"CPU ms per frame shown, 1600x1200 JPEG video at 25 frames/s, \"Redimensionar\" not ticked "
                        "(anchor: full-size decode only; goal <= 0.4x)",
                        millisecondsOf("BM_PacedVideo/1/0/min_time:4.000/process_time/real_time"),
                        millisecondsOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time")}) &&
    registerComparison({"CPU ms per frame shown, 1600x1200 JPEG video at 25 frames/s, \"Redimensionar\" ticked "
                        "(anchor: full-size decode only; goal <= 0.4x)",
                        millisecondsOf("BM_PacedVideo/1/1/min_time:4.000/process_time/real_time"),
                        millisecondsOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time")});

} // namespace
} // namespace zerlok::bench
