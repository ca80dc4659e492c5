#pragma once

#include <cstdint>
#include <vector>

namespace kavrin {

// Erases the long thin horizontal lines of a picture's ink (one byte per pixel, nonzero: ink): a
// plate's frame, the edge of its band, a bumper's edge. Characters that touch such a line would
// otherwise join it, and each other through it, into one group too large for a character. A
// pixel is erased where its row's run of ink is `ratio` times longer than the ink is thick across
// it (its column's run); where a character stands on the line, the ink across is the character's
// too and stays.
void eraseThinLines(std::vector<std::uint8_t>& ink, int width, int height, int ratio);

} // namespace kavrin
