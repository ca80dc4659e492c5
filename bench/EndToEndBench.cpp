#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "Comparisons.h"
#include "SceneFrames.h"
#include "VideoSession.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {
namespace {

const QStringList kLargeScene{"--size", "large"};

double framesPerSecond(std::int64_t frames, const QElapsedTimer& clock)
{
    return static_cast<double>(frames) * 1000.0 / static_cast<double>(std::max<qint64>(1, clock.elapsed()));
}

// Video frames per second from the simulator into Image1, over loopback, offscreen: request,
// transfer, parse, decode and display, one frame after the other as the tool chains them. The
// simulator runs in its own process, so its encoding does not count against the tool.
void runEndToEnd(benchmark::State& state, const QStringList& simulatorOptions, bool stretch)
{
    VideoSession session(simulatorOptions, stretch);
    if (!session.start()) {
        state.SkipWithError("could not start or reach zerlok-camsim beside zerlok-bench");
        return;
    }
    session.waitForFrame();
    QElapsedTimer clock;
    clock.start();
    std::int64_t frames = 0;
    for (auto _ : state) {
        session.waitForFrame();
        ++frames;
    }
    state.counters["fps"] = framesPerSecond(frames, clock);
}

void BM_EndToEndVideo(benchmark::State& state)
{
    runEndToEnd(state, {}, false);
}
BENCHMARK(BM_EndToEndVideo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// 1600 x 1200 frames; the argument is "Redimensionar" (0 the middle part, 1 the whole reduced).
void BM_EndToEndLargeVideo(benchmark::State& state)
{
    runEndToEnd(state, kLargeScene, state.range(0) != 0);
}
BENCHMARK(BM_EndToEndLargeVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The anchors: decoding the same frames whole, alone, into one display image.
void runDecodeOnly(benchmark::State& state, int width, int height)
{
    const std::vector<Bytes>& frames = sceneFrames(width, height);
    QImage display;
    QElapsedTimer clock;
    clock.start();
    std::int64_t decoded = 0;
    for (auto _ : state) {
        if (!decodeJpeg(frames[static_cast<std::size_t>(decoded) % frames.size()], display))
            state.SkipWithError("decode failed");
        ++decoded;
    }
    state.counters["fps"] = framesPerSecond(decoded, clock);
}

void BM_DecodeOnlyVideo(benchmark::State& state)
{
    runDecodeOnly(state, 752, 480);
}
BENCHMARK(BM_DecodeOnlyVideo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_DecodeOnlyLargeVideo(benchmark::State& state)
{
    runDecodeOnly(state, 1600, 1200);
}
BENCHMARK(BM_DecodeOnlyLargeVideo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

const bool registered =
    registerComparison({"end-to-end video into Image1 (frames/s, goal >= 0.8x)",
                        counterOf("BM_EndToEndVideo/min_time:3.000/real_time", "fps"),
                        counterOf("BM_DecodeOnlyVideo/min_time:1.000/real_time", "fps")}) &&
    registerComparison({"end-to-end 1600x1200 JPEG video into Image1, \"Redimensionar\" not ticked, frames/s "
                        "(anchor: full-size decode only; goal >= 3x)",
                        counterOf("BM_EndToEndLargeVideo/0/min_time:3.000/real_time", "fps"),
                        counterOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time", "fps")}) &&
    registerComparison({"end-to-end 1600x1200 JPEG video into Image1, \"Redimensionar\" ticked, frames/s "
                        "(anchor: full-size decode only; goal >= 3x)",
                        counterOf("BM_EndToEndLargeVideo/1/min_time:3.000/real_time", "fps"),
                        counterOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time", "fps")});

} // namespace
} // namespace zerlok::bench
