#pragma once

#include "LineRecogniser.h"

namespace kavrin {

// The reader's own recogniser: cuts the line into its characters and compares each, by the
// normalised correlation of their cells, with the reference shapes of the plate faces
// (GlyphTemplates.h), only with letters where the plate has a letter and only with digits where
// it has a digit. A plate is read only when every character matches well and clearly better
// than any other character allowed there.
class ShapeRecogniser : public LineRecogniser {
public:
    std::optional<std::string> plateIn(const GreyImage& line) override;

    static const char* version() { return "1.0"; }
};

} // namespace kavrin
