/*
 * Turns reply payloads into plain structs by fixed byte positions. The fixed-layout decoders keep
 * no state and index the span without checking its length, so the lengths in the reply table must
 * cover every position read here. Changing a layout therefore means changing both places.
 */
#include "protocol/Replies.h"

#include "protocol/Windows1252.h"

namespace zerlok {
namespace {

std::uint16_t le16(std::uint8_t low, std::uint8_t high)
{
    // Low byte first: 0x34, 0x12 gives 0x1234.
    return static_cast<std::uint16_t>(high * 256 + low);
}

template <std::size_t N>
std::array<std::uint8_t, N> bytesAt(std::span<const std::uint8_t> payload, std::size_t at)
{
    std::array<std::uint8_t, N> out{};
    // Needs at + N bytes in the payload; nothing is checked here.
    std::copy_n(payload.begin() + static_cast<std::ptrdiff_t>(at), N, out.begin());
    return out;
}

ColourGains gainsAt(std::span<const std::uint8_t> p, std::size_t at)
{
    return {p[at], p[at + 1], p[at + 2]};
}

} // namespace

GeneralStatus decodeGeneralStatus(std::span<const std::uint8_t> p)
{
    // The values follow the member order of GeneralStatus, so moving a member there would shift
    // them. Nine bytes are read, the payload of the 11-byte reply.
    return {p[0], p[1], p[2], p[3], p[4], p[5] != 0, p[6], le16(p[7], p[8])};
}

AcquisitionStatus decodeAcquisitionStatus(std::span<const std::uint8_t> p)
{
    // Filled by name because of the many fields of the same type; positions 0 to 18 use up the 19
    // payload bytes.
    AcquisitionStatus s;
    s.hdr = p[0] != 0;
    s.shutterMode = p[1];
    s.shutterFirst = le16(p[2], p[3]);
    s.shutterSecond = le16(p[4], p[5]);
    s.gainMode = p[6];
    s.gainFirst = p[7];
    s.gainSecond = p[8];
    s.testPattern = p[9];
    s.desiredLevel = p[10];
    s.currentLevel = p[11];
    s.currentGain = p[12];
    s.currentShutter = le16(p[13], p[14]);
    s.alternativeGainMode = p[15];
    s.alternativeGain = p[16];
    s.ioFormat = p[17];
    s.ioQuality = p[18];
    return s;
}

ImageCounts decodeImageCounts(std::span<const std::uint8_t> p)
{
    return {p[0], p[1]};
}

RegionWeights decodeRegionWeights(std::span<const std::uint8_t> p)
{
    return bytesAt<16>(p, 0);
}

NetworkSettings decodeNetworkSettings(std::span<const std::uint8_t> p)
{
    // MAC at 0, address at 6, mask at 10, gateway at 14: 18 bytes, the whole payload.
    return {bytesAt<6>(p, 0), bytesAt<4>(p, 6), bytesAt<4>(p, 10), bytesAt<4>(p, 14)};
}

ColourAdjustments decodeColourAdjustments(std::span<const std::uint8_t> p)
{
    return {p[0], p[1], p[2]};
}

ColourGains decodeColourGains(std::span<const std::uint8_t> p)
{
    return gainsAt(p, 0);
}

AlternativeGamma decodeAlternativeGamma(std::span<const std::uint8_t> p)
{
    return {p[0], p[1]};
}

AlternativeWhiteBalance decodeAlternativeWhiteBalance(std::span<const std::uint8_t> p)
{
    return {p[0], gainsAt(p, 1)};
}

QString decodeCameraMessage(std::span<const std::uint8_t> p)
{
    QString text;
    // A text that fills the payload has no zero byte and ends with the span.
    for (const std::uint8_t b : p) {
        if (b == 0)
            break;
        text.append(fromWindows1252(b));
    }
    return text;
}

} // namespace zerlok
