#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

namespace zerlok {

// The drawing of the camera's gamma response in the adjustments dialog: x runs over the input
// (t = 4x, 0 to 1020 of 1023), y is the output from the bottom (row 128, just below the image) to
// the top (row 0).
namespace gamma_curve {

inline constexpr int kWidth = 256;
inline constexpr int kHeight = 128;

// The row of input t for coefficient g (70 to 255): the integer part of
// 128 - 128 sin(1.5708 L^(g * 0.01)) with L = log10(1 + 9 t / 1023).
int rowAt(int g, int t);

// The pixels the curve of a gamma value paints, in drawing order and without clipping (some lie on
// row 128). 1 is the standard curve, drawn as 110; 0 is the straight line of gamma off; 70 to 255
// are coefficients; any other value draws nothing.
std::vector<QPoint> pixels(int g);

// The pixels of a line from `from` towards `to`, the end point itself not painted.
std::vector<QPoint> linePixels(QPoint from, QPoint to);

// The 256 x 128 drawing of both gamma edits: white, the curve of `gammaText` in black, then the
// curve of `alternativeText` in pure blue. An empty text, or one that is not a whole number, draws
// no curve.
QImage draw(const QString& gammaText, const QString& alternativeText);

} // namespace gamma_curve
} // namespace zerlok
