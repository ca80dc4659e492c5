/*
 * Translates between the numbered values of a setting frame and the camera session, in both
 * directions. Reading goes through frameValues, which picks the values out of the last known
 * CameraState and yields none while the reply that holds them is absent. Writing goes through
 * sendFrame, which handles the frames of several values itself and hands the rest to sendNumber,
 * which in turn passes modes, selections and switches to sendSelection. Both directions keep to
 * the sizes of frameSize. Range checks are the caller's task, since nothing here refuses a value
 * for its size.
 */
#include "session/SettingFrames.h"

#include <algorithm>

#include "protocol/Commands.h"
#include "session/CameraSession.h"

namespace zerlok {
namespace {

using F = SettingFrame;

// Turns one optional reply value into a frame of one value; a bool becomes 0 or 1 through the
// cast.
template <typename T>
std::optional<SettingValues> one(const std::optional<T>& value)
{
    if (!value)
        return std::nullopt;
    // The braces make a vector holding this number. Round brackets would make a vector of that
    // many zeros.
    return SettingValues{static_cast<int>(*value)};
}

SettingValues gainsOf(const ColourGains& g)
{
    return {g.red, g.green, g.blue};
}

// Needs three values from `first` on and does not check for them. The casts keep the low eight
// bits, so 256 would become 0; values must be within 0-255 before they come here.
ColourGains gainsAt(const SettingValues& v, std::size_t first)
{
    return {std::uint8_t(v[first]), std::uint8_t(v[first + 1]), std::uint8_t(v[first + 2])};
}

// None has two meanings here: no acquisition status has come, or the frame belongs to another
// reply. frameValues relies on the second to go on to the next helper.
std::optional<SettingValues> acquisitionValues(SettingFrame frame, const CameraState& state)
{
    if (!state.acquisition)
        return std::nullopt;
    const AcquisitionStatus& a = *state.acquisition;
    switch (frame) {
    case F::ShutterMode: return SettingValues{a.shutterMode};
    case F::GainMode: return SettingValues{a.gainMode};
    case F::AlternativeGainMode: return SettingValues{a.alternativeGainMode};
    case F::Shutter: {
        // The camera reports two shutter values, and the command that would set the shutter now
        // tells which one is in use. While that command cannot be determined, neither value is
        // given, rather than perhaps the wrong one.
        const auto code = state.shutterCommand();
        if (!code)
            return std::nullopt;
        return SettingValues{*code == command::ShutterFirst ? a.shutterFirst : a.shutterSecond};
    }
    // Unlike the shutter, this has no unknown case: a command other than GainFirst selects the
    // second gain.
    case F::Gain: return SettingValues{state.gainCommand() == command::GainFirst ? a.gainFirst : a.gainSecond};
    case F::DesiredLevel: return SettingValues{a.desiredLevel};
    case F::IoQuality: return SettingValues{a.ioQuality};
    case F::TestPattern: return SettingValues{a.testPattern};
    case F::Hdr: return SettingValues{a.hdr};
    case F::IoFormat: return SettingValues{a.ioFormat};
    case F::AlternativeGain: return SettingValues{a.alternativeGain};
    default: return std::nullopt;
    }
}

std::optional<SettingValues> generalValues(SettingFrame frame, const CameraState& state)
{
    if (!state.general)
        return std::nullopt;
    const GeneralStatus& g = *state.general;
    switch (frame) {
    case F::Delay: return SettingValues{g.delay};
    case F::Flash: return SettingValues{g.flash};
    case F::Trigger: return SettingValues{g.trigger};
    case F::Output: return SettingValues{g.output};
    case F::OutputActive: return SettingValues{g.outputActive};
    default: return std::nullopt;
    }
}

std::optional<SettingValues> adjustmentValues(SettingFrame frame, const CameraState& state)
{
    switch (frame) {
    case F::Colour:
        if (!state.colour)
            return std::nullopt;
        return SettingValues{state.colour->saturation, state.colour->brightness, state.colour->contrast};
    case F::WhiteBalance:
        if (!state.whiteBalance)
            return std::nullopt;
        return gainsOf(*state.whiteBalance);
    case F::Gamma: return one(state.gamma);
    case F::Edge: return one(state.edge);
    case F::Shadow: return one(state.shadow);
    case F::ForcedColour: return one(state.forcedColour);
    case F::AlternativeGamma:
        if (!state.alternativeGamma)
            return std::nullopt;
        return SettingValues{state.alternativeGamma->mode, state.alternativeGamma->value};
    case F::AlternativeWhiteBalance: {
        if (!state.alternativeWhiteBalance)
            return std::nullopt;
        // The mode goes first and the gains after it, the layout sendFrame reads back with v[0]
        // and gainsAt(v, 1): mode 1 with gains 10, 20, 30 gives {1, 10, 20, 30}.
        SettingValues v{state.alternativeWhiteBalance->mode};
        const SettingValues gains = gainsOf(state.alternativeWhiteBalance->gains);
        v.insert(v.end(), gains.begin(), gains.end());
        return v;
    }
    default: return std::nullopt;
    }
}

// The I/O format's item in the list the camera's firmware offers: BMP24 (code 6) is the third.
int ioFormatItem(const CameraSession& session, int code)
{
    // The session takes the item's position, not the format code. On a model other than Classic,
    // code 6 becomes item 2, while 0 and 1 are the same in both countings.
    return code == 6 && session.state().model() != CameraModel::Classic ? 2 : code;
}

bool sendSelection(CameraSession& session, SettingFrame frame, int v)
{
    switch (frame) {
    case F::ShutterMode: session.setShutterMode(v); break;
    case F::GainMode: session.setGainMode(v); break;
    case F::DayNightMode: session.setDayNightMode(v); break;
    case F::AlternativeGainMode: session.setAlternativeGainMode(v); break;
    // Flash, trigger and output count from 1 in a frame but from 0 in the session's setters, so a
    // flash value of 2 is sent as setFlash(1).
    case F::Flash: session.setFlash(v - 1); break;
    case F::Trigger: session.setTrigger(v - 1); break;
    case F::Output: session.setOutput(v - 1); break;
    case F::OutputActive: session.setOutputActive(v != 0); break;
    case F::TestPattern: session.setTestPattern(v); break;
    case F::Hdr: session.setHdr(v != 0); break;
    case F::AutoIris: session.setAutoIris(v != 0); break;
    case F::Rotation: session.setRotation(v != 0); break;
    case F::IoFormat: session.setIoFormat(ioFormatItem(session, v)); break;
    case F::ForcedColour: session.setForcedColour(v != 0); break;
    default: return false;
    }
    // The setters above give no result that is used here, so the state of the link after the call
    // stands for success.
    return session.isConnected();
}

bool sendNumber(CameraSession& session, SettingFrame frame, unsigned v)
{
    switch (frame) {
    case F::Shutter: return session.setShutter(v);
    case F::Gain: return session.setGain(v);
    case F::DesiredLevel: return session.setDesiredLevel(v);
    case F::Delay: return session.setDelay(v);
    case F::IoQuality: return session.setIoQuality(v);
    case F::NetworkCount: return session.setNetworkCount(v);
    case F::IoCount: return session.setIoCount(v);
    case F::Gamma: return session.setGamma(v);
    case F::Edge: return session.setEdge(v);
    case F::Shadow: return session.setShadow(v);
    case F::AlternativeGain: return session.setAlternativeGain(v);
    // Frames not listed above are selections or switches; the cast undoes the one made in
    // sendFrame.
    default: return sendSelection(session, frame, static_cast<int>(v));
    }
}

} // namespace

// These sizes must agree with what frameValues builds, with the indexes sendFrame reads and with
// the keys in SettingKeys.cpp, whose `first` and `count` divide the frame among them.
int frameSize(SettingFrame frame)
{
    switch (frame) {
    case F::Weights: return 16;
    case F::Colour:
    case F::WhiteBalance: return 3;
    case F::AlternativeGamma: return 2;
    case F::AlternativeWhiteBalance: return 4;
    default: return 1;
    }
}

std::optional<SettingValues> frameValues(SettingFrame frame, const CameraState& state)
{
    switch (frame) {
    case F::DayNightMode: return one(state.dayNightMode);
    // The count is a plain number inside the reply, so it is wrapped in an optional for one() to
    // convert.
    case F::NetworkCount: return state.imageCounts ? one(std::optional(state.imageCounts->network)) : std::nullopt;
    case F::IoCount: return state.imageCounts ? one(std::optional(state.imageCounts->io)) : std::nullopt;
    case F::AutoIris: return one(state.autoIris);
    case F::Rotation: return one(state.rotation);
    case F::Weights:
        if (!state.weights)
            return std::nullopt;
        return SettingValues(state.weights->begin(), state.weights->end());
    default: break;
    }
    // The helpers can be tried in turn because each gives none for a frame it does not list. A
    // frame whose reply is absent therefore falls through all three and ends as none.
    if (auto v = acquisitionValues(frame, state))
        return v;
    if (auto v = generalValues(frame, state))
        return v;
    return adjustmentValues(frame, state);
}

std::optional<Setting> frameAcknowledgement(SettingFrame frame)
{
    switch (frame) {
    case F::Shutter: return Setting::Shutter;
    case F::Gain: return Setting::Gain;
    case F::DesiredLevel: return Setting::DesiredLevel;
    case F::Delay: return Setting::Delay;
    case F::IoQuality: return Setting::IoQuality;
    case F::OutputActive: return Setting::OutputActive;
    case F::Hdr: return Setting::Hdr;
    case F::Colour: return Setting::Colour;
    case F::WhiteBalance: return Setting::WhiteBalance;
    case F::Gamma: return Setting::Gamma;
    case F::Edge: return Setting::Edge;
    case F::Shadow: return Setting::Shadow;
    case F::AlternativeGain: return Setting::AlternativeGain;
    case F::AlternativeGamma: return Setting::AlternativeGamma;
    case F::AlternativeWhiteBalance: return Setting::AlternativeWhiteBalance;
    // Besides the modes and selections, the image counts, weights, auto-iris, rotation and forced
    // colour end here. To confirm those, wait for the reply named by frameStatusField.
    default: return std::nullopt;
    }
}

Field frameStatusField(SettingFrame frame)
{
    switch (frame) {
    case F::DayNightMode: return Field::DayNightMode;
    case F::NetworkCount:
    case F::IoCount: return Field::ImageCounts;
    case F::Delay:
    case F::Flash:
    case F::Trigger:
    case F::Output:
    case F::OutputActive: return Field::GeneralStatus;
    case F::AutoIris: return Field::AutoIris;
    case F::Rotation: return Field::Rotation;
    case F::Weights: return Field::RegionWeights;
    case F::Colour: return Field::Colour;
    case F::WhiteBalance: return Field::WhiteBalance;
    case F::Gamma: return Field::Gamma;
    case F::Edge: return Field::Edge;
    case F::Shadow: return Field::Shadow;
    case F::ForcedColour: return Field::ForcedColour;
    case F::AlternativeGamma: return Field::AlternativeGamma;
    case F::AlternativeWhiteBalance: return Field::AlternativeWhiteBalance;
    // Stands for the frames that acquisitionValues reads. A new frame shown by another reply needs
    // its own case above, or its confirmation would be looked for in the wrong reply.
    default: return Field::AcquisitionStatus;
    }
}

// `v` must hold frameSize(frame) values, as the indexes below are not checked; frameRangeRefusal
// tests both the size and the ranges.
bool sendFrame(CameraSession& session, SettingFrame frame, const SettingValues& v)
{
    switch (frame) {
    case F::Weights: {
        RegionWeights weights{};
        // Writes one weight for each value in `v`, so more values than the array holds would run
        // past its end.
        std::transform(v.begin(), v.end(), weights.begin(), [](int w) { return static_cast<std::uint8_t>(w); });
        session.sendWeights(weights);
        return session.isConnected();
    }
    case F::Colour:
        return session.setColour({std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2])});
    case F::WhiteBalance: return session.setWhiteBalance(gainsAt(v, 0));
    case F::AlternativeGamma: return session.setAlternativeGamma(v[0], static_cast<unsigned>(v[1]));
    case F::AlternativeWhiteBalance: return session.setAlternativeWhiteBalance(v[0], gainsAt(v, 1));
    default: return sendNumber(session, frame, static_cast<unsigned>(v[0]));
    }
}

} // namespace zerlok
