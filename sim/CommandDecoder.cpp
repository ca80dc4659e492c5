#include "sim/CommandDecoder.h"

#include <cstring>

#include "protocol/Crc16.h"
#include "sim/CommandTable.h"

namespace zerlok::sim {
namespace {

constexpr std::size_t kFrameOverhead = 4; // marker, code, two CRC bytes

// Frame lengths a code may have, longest first; empty when the code is unknown.
std::vector<std::size_t> candidateLengths(std::uint8_t code)
{
    std::vector<std::size_t> lengths;
    if (const CommandEntry* entry = findCommand(code))
        lengths.push_back(entry->argCount + kFrameOverhead);
    if (isQueryCode(code) && (lengths.empty() || lengths.front() != kFrameOverhead))
        lengths.push_back(kFrameOverhead);
    return lengths;
}

} // namespace

std::vector<Command> CommandDecoder::feed(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    std::vector<Command> commands;
    std::size_t pos = 0;
    while (pos < buffer_.size()) {
        const void* marker = std::memchr(buffer_.data() + pos, kFrameMarker, buffer_.size() - pos);
        if (!marker) {
            pos = buffer_.size();
            break;
        }
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(marker) - buffer_.data());
        std::size_t length = 0;
        const Verdict verdict = decideAt(pos, length);
        if (verdict == Verdict::Wait)
            break;
        if (verdict == Verdict::Skip) {
            ++pos;
            continue;
        }
        commands.push_back({buffer_[pos + 1], Bytes(buffer_.begin() + static_cast<std::ptrdiff_t>(pos + 2),
                                                     buffer_.begin() + static_cast<std::ptrdiff_t>(pos + length - 2))});
        pos += length;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos));
    return commands;
}

// A complete candidate whose CRC matches wins, the longest first. While a candidate is still
// incomplete and none matched, the decoder waits for more bytes, unless a complete valid frame
// already starts further on: then this marker was junk (say a stray AA 4E, which would otherwise
// hold back a query behind it until 20 bytes have arrived).
CommandDecoder::Verdict CommandDecoder::decideAt(std::size_t pos, std::size_t& frameLength) const
{
    if (pos + 1 >= buffer_.size())
        return Verdict::Wait;
    bool incomplete = false;
    if (completeFrameAt(pos, frameLength, incomplete))
        return Verdict::Frame;
    if (!incomplete)
        return Verdict::Skip;
    return validFrameAfter(pos) ? Verdict::Skip : Verdict::Wait;
}

bool CommandDecoder::completeFrameAt(std::size_t pos, std::size_t& frameLength, bool& incomplete) const
{
    for (std::size_t length : candidateLengths(buffer_[pos + 1])) {
        if (pos + length > buffer_.size()) {
            incomplete = true;
        } else if (crcMatches(pos, length)) {
            frameLength = length;
            return true;
        }
    }
    return false;
}

bool CommandDecoder::validFrameAfter(std::size_t pos) const
{
    for (std::size_t q = pos + 1; q + 1 < buffer_.size(); ++q) {
        std::size_t length = 0;
        bool incomplete = false;
        if (buffer_[q] == kFrameMarker && completeFrameAt(q, length, incomplete))
            return true;
    }
    return false;
}

bool CommandDecoder::crcMatches(std::size_t pos, std::size_t frameLength) const
{
    const std::uint8_t* start = buffer_.data() + pos;
    const unsigned sent = start[frameLength - 2] | (start[frameLength - 1] << 8);
    return crc16(start, frameLength - 2) == sent;
}

} // namespace zerlok::sim
