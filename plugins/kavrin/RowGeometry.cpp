/*
 * Fits one straight line to the tops of a row's blobs and another to their bottoms, against the
 * blobs' centres, and maps such a band into an enlarged picture.
 */
#include "RowGeometry.h"

#include <cmath>
#include <vector>

namespace kavrin {
namespace {

Line fitLine(const std::vector<double>& xs, const std::vector<double>& ys)
{
    const double n = static_cast<double>(xs.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        sx += xs[i];
        sy += ys[i];
        sxx += xs[i] * xs[i];
        sxy += xs[i] * ys[i];
    }
    const double d = n * sxx - sx * sx;
    // A single point, or points all at one x, fix no slope: the level line through their mean y
    // avoids dividing by zero.
    if (n < 2 || std::abs(d) < 1e-9)
        return {n > 0 ? sy / n : 0, 0};
    const double b = (n * sxy - sx * sy) / d;
    return {(sy - b * sx) / n, b};
}

} // namespace

RowGeometry RowGeometry::scaled(double factor, double originX, double originY) const
{
    // y' = factor * (a + b x) - originY with x = (x' + originX) / factor
    const auto scaleLine = [&](Line l) { return Line{factor * l.a + l.b * originX - originY, l.b}; };
    // Both axes scale alike, so slopes stay: a = 10, b = 0.5 with factor 2 and origin (4, 6) gives
    // a = 16.
    return {scaleLine(top), scaleLine(bottom), left * factor - originX, right * factor - originX};
}

RowGeometry geometryOf(const CharacterRow& row)
{
    std::vector<double> xs, tops, bottoms;
    for (const Blob& b : row.blobs) {
        xs.push_back(b.centreX());
        tops.push_back(b.box.top);
        bottoms.push_back(b.box.bottom);
    }
    // The row must hold a blob, and its blobs must run from left to right.
    RowGeometry g{fitLine(xs, tops), fitLine(xs, bottoms), static_cast<double>(row.blobs.front().box.left),
                  static_cast<double>(row.blobs.back().box.right)};
    return g;
}

} // namespace kavrin
