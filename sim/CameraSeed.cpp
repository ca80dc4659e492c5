/*
 * Turns a camera's seed into its settings, MAC and clock phase by calculation alone, so the same
 * seed gives the same camera on every run.
 */
#include "sim/CameraSeed.h"

#include "sim/Mix.h"

namespace zerlok::sim {
namespace {

// Numbers drawn one after another from a seed.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : state_(mix(seed)) {}

    // From `low` to `high`, both included.
    unsigned next(unsigned low, unsigned high)
    {
        state_ = mix(state_);
        return low + static_cast<unsigned>(state_ % (high - low + 1));
    }

private:
    std::uint64_t state_;
};

} // namespace

CameraSettings seededSettings(std::uint32_t seed)
{
    CameraSettings s;
    if (seed == 0)
        return s;
    // The draws below share one state, so adding or moving one changes what the later settings get
    // from the same seed.
    Draws draw(seed);
    s.delay = static_cast<std::uint16_t>(10 * draw.next(5, 50));
    s.desiredLevel = static_cast<std::uint8_t>(draw.next(20, 40));
    s.exposure[0].shutter[0] = static_cast<std::uint16_t>(10 * draw.next(10, 100));
    s.exposure[0].gain[0] = static_cast<std::uint8_t>(draw.next(8, 40));
    s.saturation = static_cast<std::uint8_t>(draw.next(96, 160));
    s.brightness = static_cast<std::uint8_t>(draw.next(96, 160));
    s.contrast = static_cast<std::uint8_t>(draw.next(96, 160));
    s.flash = static_cast<std::uint8_t>(draw.next(1, 7));
    return s;
}

Mac seededMac(std::uint32_t seed)
{
    // Seed 0 shares the MAC of seed 1. Seed 258 (0x000102) ends in 00:01:02, and bits above the
    // lowest 24 are dropped.
    const std::uint32_t n = seed == 0 ? 1 : seed;
    return {0x02, 0x5A, 0x4C, std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
}

std::chrono::milliseconds seededPhase(std::uint32_t seed)
{
    return std::chrono::milliseconds(seed == 0 ? 0 : Draws(seed).next(0, 119'999));
}

} // namespace zerlok::sim
