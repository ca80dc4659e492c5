#pragma once

#include <optional>
#include <string>

#include "LineImage.h"

namespace kavrin {

// Reads the plate in a line image (lineImage): the plate without separators, or nothing when the line is no
// plate it is sure of.
class LineRecogniser {
public:
    virtual ~LineRecogniser() = default;
    virtual std::optional<std::string> plateIn(const GreyImage& line) = 0;
};

} // namespace kavrin
