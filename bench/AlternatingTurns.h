#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "protocol/Frame.h"

namespace zerlok::bench {

// One way of getting frames shown or decoded: `start` readies it for a turn and is not measured
// (a video session takes in the frame that arrived while the other side had its turn); `frame`
// gets one frame and returns false when that failed.
struct FrameWork {
    std::function<void()> start = [] {};
    std::function<bool()> frame;
};

// Measures `ours` and its anchor in alternating turns of `framesPerTurn` frames, a turn of each
// every iteration: on a machine shared with other work both then see the same load, where two
// benchmarks run one after the other would each see another. Sets the counters "fps" and
// "cpu_ms" (frames per second of wall time, CPU ms of this whole process per frame) of ours and
// "anchor_fps" and "anchor_cpu_ms" of the anchor.
void measureInTurns(benchmark::State& state, int framesPerTurn, const FrameWork& ours, const FrameWork& anchor);

// Work that decodes `frames` in turn, from the one at `first` on, after `pause` asleep before each
// (none: back to back).
FrameWork decoding(const std::vector<Bytes>& frames, std::size_t first, std::function<bool(const Bytes&)> decode,
                   std::chrono::milliseconds pause = std::chrono::milliseconds(0));

// Where an anchor starts in the frames its figure starts at the first of: half the frames apart,
// neither finds in the cache the frame the other has just read.
inline std::size_t halfway(const std::vector<Bytes>& frames)
{
    return frames.size() / 2;
}

} // namespace zerlok::bench
