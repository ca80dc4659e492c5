#pragma once

#include <optional>
#include <string>

#include "LineImage.h"

namespace kavrin {

// A plate read in a line, and how sure the recogniser is of it, from 0 to 1.
struct LineReading {
    std::string plate;
    double score = 0;
};

// Reads the plate in a line image (lineImage): the plate without separators and its score, or
// nothing when the line cannot be a plate.
class LineRecogniser {
public:
    virtual ~LineRecogniser() = default;
    virtual std::optional<LineReading> plateIn(const GreyImage& line) = 0;
};

} // namespace kavrin
