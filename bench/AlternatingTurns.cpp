/*
 * Times two kinds of frame work against each other and reports both as benchmark counters.
 * measureInTurns keeps a Tally for each side, whose take runs one turn and adds to its totals; the
 * counters are worked out from those totals after the loop. decoding wraps a decode function as
 * work that can stand on either side.
 */
#include "AlternatingTurns.h"

#include <ctime>
#include <thread>

namespace zerlok::bench {

namespace {

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The wall and CPU time one side spent over its turns, and the frames it got in them.
struct Tally {
    double wallMs = 0;
    double cpuMs = 0;
    double frames = 0;

    // One turn of `work`; false when a frame failed.
    bool take(const FrameWork& work, int frames)
    {
        // Readying comes before both clocks are read, so its cost stays out of the totals.
        work.start();
        const double wall = bench::wallMs();
        const double cpu = processCpuMs();
        for (int i = 0; i < frames; ++i)
            if (!work.frame())
                return false;
        // The bench:: is needed because the member wallMs hides the function. A failed turn has
        // returned above and adds nothing.
        wallMs += bench::wallMs() - wall;
        cpuMs += processCpuMs() - cpu;
        this->frames += frames;
        return true;
    }
};

} // namespace

void measureInTurns(benchmark::State& state, int framesPerTurn, const FrameWork& ours, const FrameWork& anchor)
{
    Tally our;
    Tally their;
    for (auto _ : state) {
        if (!our.take(ours, framesPerTurn) || !their.take(anchor, framesPerTurn)) {
            state.SkipWithError("a frame failed");
            break;
        }
    }
    // Without one whole turn on each side the divisions below would have a zero divisor.
    if (our.frames == 0 || their.frames == 0)
        return;
    state.counters["fps"] = our.frames * 1e3 / our.wallMs;
    state.counters["cpu_ms"] = our.cpuMs / our.frames;
    state.counters["anchor_fps"] = their.frames * 1e3 / their.wallMs;
    state.counters["anchor_cpu_ms"] = their.cpuMs / their.frames;
}

FrameWork decoding(const std::vector<Bytes>& frames, std::size_t first, std::function<bool(const Bytes&)> decode,
                   std::chrono::milliseconds pause)
{
    FrameWork work;
    // Holds `frames` by reference, so the vector must outlive the work, and it must not be empty
    // because of the modulo. With 10 frames and `first` 5 it decodes 5 to 9, then 0.
    work.frame = [&frames, next = first, decode = std::move(decode), pause]() mutable {
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
        return decode(frames[next++ % frames.size()]);
    };
    return work;
}

} // namespace zerlok::bench
