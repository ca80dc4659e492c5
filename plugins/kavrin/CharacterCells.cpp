#include "CharacterCells.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "LineImage.h"
#include "RowGeometry.h"

namespace kavrin {
namespace {

constexpr std::size_t kPlateLength = 7;
constexpr double kHeightTolerance = 0.15; // a character's height and top against the row's median
constexpr double kWidestSingle = 1.45;    // a run wider than this many median widths holds two or more
constexpr double kBelowFoot = 0.05;       // of the median height: a foot this far below the others'
constexpr std::size_t kMostRunTogether = 3; // runs a blurred row may come in
constexpr double kNarrowest = 0.3;          // of the height: the narrowest part of such a run

using Columns = std::pair<int, int>;

int inkInColumn(const GreyImage& ink, int x)
{
    int n = 0;
    for (int y = 0; y < ink.height; ++y)
        n += ink.at(x, y) == 0;
    return n;
}

// `run` parted into `parts` at the columns with the least ink near its even division.
std::vector<Columns> parted(const GreyImage& ink, Columns run, int parts)
{
    std::vector<Columns> pieces;
    int from = run.first;
    const double width = static_cast<double>(run.second - run.first) / parts;
    for (int k = 1; k < parts; ++k) {
        const int aim = run.first + static_cast<int>(std::lround(k * width));
        const int reach = std::max(1, static_cast<int>(width / 3));
        int cut = aim;
        for (int x = std::max(from + 1, aim - reach); x <= std::min(run.second - 1, aim + reach); ++x)
            if (inkInColumn(ink, x) < inkInColumn(ink, cut))
                cut = x;
        pieces.emplace_back(from, cut);
        from = cut;
    }
    pieces.emplace_back(from, run.second);
    return pieces;
}

double medianOf(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The parts of each run when seven characters are shared out among a few runs (blur ran the row
// together into one to three), each next one to the run whose parts are widest; one each where
// a part would come out narrower than kNarrowest of a character's height or wider than it.
std::vector<int> sharedOut(const std::vector<Columns>& runs)
{
    std::vector<int> parts(runs.size(), 1);
    const auto partWidth = [&](std::size_t i) { return static_cast<double>(runs[i].second - runs[i].first) / parts[i]; };
    for (std::size_t given = runs.size(); given < kPlateLength; ++given) {
        std::size_t widest = 0;
        for (std::size_t i = 1; i < runs.size(); ++i)
            if (partWidth(i) > partWidth(widest))
                widest = i;
        ++parts[widest];
    }
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (partWidth(i) < kNarrowest * kLineCharHeight || partWidth(i) > kLineCharHeight)
            return std::vector<int>(runs.size(), 1);
    return parts;
}

// The runs of ink, the wide ones parted so that seven characters come out where they can.
std::vector<Columns> characterColumns(const GreyImage& ink, const std::vector<Columns>& runs, bool shareOut)
{
    if (runs.empty() || runs.size() >= kPlateLength)
        return runs;
    std::vector<double> widths;
    for (const auto& [a, b] : runs)
        widths.push_back(b - a);
    // The narrowest half are single characters (plates hold no character twice as wide as another).
    std::sort(widths.begin(), widths.end());
    const double single = widths[(widths.size() - 1) / 2] * (runs.size() * 2 < kPlateLength ? 0.5 : 1.0);
    std::vector<int> parts;
    for (const Columns& run : runs) {
        const double share = (run.second - run.first) / std::max(single, 1.0);
        parts.push_back(std::clamp(share > kWidestSingle ? static_cast<int>(std::lround(share)) : 1, 1, 3));
    }
    if (std::accumulate(parts.begin(), parts.end(), 0) != static_cast<int>(kPlateLength) && shareOut && runs.size() <= kMostRunTogether)
        parts = sharedOut(runs);
    std::vector<Columns> columns;
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (const Columns& piece : parted(ink, runs[i], parts[i]))
            columns.push_back(piece);
    return columns;
}

// The median height and top of a row's characters.
struct RowMedians {
    double height, top;
};

RowMedians mediansOf(const std::vector<Box>& boxes)
{
    std::vector<double> heights, tops;
    for (const Box& b : boxes) {
        heights.push_back(b.height());
        tops.push_back(b.top);
    }
    return {medianOf(heights), medianOf(tops)};
}

bool standInLine(const std::vector<Box>& boxes, const RowMedians& row)
{
    return std::all_of(boxes.begin(), boxes.end(), [&](const Box& b) {
        return std::abs(b.height() - row.height) <= kHeightTolerance * row.height &&
               std::abs(b.top - row.top) <= kHeightTolerance * row.height;
    });
}

double middleOf(const Box& b)
{
    return 0.5 * (b.left + b.right);
}

// A straight line through one edge (foot or top) of a row's characters, fitted robustly (the
// median of the slopes between every two characters, Theil and Sen): a J or Q reaching below the
// others does not tilt it, while a row not quite straightened tilts every character's, and
// foreshortening tilts the feet and the tops apart.
Line lineThrough(const std::vector<Box>& boxes, int Box::*edge)
{
    std::vector<double> slopes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (const double dx = middleOf(boxes[j]) - middleOf(boxes[i]); dx > 0)
                slopes.push_back((boxes[j].*edge - boxes[i].*edge) / dx);
    const double slope = slopes.empty() ? 0.0 : medianOf(std::move(slopes));
    std::vector<double> offsets;
    for (const Box& b : boxes)
        offsets.push_back(b.*edge - slope * middleOf(b));
    return {medianOf(std::move(offsets)), slope};
}

// Which of `boxes` reach below the row's foot line further than above its top line (a character
// that blur or a thicker stroke only makes larger reaches out both ways): the cell, scaled to the
// character's own height, no longer shows it.
std::vector<bool> belowFoot(const std::vector<Box>& boxes, double height)
{
    const Line foot = lineThrough(boxes, &Box::bottom);
    const Line top = lineThrough(boxes, &Box::top);
    std::vector<bool> below;
    for (const Box& b : boxes) {
        const double x = middleOf(b);
        below.push_back(b.bottom - foot.at(x) - std::max(0.0, top.at(x) - b.top) > kBelowFoot * height);
    }
    return below;
}

} // namespace

std::optional<PlateCells> plateCells(const GreyImage& line, bool shareOut)
{
    // A hyphen's run is set aside, and where it stood among the characters remembered.
    std::vector<Columns> runs;
    int hyphenAt = -1;
    for (const Columns& run : inkColumns(line)) {
        if (isHyphen(inkBox(line, run)))
            hyphenAt = run.first;
        else
            runs.push_back(run);
    }
    const std::vector<Columns> columns = characterColumns(line, runs, shareOut);
    if (columns.size() != kPlateLength)
        return std::nullopt;
    std::vector<Box> boxes;
    for (const Columns& c : columns)
        boxes.push_back(inkBox(line, c));
    const RowMedians row = mediansOf(boxes);
    if (!standInLine(boxes, row))
        return std::nullopt;
    PlateCells plate;
    if (hyphenAt >= 0)
        plate.hyphenAfter = static_cast<int>(
            std::count_if(columns.begin(), columns.end(), [&](const Columns& c) { return c.second <= hyphenAt; }));
    std::vector<std::uint8_t> coverage(line.pixels.size());
    std::transform(line.pixels.begin(), line.pixels.end(), coverage.begin(),
                   [](std::uint8_t p) { return static_cast<std::uint8_t>(255 - p); });
    for (const Box& b : boxes)
        plate.cells.push_back(glyphCell(coverage.data(), line.width, line.height, b));
    plate.belowFoot = belowFoot(boxes, row.height);
    if (!shareOut)
        for (const Box& b : boxes)
            plate.widths.push_back(static_cast<double>(b.width()) / b.height());
    return plate;
}

} // namespace kavrin
