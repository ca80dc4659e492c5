/*
 * Turns settings and requests into the byte frames the camera understands. Single commands go
 * through frame, while sends of several frames collect them in one buffer with appendFrame, in the
 * order they are to arrive. Nothing is sent or range-checked here.
 */
#include "protocol/Commands.h"

namespace zerlok::commands {
namespace {

std::uint8_t low8(unsigned value)
{
    // Higher bits are dropped, not limited: 300 becomes 44.
    return static_cast<std::uint8_t>(value & 0xFF);
}

} // namespace

Bytes query(std::uint8_t code)
{
    return frame(code);
}

Bytes byteCommand(std::uint8_t code, unsigned value)
{
    return frame(code, {low8(value)});
}

Bytes wordCommand(std::uint8_t code, unsigned value)
{
    // The low byte leads: 1000 is 0x03E8 and goes out as E8 03.
    const Le16 bytes = splitLe16(value);
    return frame(code, {bytes.low, bytes.high});
}

Bytes outputActive(bool on)
{
    Bytes frames;
    appendFrame(frames, command::OutputActive, {static_cast<std::uint8_t>(on ? 1 : 0)});
    appendFrame(frames, command::OutputActive, {static_cast<std::uint8_t>(on ? 3 : 0)});
    return frames;
}

Bytes photoRequest(std::uint8_t format, std::uint8_t quality)
{
    Bytes frames;
    appendFrame(frames, command::Photo, {format, quality});
    // Without arguments this frame is a query, so its answer is a reply of the same code.
    appendFrame(frames, 0x4B);
    return frames;
}

Bytes videoRequest(std::uint8_t format, std::uint8_t quality)
{
    return frame(command::Video, {format, quality});
}

Bytes weights(const RegionWeights& weights)
{
    return frame(command::Weights, weights);
}

Bytes colour(const ColourAdjustments& v)
{
    return frame(command::Colour, {v.saturation, v.brightness, v.contrast});
}

Bytes whiteBalance(const ColourGains& g)
{
    return frame(command::WhiteBalance, {g.red, g.green, g.blue});
}

Bytes alternativeWhiteBalance(std::uint8_t mode, const ColourGains& g)
{
    return frame(command::AlternativeWhiteBalance, {mode, g.red, g.green, g.blue});
}

Bytes alternativeGamma(std::uint8_t mode, std::uint8_t value)
{
    return frame(command::AlternativeGamma, {mode, value});
}

Bytes lensStep(std::uint16_t step, bool zoom)
{
    // The direction is part of the number, so the step passes unchanged: 1005, five steps the
    // other way, goes out as ED 03.
    return wordCommand(zoom ? command::Zoom : command::Focus, step);
}

Bytes networkSettings(const NetworkSettings& s)
{
    // Address, mask, gateway and MAC share one buffer, so a caller cannot send only some of them.
    Bytes frames;
    appendFrame(frames, command::IpAddress, s.ip);
    appendFrame(frames, command::NetworkMask, s.mask);
    appendFrame(frames, command::Gateway, s.gateway);
    appendFrame(frames, command::MacAddress, s.mac);
    return frames;
}

} // namespace zerlok::commands
