#include <benchmark/benchmark.h>

#include "AlternatingTurns.h"
#include "Comparisons.h"
#include "LeastDecode.h"
#include "SceneFrames.h"
#include "VideoSession.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {
namespace {

// Frames of a turn: long enough that taking in the frame that arrived meanwhile, outside the
// measure, costs little; short enough that the session never waits the second after which the tool
// asks for a frame again.
constexpr int kFramesPerTurn = 20;

// Video frames per second from the simulator into Image1, over loopback, offscreen: request,
// transfer, parse, decode and display, one frame after the other as the tool chains them, in
// turns with `anchor`. The simulator serves the frames the anchor decodes (VideoSession.h).
void runEndToEnd(benchmark::State& state, const std::vector<Bytes>& frames, bool stretch, const FrameWork& anchor)
{
    VideoSession session(frames, stretch);
    if (!session.start()) {
        state.SkipWithError("could not start or reach zerlok-camsim beside zerlok-bench");
        return;
    }
    measureInTurns(state, kFramesPerTurn, session.shownFrames(), anchor);
}

// 752 x 480 frames, which Image1 shows whole; the anchor decodes the same frames whole, alone, into
// one display image.
void BM_EndToEndVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(752, 480);
    QImage display;
    runEndToEnd(state, frames, false,
                decoding(frames, halfway(frames), [&](const Bytes& frame) { return decodeJpeg(frame, display).ok; }));
}
BENCHMARK(BM_EndToEndVideo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// 1600 x 1200 frames beside the least decode of what Image1 shows of them; the argument is
// "Redimensionar" (0 the middle part, 1 the whole reduced).
void BM_EndToEndLargeVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(1600, 1200);
    const bool stretch = state.range(0) != 0;
    runEndToEnd(state, frames, stretch, leastDecodesOfLargeVideo(stretch, halfway(frames)));
}
BENCHMARK(BM_EndToEndLargeVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Each run's figures: frames per second, the goal; and the CPU the tool spends per frame, which
// tells its own work from the time it waits for the simulator's process on a busy machine.
struct Run {
    const char* video;
    const char* anchor;
    const char* name;
};

const Run kRuns[] = {
    {"752x480 JPEG video", "decode only", "BM_EndToEndVideo/min_time:3.000/real_time"},
    {"1600x1200 JPEG video, \"Redimensionar\" not ticked",
     "bare libjpeg-turbo decode of the middle part alone, cropped and skipped",
     "BM_EndToEndLargeVideo/0/min_time:3.000/real_time"},
    {"1600x1200 JPEG video, \"Redimensionar\" ticked", "bare libjpeg-turbo decode at DCT scale 1/2",
     "BM_EndToEndLargeVideo/1/min_time:3.000/real_time"},
};

const bool registered = [] {
    for (const Run& run : kRuns) {
        const std::string video = run.video;
        const std::string anchor = run.anchor;
        registerComparison(inTurns("end-to-end video into Image1, " + video + ", frames/s (anchor: " + anchor +
                                       ", in turns with it; goal >= 0.8x)",
                                   run.name, "fps"));
        registerComparison(inTurns("CPU ms of the tool per frame shown end to end, " + video + " (anchor: " + anchor +
                                       ", in turns with it)",
                                   run.name, "cpu_ms"));
    }
    return true;
}();

} // namespace
} // namespace zerlok::bench
