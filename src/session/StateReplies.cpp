/*
 * Applies one camera reply, given as its code and payload, to the session's state and reports in a
 * ReplyOutcome what came of it. Text messages and the factory defaults answer are handled first;
 * other codes go through the status table, then the adjustment table, and what neither knows ends
 * as an acknowledgement. A table says "not mine" with an empty optional, and the first one that
 * knows the code ends the search. Payload bytes are read by position, so the caller must pass the
 * complete payload of the code, at least one byte.
 */
#include "session/StateReplies.h"

#include <algorithm>

#include "protocol/ReplyTable.h"
#include "session/ImageRequestSettings.h"

namespace zerlok {
namespace {

// The acknowledgement codes and the setting each confirms; 0x4C (rotation) and 0x63 (forced
// colour) confirm settings that carry no pending mark.
std::optional<Setting> acknowledgedSetting(std::uint8_t code)
{
    // Shutter and gain have two codes each, and either one of a pair confirms the same setting.
    switch (code) {
    case reply::OutputAck: return Setting::OutputActive;
    case reply::DelayAck: return Setting::Delay;
    case reply::HdrAck: return Setting::Hdr;
    case reply::ShutterAck1:
    case reply::ShutterAck2: return Setting::Shutter;
    case reply::GainAck1:
    case reply::GainAck2: return Setting::Gain;
    case reply::LevelAck: return Setting::DesiredLevel;
    case reply::IoQualityAck: return Setting::IoQuality;
    case reply::AltGainAck: return Setting::AlternativeGain;
    case reply::ColourAck: return Setting::Colour;
    case reply::WhiteBalanceAck: return Setting::WhiteBalance;
    case reply::GammaAck: return Setting::Gamma;
    case reply::EdgeAck: return Setting::Edge;
    case reply::ShadowAck: return Setting::Shadow;
    case reply::AltGammaAck: return Setting::AlternativeGamma;
    case reply::AltWhiteBalanceAck: return Setting::AlternativeWhiteBalance;
    default: return std::nullopt;
    }
}

// T is deduced from the field and from the value, so a decoder whose result type differs from the
// field's does not compile.
template <typename T>
ReplyOutcome keep(std::optional<T>& field, T value, Field which)
{
    field = value;
    return {which};
}

// The modes of the reply decide which shutter and gain values are in use (as far as the modes
// go: a value past the last is the last).
ReplyOutcome acquisitionStatus(CameraState& state, ImageRequestSettings& requests, std::span<const std::uint8_t> p)
{
    state.acquisition = decodeAcquisitionStatus(p);
    // The stored status keeps the modes as decoded; only these working copies are capped. A
    // shutter mode of 7 is kept here as 2, a gain mode of 3 as 1.
    state.shutterMode = std::min<int>(state.acquisition->shutterMode, 2);
    state.gainMode = std::min<int>(state.acquisition->gainMode, 1);
    requests.showIoFormat(state.acquisition->ioFormat);
    return {Field::AcquisitionStatus};
}

ReplyOutcome dayNightPosition(CameraState& state, bool day)
{
    ReplyOutcome outcome{Field::DayNightPosition};
    // Compared before the new position is stored; afterwards the two would be equal and no poll
    // would ever be asked for.
    outcome.statusPollWanted = state.day != day;
    state.day = day;
    return outcome;
}

// An empty result means the code is not in this table and the state is untouched, so applyReply
// can go on to the next one.
std::optional<ReplyOutcome> status(CameraState& s, ImageRequestSettings& requests, std::uint8_t code,
                                   std::span<const std::uint8_t> p)
{
    switch (code) {
    case reply::GeneralStatus:
        s.general = decodeGeneralStatus(p);
        requests.offerFormatsOf(s.general->versionMajor);
        return ReplyOutcome{Field::GeneralStatus};
    case reply::AcquisitionStatus: return acquisitionStatus(s, requests, p);
    case reply::ImageCounts: return keep(s.imageCounts, decodeImageCounts(p), Field::ImageCounts);
    case reply::Context: return keep(s.context, decodeFlag(p), Field::Context);
    case reply::Rotation: return keep(s.rotation, decodeFlag(p), Field::Rotation);
    case reply::Weights: return keep(s.weights, decodeRegionWeights(p), Field::RegionWeights);
    case reply::AutoIris: return keep(s.autoIris, decodeFlag(p), Field::AutoIris);
    case reply::DayNightMode: return keep(s.dayNightMode, p[0], Field::DayNightMode);
    // Does not go through keep(), because the outcome depends on the position held before.
    case reply::DayNightPosition: return dayNightPosition(s, decodeFlag(p));
    case reply::Indicator: return keep(s.indicator, decodeIndicator(p), Field::Indicator);
    case reply::NetworkConfig: return keep(s.network, decodeNetworkSettings(p), Field::NetworkSettings);
    case reply::NetworkAccepted: return keep(s.networkAccepted, decodeFlag(p), Field::NetworkAccepted);
    default: return std::nullopt;
    }
}

// Same contract as status(), but these replies only fill their own field: no image request setting
// changes and no poll is asked for.
std::optional<ReplyOutcome> adjustment(CameraState& s, std::uint8_t code, std::span<const std::uint8_t> p)
{
    switch (code) {
    case reply::Colour: return keep(s.colour, decodeColourAdjustments(p), Field::Colour);
    case reply::WhiteBalance: return keep(s.whiteBalance, decodeColourGains(p), Field::WhiteBalance);
    case reply::Gamma: return keep(s.gamma, p[0], Field::Gamma);
    case reply::Edge: return keep(s.edge, p[0], Field::Edge);
    case reply::ForcedColour: return keep(s.forcedColour, decodeFlag(p), Field::ForcedColour);
    case reply::Shadow: return keep(s.shadow, p[0], Field::Shadow);
    case reply::AltGamma: return keep(s.alternativeGamma, decodeAlternativeGamma(p), Field::AlternativeGamma);
    case reply::AltWhiteBalance:
        return keep(s.alternativeWhiteBalance, decodeAlternativeWhiteBalance(p), Field::AlternativeWhiteBalance);
    // Shares its decoder with the WhiteBalance reply but has a field of its own, so the gains in
    // use do not overwrite the gains set.
    case reply::CurrentWhiteBalance: return keep(s.whiteBalanceInUse, decodeColourGains(p), Field::WhiteBalanceInUse);
    default: return std::nullopt;
    }
}

// A nonzero acknowledgement clears the pending mark of the setting whose command it answers; zero
// leaves the mark, so the value sent keeps standing against later status replies.
ReplyOutcome acknowledgement(CameraState& state, std::uint8_t code, bool accepted)
{
    ReplyOutcome outcome;
    const auto setting = acknowledgedSetting(code);
    // Tested before the verdict, so a zero for a code without a setting is not reported as refused
    // either.
    if (!setting)
        return outcome; // rotation, forced colour, and 0x92, which is accepted and ignored
    if (!accepted) {
        outcome.refused = setting;
        return outcome;
    }
    state.pending.erase(*setting);
    outcome.acknowledged = setting;
    return outcome;
}

ReplyOutcome message(CameraState& state, std::span<const std::uint8_t> p)
{
    ReplyOutcome outcome;
    const QString text = decodeCameraMessage(p);
    if (text.isEmpty())
        return outcome;
    state.messages.append(text);
    // The list grows by one text at a time, so dropping the oldest one is enough to return to the
    // limit.
    if (state.messages.size() > CameraState::kMessagesKept)
        state.messages.removeFirst();
    outcome.message = text;
    return outcome;
}

} // namespace

ReplyOutcome applyReply(CameraState& state, ImageRequestSettings& requests, std::uint8_t code,
                        std::span<const std::uint8_t> p)
{
    if (code == reply::Message)
        return message(state, p);
    if (code == reply::FactoryDefaults) {
        ReplyOutcome outcome;
        // An answer of zero still fills factoryDefaults, with false: answered but not applied,
        // which differs from the empty value other replies leave.
        outcome.statusPollWanted = p[0] != 0;
        outcome.factoryDefaults = p[0] != 0;
        return outcome;
    }
    if (auto outcome = status(state, requests, code, p))
        return *outcome;
    if (auto outcome = adjustment(state, code, p))
        return *outcome;
    // A new reply code must be added to one of the tables above, or its first byte is taken here
    // for an acceptance flag.
    return acknowledgement(state, code, p[0] != 0);
}

} // namespace zerlok
