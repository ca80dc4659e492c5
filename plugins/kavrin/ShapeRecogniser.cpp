#include "ShapeRecogniser.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "GlyphCell.h"
#include "GlyphTemplates.h"

namespace kavrin {
namespace {

constexpr int kPlateLength = 7;
// A character counts when it matches its best shape well enough and clearly better than any other
// character allowed there: its lead is the share of the runner-up's distance from a perfect
// match (correlation 1) that it closes. Set on the benchmark's photos for no wrong plates.
constexpr double kMinScore = 0.55;
constexpr double kMinMargin = 0.12;

enum class Kind { Letter, Digit, Either };

// ABC1234 and ABC1D23: the fifth place holds a digit on the older plates, a letter on the newer.
Kind kindAt(int position)
{
    return position < 3 ? Kind::Letter : position == 4 ? Kind::Either : Kind::Digit;
}

bool allowed(char c, Kind kind)
{
    const bool digit = c >= '0' && c <= '9';
    return kind == Kind::Either || (kind == Kind::Digit) == digit;
}

double correlation(const GlyphCell& a, const GlyphCell& b)
{
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double x = a[i], y = b[i];
        sa += x;
        sb += y;
        saa += x * x;
        sbb += y * y;
        sab += x * y;
    }
    const double n = static_cast<double>(a.size());
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    return va > 0 && vb > 0 ? (sab - sa * sb / n) / std::sqrt(va * vb) : 0;
}

struct Choice {
    char character = 0;
    double score = -1; // correlation with its best shape
    double margin = 0; // lead over the runner-up
};

Choice classify(const GlyphCell& cell, Kind kind)
{
    std::vector<std::pair<char, double>> best; // best score of each character
    for (const GlyphTemplate& t : glyphTemplates()) {
        if (!allowed(t.character, kind))
            continue;
        const double score = correlation(cell, t.cell);
        auto it = std::find_if(best.begin(), best.end(), [&](const auto& b) { return b.first == t.character; });
        if (it == best.end())
            best.emplace_back(t.character, score);
        else
            it->second = std::max(it->second, score);
    }
    std::sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (best.size() < 2)
        return {};
    const double lead = (best[0].second - best[1].second) / std::max(1e-6, 1 - best[1].second);
    return {best[0].first, best[0].second, lead};
}

// The rows a character's ink spans within its columns.
Box inkBox(const GreyImage& ink, std::pair<int, int> columns)
{
    Box box{columns.first, ink.height, columns.second, 0};
    for (int y = 0; y < ink.height; ++y)
        for (int x = columns.first; x < columns.second; ++x)
            if (ink.at(x, y) == 0) {
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

} // namespace

std::optional<std::string> ShapeRecogniser::plateIn(const GreyImage& line)
{
    const std::vector<std::pair<int, int>> columns = inkColumns(line);
    if (columns.size() != kPlateLength)
        return std::nullopt;
    std::vector<std::uint8_t> coverage(line.pixels.size());
    std::transform(line.pixels.begin(), line.pixels.end(), coverage.begin(),
                   [](std::uint8_t p) { return static_cast<std::uint8_t>(255 - p); });
    std::string plate;
    for (int i = 0; i < kPlateLength; ++i) {
        const Box box = inkBox(line, columns[static_cast<std::size_t>(i)]);
        const Choice choice = classify(glyphCell(coverage.data(), line.width, line.height, box), kindAt(i));
        if (choice.score < kMinScore || choice.margin < kMinMargin)
            return std::nullopt;
        plate += choice.character;
    }
    return plate;
}

} // namespace kavrin
