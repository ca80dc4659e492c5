/*
 * Builds command frames and refreshes the checksum of ready-made ones, in both cases with the CRC
 * over all bytes before it.
 */
#include "protocol/Frame.h"

#include "protocol/Crc16.h"

namespace zerlok {

void appendFrame(Bytes& out, std::uint8_t code, std::span<const std::uint8_t> args)
{
    const std::size_t start = out.size();
    // May move the buffer, so `args` must not point into `out`.
    out.reserve(start + args.size() + 4);
    out.push_back(kFrameMarker);
    out.push_back(code);
    out.insert(out.end(), args.begin(), args.end());
    // Counts from `start`, so frames already in the buffer stay out of this one's checksum.
    const std::uint16_t crc = crc16(out.data() + start, out.size() - start);
    out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    out.push_back(static_cast<std::uint8_t>(crc >> 8));
}

Bytes frame(std::uint8_t code, std::span<const std::uint8_t> args)
{
    Bytes out;
    appendFrame(out, code, args);
    return out;
}

void fillCrc(std::span<std::uint8_t> frameBytes)
{
    // Marker, code and two CRC bytes are the least a frame has; shorter input is left unchanged.
    if (frameBytes.size() < 4)
        return;
    const std::size_t covered = frameBytes.size() - 2;
    const std::uint16_t crc = crc16(frameBytes.data(), covered);
    frameBytes[covered] = static_cast<std::uint8_t>(crc & 0xFF);
    frameBytes[covered + 1] = static_cast<std::uint8_t>(crc >> 8);
}

} // namespace zerlok
