#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "protocol/Frame.h"

namespace zerlok::sim {

// One frame a client sent: a command with its arguments, or a query (no arguments).
struct Command {
    std::uint8_t code = 0;
    Bytes args;

    bool isQuery() const { return args.empty(); }
};

// Cuts a client's byte stream into frames. The stream may arrive in any chunking. A frame is
// 0xAA, a code, the code's arguments and the CRC-16 of those bytes; the argument count comes from
// the command table (or is 0 for a query). A code that may be either (an acknowledgement code is
// also a query code) is decided by the CRC. A 0xAA that starts no valid frame is skipped alone,
// so the decoder resynchronises on the next marker and junk never wedges it. At most one frame's
// worth of bytes is kept between calls.
class CommandDecoder {
public:
    std::vector<Command> feed(std::span<const std::uint8_t> bytes);

    std::size_t buffered() const { return buffer_.size(); }

private:
    enum class Verdict { Frame, Skip, Wait };
    Verdict decideAt(std::size_t pos, std::size_t& frameLength) const;
    bool completeFrameAt(std::size_t pos, std::size_t& frameLength, bool& incomplete) const;
    bool validFrameAfter(std::size_t pos) const;
    bool crcMatches(std::size_t pos, std::size_t frameLength) const;

    Bytes buffer_;
};

} // namespace zerlok::sim
