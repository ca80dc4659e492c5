#pragma once

#include "CharacterRow.h"

namespace kavrin {

// The band a row of characters stands in: the lines along their tops and their bottoms
// (y = a + b x, fitted by least squares, so a tilted or foreshortened plate is followed) and the
// row's left and right ends.
struct Line {
    double a = 0;
    double b = 0;
    double at(double x) const { return a + b * x; }
};

struct RowGeometry {
    Line top;
    Line bottom;
    double left = 0;
    double right = 0;

    // The same band in a picture `factor` times as large whose origin lies at (originX, originY)
    // in the enlarged coordinates.
    RowGeometry scaled(double factor, double originX, double originY) const;
    double heightAt(double x) const { return bottom.at(x) - top.at(x); }
};

RowGeometry geometryOf(const CharacterRow& row);

} // namespace kavrin
