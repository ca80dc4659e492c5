#include <benchmark/benchmark.h>

#include "AlternatingTurns.h"
#include "Comparisons.h"
#include "LeastDecode.h"
#include "SceneFrames.h"
#include "VideoSession.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {
namespace {

// The camera at 25 frames/s: every answer leaves 40 ms after the request that asked for it.
constexpr int kCameraIntervalMs = 40;
const QStringList kPaced{"--latency-ms", QString::number(kCameraIntervalMs)};

// Ten frames, 0.4 s: the session never waits the second after which the tool asks for a frame
// again.
constexpr int kFramesPerTurn = 10;

// CPU time of the whole tool (every thread of this process) per frame shown, with the simulator
// paced as a camera is: what video costs a laptop. The simulator serves the frames the anchor
// decodes (VideoSession.h). In turns with the anchor: the same frames decoded alone, one every
// 40 ms as the camera sends them. A decode after 40 ms asleep finds the caches and the TLB cold,
// as every decode in the tool does, and costs more than one in a back-to-back run; beside this
// anchor the ratio shows what the tool adds to decoding.
void runPaced(benchmark::State& state, const std::vector<Bytes>& frames, bool stretch, const FrameWork& anchor)
{
    VideoSession session(frames, stretch, kPaced);
    if (!session.start()) {
        state.SkipWithError("could not start or reach zerlok-camsim beside zerlok-bench");
        return;
    }
    measureInTurns(state, kFramesPerTurn, session.shownFrames(), anchor);
}

// 752 x 480 frames, which Image1 shows whole, beside decoding them whole into one display image.
void BM_PacedVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(752, 480);
    QImage display;
    runPaced(state, frames, false,
             decoding(
                 frames, halfway(frames), [&](const Bytes& frame) { return decodeJpeg(frame, display).ok; },
                 std::chrono::milliseconds(kCameraIntervalMs)));
}
BENCHMARK(BM_PacedVideo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// 1600 x 1200 frames beside the least decode of what Image1 shows of them; the argument is
// "Redimensionar".
void BM_PacedLargeVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(1600, 1200);
    const bool stretch = state.range(0) != 0;
    runPaced(state, frames, stretch,
             leastDecodesOfLargeVideo(stretch, halfway(frames), std::chrono::milliseconds(kCameraIntervalMs)));
}
BENCHMARK(BM_PacedLargeVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

constexpr const char* kSmall = "BM_PacedVideo/min_time:4.000/real_time";
constexpr const char* kLargeMiddle = "BM_PacedLargeVideo/0/min_time:4.000/real_time";
constexpr const char* kLargeReduced = "BM_PacedLargeVideo/1/min_time:4.000/real_time";

// A paced anchor beside the same decodes back to back, in the end-to-end run.
Comparison pacedAgainstBackToBack(std::string figure, const std::string& paced, const std::string& backToBack)
{
    return {std::move(figure), counterOf(paced, "anchor_cpu_ms"), counterOf(backToBack, "anchor_cpu_ms")};
}

const bool registered =
    registerComparison(inTurns("CPU ms per frame shown, 752x480 JPEG video at 25 frames/s (anchor: decode only, one "
                             "frame every 40 ms, in turns with it; goal <= 1.3x)",
                             kSmall, "cpu_ms")) &&
    registerComparison(inTurns("CPU ms per frame shown, 1600x1200 JPEG video at 25 frames/s, \"Redimensionar\" not "
                             "ticked (anchor: bare libjpeg-turbo decode of the middle part alone, cropped and "
                             "skipped, one frame every 40 ms, in turns with it; goal <= 1.3x)",
                             kLargeMiddle, "cpu_ms")) &&
    registerComparison(inTurns("CPU ms per frame shown, 1600x1200 JPEG video at 25 frames/s, \"Redimensionar\" "
                             "ticked (anchor: bare libjpeg-turbo decode at DCT scale 1/2, one frame every 40 ms, in "
                             "turns with it; goal <= 1.3x)",
                             kLargeReduced, "cpu_ms")) &&
    registerComparison(pacedAgainstBackToBack("CPU ms of a 752x480 decode alone, one frame every 40 ms (anchor: "
                                              "back to back)",
                                              kSmall, "BM_EndToEndVideo/min_time:3.000/real_time")) &&
    registerComparison(pacedAgainstBackToBack("CPU ms of the bare 1600x1200 middle-part decode, one frame every "
                                              "40 ms (anchor: back to back)",
                                              kLargeMiddle, "BM_EndToEndLargeVideo/0/min_time:3.000/real_time")) &&
    registerComparison(pacedAgainstBackToBack("CPU ms of the bare 1600x1200 decode at DCT scale 1/2, one frame "
                                              "every 40 ms (anchor: back to back)",
                                              kLargeReduced, "BM_EndToEndLargeVideo/1/min_time:3.000/real_time"));

} // namespace
} // namespace zerlok::bench
