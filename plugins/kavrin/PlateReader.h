#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "TextRecogniser.h"

namespace kavrin {

// Reads the licence plate in a JPEG photo from its pixels: decodes it in grey, finds rows of
// character-like blobs, straightens the most plate-like ones, reads them with the recogniser and
// fits the text to the plate grammars. A reading that does not fit or that the recogniser is
// unsure of is dropped: no plate is better than a wrong one.
class PlateReader {
public:
    // The plate without separators ("ABC1234"), or an empty text.
    std::string read(std::span<const std::uint8_t> jpeg);

private:
    TextRecogniser recogniser_;
};

} // namespace kavrin
