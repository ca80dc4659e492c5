/*
 * Joins a batch of replies into one byte buffer, damaging it on the way as the faults ask. Each
 * reply is appended in turn, with any CRC and random bytes right behind it. An image fault marks
 * the link for closing, and the replies after it are dropped. Cutting comes last, so the piece
 * lengths cover the added bytes too.
 */
#include "sim/StreamShaper.h"

#include "protocol/Crc16.h"
#include "sim/ReplyBuilders.h"

namespace zerlok::sim {

ShapedWrite StreamShaper::shape(const std::vector<Reply>& replies, StreamFaults& faults)
{
    ShapedWrite out;
    for (const Reply& reply : replies) {
        appendReply(out, reply, faults);
        if (out.closeAfter)
            break;
    }
    if (faults.chunk)
        cutIntoPieces(out);
    return out;
}

void StreamShaper::appendReply(ShapedWrite& out, const Reply& reply, StreamFaults& faults)
{
    const Bytes whole = reply.flattened();
    if (reply.image && faults.dropMidImage) {
        faults.dropMidImage = false;
        // A header and 1000 bytes of image go out as the header and 500 bytes.
        const std::size_t half = kImageHeaderSize + (whole.size() - kImageHeaderSize) / 2;
        out.bytes.insert(out.bytes.end(), whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(half));
        out.closeAfter = true;
        return;
    }
    const std::size_t start = out.bytes.size();
    out.bytes.insert(out.bytes.end(), whole.begin(), whole.end());
    if (reply.image && faults.hugeLength) {
        faults.hugeLength = false;
        // Overwrites bytes 3 to 6 of this reply, low byte first: 00 00 00 20. `start` skips the
        // replies already in the buffer.
        for (int i = 0; i < 4; ++i)
            out.bytes[start + 3 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kHugeImageLength >> (8 * i));
        out.closeAfter = true;
        return;
    }
    if (faults.replyCrc) {
        const std::uint16_t crc = crc16(whole);
        out.bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        out.bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    }
    if (faults.garbage)
        appendGarbage(out.bytes);
}

void StreamShaper::appendGarbage(Bytes& out)
{
    std::uniform_int_distribution<int> count(1, 8);
    // 255 values spread over all bytes but one: 0xA9 stays, 0xAA becomes 0xAB, 254 becomes 255.
    std::uniform_int_distribution<int> value(0, 254);
    for (int n = count(random_); n > 0; --n) {
        const int v = value(random_);
        out.push_back(static_cast<std::uint8_t>(v >= kFrameMarker ? v + 1 : v)); // skips 0xAA
    }
}

void StreamShaper::cutIntoPieces(ShapedWrite& out)
{
    std::uniform_int_distribution<int> size(1, 7);
    std::size_t left = out.bytes.size();
    out.pieces.reserve(left / 4 + 1);
    while (left > 0) {
        const auto piece = static_cast<std::size_t>(size(random_));
        // The last piece shrinks to what is left, so the lengths add up to the buffer's size.
        out.pieces.push_back(static_cast<std::uint8_t>(std::min(piece, left)));
        left -= out.pieces.back();
    }
}

} // namespace zerlok::sim
