/*
 * Turns camera state, texts and image data into the byte sequences of replies, each starting with
 * the frame marker and the code. Fixed-length status replies pass through ReplyWriter, which
 * appends fields in call order and compares the total with the reply table, so the order of the
 * calls is the wire layout. Image replies instead carry their own length in a header, which
 * announcedImageLength reads back. The functions keep no state between calls.
 */
#include "sim/ReplyBuilders.h"

#include <algorithm>
#include <cassert>

#include "protocol/ReplyTable.h"

namespace zerlok::sim {
namespace {

// Collects a reply's payload and checks it against the length the reply table gives its code.
class ReplyWriter {
public:
    // The code must be in the reply table, since the lookup result is used unchecked. The table's
    // length counts the marker and the code as well as the payload.
    explicit ReplyWriter(std::uint8_t code) : length_(findReply(code)->length) { out_ = {kFrameMarker, code}; }

    ReplyWriter& u8(unsigned v)
    {
        out_.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Low byte first: 0x1234 goes out as 34 12. Bits above the sixteenth are dropped by u8.
    ReplyWriter& le16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
    ReplyWriter& bytes(std::span<const std::uint8_t> b)
    {
        out_.insert(out_.end(), b.begin(), b.end());
        return *this;
    }
    ReplyWriter& rgb(const Rgb& c) { return u8(c.r).u8(c.g).u8(c.b); }

    // Ends the chain and gives the buffer away, so a writer is good for one reply. The length
    // check works only in builds with assertions enabled; a field added above needs the table
    // changed too.
    Bytes done()
    {
        assert(out_.size() == length_);
        return std::move(out_);
    }

private:
    std::size_t length_;
    Bytes out_;
};

Bytes generalStatus(const CameraStatus& st)
{
    const CameraSettings& s = st.settings;
    // Nine payload bytes, the delay taking two, so the table must say 11.
    return ReplyWriter(reply::GeneralStatus)
        .u8(st.version.major).u8(st.version.minor)
        .u8(s.flash).u8(s.trigger).u8(s.output).u8(s.outputActive)
        .u8(st.live.inputs).le16(s.delay)
        .done();
}

Bytes acquisitionStatus(const CameraStatus& st)
{
    const CameraSettings& s = st.settings;
    // The exposure fields come from whichever set the settings name as active, while the current
    // level, gain and shutter come from the live values.
    const Exposure& e = s.activeExposure();
    return ReplyWriter(reply::AcquisitionStatus)
        .u8(s.hdr).u8(e.shutterMode).le16(e.shutter[0]).le16(e.shutter[1])
        .u8(e.gainMode).u8(e.gain[0]).u8(e.gain[1])
        .u8(s.testPattern).u8(s.desiredLevel)
        .u8(st.live.currentLevel).u8(st.live.currentGain).le16(st.live.currentShutter)
        .u8(s.altGainMode).u8(s.altGain).u8(s.ioFormat).u8(s.ioQuality)
        .done();
}

Bytes networkConfig(const NetworkConfig& n)
{
    return ReplyWriter(reply::NetworkConfig).bytes(n.mac).bytes(n.ip).bytes(n.mask).bytes(n.gateway).done();
}

Bytes oneByte(std::uint8_t code, unsigned value)
{
    return ReplyWriter(code).u8(value).done();
}

} // namespace

Bytes statusReply(std::uint8_t code, const CameraStatus& st)
{
    const CameraSettings& s = st.settings;
    // Most codes report settings, but a few report what the camera is doing now:
    // CurrentWhiteBalance, DayNightPosition and Indicator read the live values.
    switch (code) {
    case reply::GeneralStatus: return generalStatus(st);
    case reply::AcquisitionStatus: return acquisitionStatus(st);
    case reply::NetworkConfig: return networkConfig(st.network);
    case reply::ImageCounts: return ReplyWriter(code).u8(s.networkImageCount).u8(s.ioImageCount).done();
    case reply::Context: return oneByte(code, s.context);
    case reply::Rotation: return oneByte(code, s.rotation);
    case reply::Weights: return ReplyWriter(code).bytes(s.weights).done();
    case reply::Colour: return ReplyWriter(code).u8(s.saturation).u8(s.brightness).u8(s.contrast).done();
    case reply::WhiteBalance: return ReplyWriter(code).rgb(s.whiteBalance).done();
    case reply::Gamma: return oneByte(code, s.gamma);
    case reply::Edge: return oneByte(code, s.edge);
    case reply::ForcedColour: return oneByte(code, s.forcedColour);
    case reply::Shadow: return oneByte(code, s.shadow);
    case reply::AltGamma: return ReplyWriter(code).u8(s.altGammaMode).u8(s.altGamma).done();
    case reply::AltWhiteBalance: return ReplyWriter(code).u8(s.altWhiteBalanceMode).rgb(s.altWhiteBalance).done();
    case reply::CurrentWhiteBalance: return ReplyWriter(code).rgb(st.live.whiteBalanceInUse).done();
    case reply::AutoIris: return oneByte(code, s.autoIris);
    case reply::DayNightMode: return oneByte(code, s.dayNightMode);
    case reply::DayNightPosition: return oneByte(code, st.live.day);
    case reply::Indicator: return oneByte(code, st.live.indicator);
    // An empty result is the signal that this code has no status here, not an error.
    default: return {};
    }
}

Bytes statusByteReply(std::uint8_t code, std::uint8_t value)
{
    // Built without the table, so it accepts any code and checks no length.
    return {kFrameMarker, code, value};
}

Bytes messageReply(std::string_view text)
{
    const std::size_t length = findReply(reply::Message)->length;
    // The buffer starts as zeros, which supplies the padding. A text of length - 2 bytes or more
    // leaves no NUL at the end, so a reader must go by the fixed length.
    Bytes out(length, 0);
    out[0] = kFrameMarker;
    out[1] = reply::Message;
    std::copy_n(text.begin(), std::min(text.size(), length - 2), out.begin() + 2);
    return out;
}

Bytes imageReplyHeader(std::uint8_t code, std::uint8_t format, std::uint32_t length)
{
    Bytes out{kFrameMarker, code, format};
    // Appends the lowest byte first: a length of 0x00012345 becomes 45 23 01 00.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(length >> shift));
    return out;
}

Bytes imageReply(std::uint8_t code, std::uint8_t format, std::span<const std::uint8_t> data,
                 std::span<const std::uint8_t> trailer)
{
    // The announced length covers data and trailer but not the seven header bytes: 1000 bytes of
    // data with a trailer of 20 announce 1020 in a reply of 1027. The sum must fit in 32 bits.
    Bytes out = imageReplyHeader(code, format, static_cast<std::uint32_t>(data.size() + trailer.size()));
    out.reserve(out.size() + data.size() + trailer.size());
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), trailer.begin(), trailer.end());
    return out;
}

std::uint32_t announcedImageLength(std::span<const std::uint8_t> reply)
{
    // Needs at least the seven header bytes. The top byte is widened to unsigned before its shift,
    // because a value of 0x80 or more shifted by 24 would not fit a signed 32-bit int.
    return reply[3] | (reply[4] << 8) | (reply[5] << 16) | (std::uint32_t{reply[6]} << 24);
}

} // namespace zerlok::sim
