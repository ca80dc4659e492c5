#pragma once

#include <utility>
#include <vector>

#include "GreyImage.h"
#include "RowGeometry.h"

namespace kavrin {

// Character height and margins of the line image handed to the recogniser.
inline constexpr int kLineCharHeight = 32;
inline constexpr int kLineMargin = 12;

// The row's band straightened into a level line image of black characters (0) on white (255),
// each character apart from the next: sampled across the band, at right angles to its text, so
// its characters stand upright and kLineCharHeight pixels high, reaching half a character beyond
// the row's ends, thresholded (Otsu), cleared of every ink group that is not a character of the
// row (the plate's frame, screws, dirt) or a hyphen between them, and re-spaced at an even pitch.
// `darkInk` tells which side of the threshold the characters are; `shift` moves the threshold
// that many grey levels towards the paper (negative: towards the ink).
GreyImage lineImage(const GreyImage& source, const RowGeometry& band, bool darkInk, int shift = 0);

// The band straightened, in grey, with the threshold Otsu picks between its characters' rows:
// lineImage's first step, taken once for a row thresholded at several shifts.
struct StraightBand {
    GreyImage grey;
    int otsu = 128;
};
StraightBand straightBand(const GreyImage& source, const RowGeometry& band);
GreyImage lineImage(const StraightBand& straight, bool darkInk, int shift);

// The row network's view of a row (RowNet.h): its band straightened in grey at a fixed size,
// characters kRowCharHeight high with kRowMargin above and below, reaching kRowEndSlack character
// heights beyond the row's ends (so that a character the row's ends left out is still in view),
// squeezed or stretched to kRowWidth, the ink dark (turned over where it is light).
inline constexpr int kRowCharHeight = 18;
inline constexpr int kRowMargin = 7;
inline constexpr int kRowHeight = kRowCharHeight + 2 * kRowMargin;
inline constexpr int kRowWidth = 128;
inline constexpr double kRowEndSlack = 1.0;
GreyImage rowImage(const GreyImage& source, const RowGeometry& band, bool darkInk);

// Whether ink of this box in a line image is a hyphen: short, flat and halfway up the characters.
bool isHyphen(const Box& ink);

// The columns [first, second) of each character of `ink`: runs of columns holding ink (0).
std::vector<std::pair<int, int>> inkColumns(const GreyImage& ink);

// The box of the ink (0) in `columns` of a line image.
Box inkBox(const GreyImage& ink, std::pair<int, int> columns);

// The line with its hyphens cleared and its characters re-spaced evenly, for a recogniser that
// reads only characters.
GreyImage withoutHyphens(GreyImage line);

} // namespace kavrin
