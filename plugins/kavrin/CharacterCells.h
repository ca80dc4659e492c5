#pragma once

#include <optional>
#include <vector>

#include "GlyphCell.h"
#include "GreyImage.h"

namespace kavrin {

// The seven characters of a line image (lineImage) brought to cells for the classifier, or
// nothing when the line does not part into seven characters of one height standing on one line:
// a character whose ink a foreign blob joins or cuts stands out from its neighbours and is
// refused, not guessed. Runs of ink that hold two or three characters run together (narrow,
// tightly set lettering, blur) are parted at their thinnest columns; with `shareOut`, a row that
// blur ran together into one to three runs is parted into seven characters of a plate's width.
// A hyphen is no character; where it stands is told, and which characters reach below the
// others' foot (a line fitted through the row's feet, which may slope).
struct PlateCells {
    std::vector<GlyphCell> cells;
    std::vector<bool> belowFoot; // a J or Q in some faces; never an I or O, whatever the face
    // Each character's ink width over its height (so that foreshortening, which shrinks both along
    // the row, leaves it); empty with `shareOut`, where a character's width may be its share's.
    // Most faces draw a letter O wider than their digits, a 0 as wide as them.
    std::vector<double> widths;
    int hyphenAfter = -1;        // the characters before a hyphen in the line, -1 without one
};
std::optional<PlateCells> plateCells(const GreyImage& line, bool shareOut = false);

} // namespace kavrin
