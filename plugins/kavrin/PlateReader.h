#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "JpegGrey.h"
#include "LineRecogniser.h"

namespace kavrin {

// Reads the licence plate in a JPEG photo from its pixels: decodes it in grey once, finds rows of
// character-like blobs, straightens the most plate-like ones into line images, and
// takes the first plate the recogniser is sure of: no plate is better than a wrong one.
class PlateReader {
public:
    // With the reader's own recogniser (ShapeRecogniser), or another.
    PlateReader();
    explicit PlateReader(std::unique_ptr<LineRecogniser> recogniser);

    // The plate without separators ("ABC1234"), or an empty text.
    std::string read(std::span<const std::uint8_t> jpeg);

private:
    // Searches `searched`, the decoded photo made `reduction` times smaller, and reads the rows
    // found in close-ups of `decoded`.
    std::string readIn(const GreyImage& searched, const GreyImage& decoded, int reduction);

    std::unique_ptr<LineRecogniser> recogniser_;
};

} // namespace kavrin
