#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "protocol/Frame.h"
#include "sim/CameraModel.h"
#include "sim/StreamFaults.h"

namespace zerlok::sim {

// Bytes ready for the socket: written as one piece, or in the given piece lengths when the
// stream is chunked; the link is closed after them when `closeAfter` is set.
struct ShapedWrite {
    Bytes bytes;
    std::vector<std::uint8_t> pieces;
    bool closeAfter = false;
};

// The announced length of an image reply under the huge-length fault.
inline constexpr std::uint32_t kHugeImageLength = 0x20000000; // 512 MiB

// Turns a batch of replies into what goes out on one client's link under the stream faults.
// The two image faults fire once: they are cleared in `faults` when they have hit an image, so a
// caller that shares one StreamFaults between its links gets one fault in all.
class StreamShaper {
public:
    explicit StreamShaper(std::uint32_t seed = 1) : random_(seed) {}

    ShapedWrite shape(const std::vector<Reply>& replies, StreamFaults& faults);

private:
    void appendReply(ShapedWrite& out, const Reply& reply, StreamFaults& faults);
    void appendGarbage(Bytes& out);
    void cutIntoPieces(ShapedWrite& out);

    std::mt19937 random_;
};

} // namespace zerlok::sim
