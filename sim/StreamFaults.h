#pragma once

namespace zerlok::sim {

// Faults the camera's outgoing stream can be given, to see how a client copes.
struct StreamFaults {
    bool chunk = false;        // write the stream in pieces of 1 to 7 bytes
    int latencyMs = 0;         // hold every answer back this long
    bool replyCrc = false;     // two CRC bytes after every reply
    bool garbage = false;      // 1 to 8 random bytes (never 0xAA) after every reply
    bool dropMidImage = false; // close the link halfway through the next image (once)
    bool hugeLength = false;   // the next image announces far more than it sends, then the link closes (once)

    bool any() const { return chunk || latencyMs > 0 || replyCrc || garbage || dropMidImage || hugeLength; }
};

} // namespace zerlok::sim
