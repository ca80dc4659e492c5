#pragma once

#include <optional>
#include <vector>

#include "session/CameraState.h"

namespace zerlok {

class CameraSession;

// The frames that carry the settings of the panel and of the adjustments dialog, in the order a
// batch of settings goes out: the modes first, since a mode decides which of the camera's values a
// number sets (the shutter and gain values of the mode in use).
enum class SettingFrame {
    ShutterMode,
    GainMode,
    DayNightMode,
    AlternativeGainMode,
    Shutter,
    Gain,
    DesiredLevel,
    Delay,
    IoQuality,
    NetworkCount,
    IoCount,
    Flash,
    Trigger,
    Output,
    OutputActive,
    TestPattern,
    Hdr,
    AutoIris,
    Rotation,
    IoFormat,
    Weights,
    Colour,
    WhiteBalance,
    Gamma,
    Edge,
    Shadow,
    ForcedColour,
    AlternativeGain,
    AlternativeGamma,
    AlternativeWhiteBalance,
};

// The values one frame carries, as the camera reports them: a mode or selection as its number
// (flash, trigger and output counted from 1, the I/O format as its format code), a switch as 0 or
// 1, colour gains red, green, blue, the alternative settings their mode first.
using SettingValues = std::vector<int>;

// How many values the frame carries (16 weights, 3 colour values, 1 for most).
int frameSize(SettingFrame frame);

// The camera's current values of the frame, from its last replies; none until they have come.
// The shutter and gain values are those of the mode (and day/night position) in use.
std::optional<SettingValues> frameValues(SettingFrame frame, const CameraState& state);

// The setting whose acknowledgement confirms the frame; none for the frames the camera does not
// acknowledge (modes, selections, some switches), which only a later status reply confirms.
std::optional<Setting> frameAcknowledgement(SettingFrame frame);

// The status reply that shows the frame's values.
Field frameStatusField(SettingFrame frame);

// Sends the frame through the session's command for it, the bytes the window sends for the same
// change. False when nothing went out: the link is down, or the session has no frame for the
// value (a shutter value while the mode in use is not known).
bool sendFrame(CameraSession& session, SettingFrame frame, const SettingValues& values);

} // namespace zerlok
