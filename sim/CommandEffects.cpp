/*
 * Turns decoded frames into changes of the camera's stored state. applyCommand() checks the
 * argument count once, then the code falls through three switches: general settings, image
 * adjustments, and finally the active exposure; a code none of them knows changes nothing. Network
 * commands take a separate path into NetworkConfig. The helpers index the arguments without checks
 * of their own, so they rely on that first test.
 */
#include "sim/CommandEffects.h"

#include <algorithm>

#include "sim/CommandTable.h"

namespace zerlok::sim {
namespace {

std::uint8_t upTo(std::uint8_t value, std::uint8_t high)
{
    return std::min(value, high);
}

// Low byte first: E8 03 gives 0x03E8, which is 1000. Needs two arguments.
std::uint16_t le16(const Bytes& args)
{
    return static_cast<std::uint16_t>(args[0] | (args[1] << 8));
}

// A focus or zoom step: below 1000 that many steps one way, 1000 plus n steps the other way.
std::uint16_t moveLens(std::uint16_t position, std::uint16_t step)
{
    // From position 500, step 30 gives 470 and step 1030 gives 530; step 1000 moves nothing. The
    // sum is made in int so that it can go below 0 before the clamp, where 16 unsigned bits would
    // wrap.
    const int delta = step < 1000 ? -step : step - 1000;
    return static_cast<std::uint16_t>(std::clamp(position + delta, 0, 1000));
}

Rgb rgbAt(const Bytes& args, std::size_t first)
{
    return {args[first], args[first + 1], args[first + 2]};
}

void applyExposure(Exposure& e, const Command& c)
{
    const Bytes& a = c.args;
    switch (c.code) {
    case cmd::ShutterMode: e.shutterMode = upTo(a[0], 2); break;
    case cmd::Shutter1: e.shutter[0] = std::min<std::uint16_t>(le16(a), 2047); break;
    case cmd::Shutter2: e.shutter[1] = std::min<std::uint16_t>(le16(a), 2047); break;
    case cmd::GainMode: e.gainMode = upTo(a[0], 1); break;
    case cmd::Gain1: e.gain[0] = upTo(a[0], 72); break;
    case cmd::Gain2: e.gain[1] = upTo(a[0], 72); break;
    // Codes that are not settings end up here after passing all three switches.
    default: break;
    }
}

void applyAdjustment(CameraSettings& s, const Command& c)
{
    const Bytes& a = c.args;
    switch (c.code) {
    case cmd::Colour: s.saturation = a[0]; s.brightness = a[1]; s.contrast = a[2]; break;
    case cmd::WhiteBalance: s.whiteBalance = rgbAt(a, 0); break;
    case cmd::Gamma: s.gamma = a[0]; break;
    case cmd::Edge: s.edge = upTo(a[0], 3); break;
    case cmd::ForcedColour: s.forcedColour = a[0] != 0; break;
    case cmd::Shadow: s.shadow = upTo(a[0], 8); break;
    case cmd::AltGamma: s.altGammaMode = upTo(a[0], 2); s.altGamma = a[1]; break;
    case cmd::AltWhiteBalance: s.altWhiteBalanceMode = upTo(a[0], 2); s.altWhiteBalance = rgbAt(a, 1); break;
    case cmd::AltGain: s.altGain = upTo(a[0], 72); break;
    case cmd::AltGainMode: s.altGainMode = upTo(a[0], 2); break;
    // Focus and zoom are relative moves, so sending the same command twice moves the lens twice,
    // unlike the absolute settings around them.
    case cmd::Focus: s.focus = moveLens(s.focus, le16(a)); break;
    case cmd::Zoom: s.zoom = moveLens(s.zoom, le16(a)); break;
    // The exposure set is picked when the command is applied, so the same code can change a
    // different set later.
    default: applyExposure(s.activeExposure(), c); break;
    }
}

} // namespace

void applyCommand(CameraSettings& s, const Command& c)
{
    const CommandEntry* entry = findCommand(c.code);
    // Guards every a[n] below: a case may read only as many arguments as the command table gives
    // its code. A query has no arguments and so fails here for any code whose entry wants some.
    if (!entry || c.args.size() != entry->argCount)
        return;
    const Bytes& a = c.args;
    switch (c.code) {
    case cmd::Flash: s.flash = a[0]; break;
    case cmd::Trigger: s.trigger = a[0]; break;
    case cmd::Output: s.output = a[0]; break;
    case cmd::OutputActive: s.outputActive = a[0] != 0; break;
    // Cut after the two bytes are joined: FF FF reads as 65535 and is kept as 25000.
    case cmd::Delay: s.delay = std::min<std::uint16_t>(le16(a), 25000); break;
    case cmd::Hdr: s.hdr = a[0] != 0; break;
    case cmd::TestPattern: s.testPattern = a[0]; break;
    case cmd::DesiredLevel: s.desiredLevel = upTo(a[0], 62); break;
    case cmd::IoFormat: s.ioFormat = a[0]; break;
    case cmd::IoQuality: s.ioQuality = upTo(a[0], 100); break;
    case cmd::NetworkImageCount: s.networkImageCount = upTo(a[0], 16); break;
    case cmd::IoImageCount: s.ioImageCount = upTo(a[0], 16); break;
    case cmd::Context: s.context = a[0] != 0; break;
    case cmd::ContextSwitching: s.contextSwitching = a[0] != 0; break;
    case cmd::Rotation: s.rotation = a[0] != 0; break;
    case cmd::Weights:
        // Writes one weight per argument, so s.weights needs room for the table's argument count.
        // Each weight is cut separately: 20 becomes 15, 7 stays 7.
        std::transform(a.begin(), a.end(), s.weights.begin(), [](std::uint8_t w) { return upTo(w, 15); });
        break;
    case cmd::AutoIris: s.autoIris = a[0] != 0; break;
    case cmd::DayNightMode: s.dayNightMode = upTo(a[0], 3); break;
    default: applyAdjustment(s, c); break;
    }
}

bool isNetworkCommand(std::uint8_t code)
{
    // The range test holds only while the network codes stay consecutive, from SetIp to SetMac.
    return code >= cmd::SetIp && code <= cmd::SetMac;
}

void applyNetworkCommand(NetworkConfig& config, const Command& c)
{
    const CommandEntry* entry = findCommand(c.code);
    if (!entry || c.args.size() != entry->argCount)
        return;
    switch (c.code) {
    case cmd::SetIp: std::copy_n(c.args.begin(), 4, config.ip.begin()); break;
    case cmd::SetMask: std::copy_n(c.args.begin(), 4, config.mask.begin()); break;
    case cmd::SetGateway: std::copy_n(c.args.begin(), 4, config.gateway.begin()); break;
    case cmd::SetMac: std::copy_n(c.args.begin(), 6, config.mac.begin()); break;
    default: break;
    }
}

} // namespace zerlok::sim
