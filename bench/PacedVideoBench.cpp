#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "Comparisons.h"
#include "SceneFrames.h"
#include "VideoSession.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {
namespace {

// The camera at 25 frames/s: every answer leaves 40 ms after the request that asked for it.
constexpr int kCameraIntervalMs = 40;
const QStringList kPaced{"--latency-ms", QString::number(kCameraIntervalMs)};

// CPU time of the whole tool (every thread of this process) per frame shown, with the simulator
// paced as a camera is: what video costs a laptop. Arguments: large scene (1600 x 1200) or not,
// "Redimensionar".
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

// The anchors: the same frames decoded whole and alone, one every 40 ms as the camera sends them.
// A decode after 40 ms asleep finds the caches and the TLB cold, as every decode in the tool does,
// and costs more than one in a back-to-back run; beside this anchor the ratio shows what the tool
// adds to decoding. Argument: large scene (1600 x 1200) or not.
void BM_PacedDecodeOnly(benchmark::State& state)
{
    const std::vector<Bytes>& frames = state.range(0) != 0 ? sceneFrames(1600, 1200) : sceneFrames(752, 480);
    QImage display;
    std::size_t next = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kCameraIntervalMs));
        if (!decodeJpeg(frames[next++ % frames.size()], display))
            state.SkipWithError("decode failed");
    }
}
BENCHMARK(BM_PacedDecodeOnly)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(4.0);

// The run names of the benchmarks above, by their arguments.
std::function<std::optional<double>()> pacedVideo(const std::string& arguments)
{
    return millisecondsOf("BM_PacedVideo/" + arguments + "/min_time:4.000/process_time/real_time");
}

std::function<std::optional<double>()> pacedDecode(const std::string& large)
{
    return millisecondsOf("BM_PacedDecodeOnly/" + large + "/min_time:4.000/process_time/real_time");
}

const bool registered =
    registerComparison({"CPU ms per frame shown, 752x480 JPEG video at 25 frames/s (anchor: decode only, one frame every "
                        "40 ms; goal <= 1.3x)",
                        pacedVideo("0/0"), pacedDecode("0")}) &&
    registerComparison({"CPU ms per frame shown, 1600x1200 JPEG video at 25 frames/s, \"Redimensionar\" not ticked "
                        "(anchor: full-size decode only, one frame every 40 ms; goal <= 0.4x)",
                        pacedVideo("1/0"), pacedDecode("1")}) &&
    registerComparison({"CPU ms per frame shown, 1600x1200 JPEG video at 25 frames/s, \"Redimensionar\" ticked "
                        "(anchor: full-size decode only, one frame every 40 ms; goal <= 0.4x)",
                        pacedVideo("1/1"), pacedDecode("1")}) &&
    registerComparison({"CPU ms of a 752x480 decode alone, one frame every 40 ms (anchor: back to back)",
                        pacedDecode("0"), millisecondsOf("BM_DecodeOnlyVideo/min_time:1.000/real_time")}) &&
    registerComparison({"CPU ms of a 1600x1200 full-size decode alone, one frame every 40 ms (anchor: back to back)",
                        pacedDecode("1"), millisecondsOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time")});

} // namespace
} // namespace zerlok::bench
