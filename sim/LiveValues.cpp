/*
 * Computes simulated readings from the settings and the elapsed time, with no stored state.
 * liveValues derives the two inputs first, then the day or night position, which may depend on
 * them, and then the shutter and gain, which may depend on the position. Sine waves of different
 * periods supply the drift.
 */
#include "sim/LiveValues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zerlok::sim {
namespace {

using std::chrono::milliseconds;

// A slow wave between -1 and 1 with the given period.
double wave(milliseconds elapsed, double periodSeconds, double phase = 0)
{
    const double t = static_cast<double>(elapsed.count()) / 1000.0;
    return std::sin(2 * std::numbers::pi * t / periodSeconds + phase);
}

template <typename T>
T clampTo(double value, double high)
{
    // The limit applies before the rounding and the cast, so `high` must fit in T.
    return static_cast<T>(std::lround(std::clamp(value, 0.0, high)));
}

bool dayPosition(const CameraSettings& s, milliseconds elapsed, std::uint8_t inputs)
{
    switch (s.dayNightMode) {
    case 1:
        return true;
    case 2:
        return false;
    case 3:
        // Input 2 switched on means night.
        return (inputs & 0x02) == 0;
    default:
        // 100 s is past the first 90, so night; 130 s wraps to 10 s, so day.
        return elapsed.count() % 120'000 < 90'000;
    }
}

std::uint16_t currentShutter(const Exposure& e, milliseconds elapsed, bool day)
{
    switch (e.shutterMode) {
    case 0:
        return e.shutter[0];
    case 2:
        return e.shutter[day ? 0 : 1];
    default: // automatic: somewhere below the maximum
        // Swings between 0.3 and 0.9 of the second shutter value: 1000 gives 300 to 900.
        return clampTo<std::uint16_t>(e.shutter[1] * (0.6 + 0.3 * wave(elapsed, 23)), 2047);
    }
}

std::uint8_t currentGain(const Exposure& e, milliseconds elapsed, bool day)
{
    if (e.gainMode == 0)
        return e.gain[0];
    // With 40 as the second gain value, the result runs from 6 to 18 by day and from 26 to 38 at
    // night.
    const double share = day ? 0.3 : 0.8;
    return clampTo<std::uint8_t>(e.gain[1] * (share + 0.15 * wave(elapsed, 17, 1.0)), 72);
}

Rgb whiteBalanceInUse(const CameraSettings& s, milliseconds elapsed)
{
    // Three zeros select automatic white balance.
    if (s.whiteBalance != Rgb{0, 0, 0})
        return s.whiteBalance;
    // Automatic: the gains that undo the sensor's cast, give or take a little.
    const double d = 4 * wave(elapsed, 31, 2.0);
    // Red and blue drift in opposite directions: red at 150 goes with blue at 178.
    return {clampTo<std::uint8_t>(146 + d, 255), clampTo<std::uint8_t>(100, 255), clampTo<std::uint8_t>(182 - d, 255)};
}

} // namespace

LiveValues liveValues(const CameraSettings& s, milliseconds elapsed)
{
    LiveValues live;
    // At 50 s, 50000 / 7000 = 7 is odd, so input 1 is off, and 50000 / 45000 = 1 turns input 2 on:
    // inputs is 0x02.
    const bool input1 = (elapsed.count() / 7000) % 2 == 0;
    const bool input2 = (elapsed.count() / 45000) % 2 == 1;
    live.inputs = static_cast<std::uint8_t>((input1 ? 0x01 : 0) | (input2 ? 0x02 : 0));
    live.day = dayPosition(s, elapsed, live.inputs);
    live.indicator = (elapsed.count() / 3000) % 2 == 0 ? 0x80 : 0x00;
    live.currentLevel = clampTo<std::uint8_t>(s.desiredLevel + 2 * wave(elapsed, 11), 62);
    live.currentShutter = currentShutter(s.activeExposure(), elapsed, live.day);
    live.currentGain = currentGain(s.activeExposure(), elapsed, live.day);
    live.whiteBalanceInUse = whiteBalanceInUse(s, elapsed);
    return live;
}

} // namespace zerlok::sim
