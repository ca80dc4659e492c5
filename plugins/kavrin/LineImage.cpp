#include "LineImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "Blobs.h"
#include "Resample.h"

namespace kavrin {
namespace {

constexpr double kEndSlack = 0.5; // room beyond the first and last blob, in character heights
constexpr int kBandSlack = kLineCharHeight / 4; // ink kept above and below the characters' band

// How a band is resampled: its characters `charHeight` high with `margin` above and below,
// reaching `endSlack` character heights beyond the row's ends, and `width` wide (0: as long as
// the band is at that scale).
struct Straightening {
    int charHeight = kLineCharHeight;
    int margin = kLineMargin;
    double endSlack = kEndSlack;
    int width = 0;
};

// The band resampled: x runs along the row, y across it.
GreyImage straighten(const GreyImage& source, const RowGeometry& band, const Straightening& to)
{
    const double height = std::max(band.heightAt((band.left + band.right) / 2), 1.0);
    const double left = band.left - to.endSlack * height;
    const double right = band.right + to.endSlack * height;
    const int width = to.width > 0 ? to.width : std::clamp(static_cast<int>(std::lround((right - left) * to.charHeight / height)), 1, 2000);
    // A turned plate's characters lean with it: each column is sampled across the band, at right
    // angles to it, so they come out upright (sampling straight down would shear them).
    const double slope = (band.top.b + band.bottom.b) / 2;
    GreyImage out(width, to.charHeight + 2 * to.margin);
    for (int u = 0; u < out.width; ++u) {
        const double x = left + (right - left) * (u + 0.5) / out.width;
        const double top = band.top.at(x);
        const double step = band.heightAt(x) / to.charHeight;
        for (int v = 0; v < out.height; ++v) {
            const double down = (v - to.margin + 0.5) * step;
            out.row(v)[u] = roundedByte(sampleBilinear(source, x - slope * down, top + down));
        }
    }
    return out;
}

int otsuThreshold(const GreyImage& image, int fromRow, int toRow)
{
    std::array<double, 256> histogram{};
    double total = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width; ++x, ++total)
            ++histogram[image.at(x, y)];
    double sumAll = 0;
    for (int i = 0; i < 256; ++i)
        sumAll += i * histogram[static_cast<std::size_t>(i)];
    double below = 0, sumBelow = 0, best = -1;
    int threshold = 128;
    for (int t = 0; t < 256; ++t) {
        below += histogram[static_cast<std::size_t>(t)];
        sumBelow += t * histogram[static_cast<std::size_t>(t)];
        const double above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double meanBelow = sumBelow / below, meanAbove = (sumAll - sumBelow) / above;
        const double between = below * above * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (between > best) {
            best = between;
            threshold = t;
        }
    }
    return threshold;
}

// Clears long horizontal runs of ink just above and below the characters' band: the edge of the
// plate's frame or of a coloured band, which would join the characters it touches into one group.
void clearEdgesBesideBand(GreyImage& line)
{
    for (int y = kLineMargin - kBandSlack; y < kLineMargin + kLineCharHeight + kBandSlack; ++y) {
        if (y >= kLineMargin && y < kLineMargin + kLineCharHeight)
            continue;
        std::uint8_t* row = line.row(y);
        for (int x = 0; x < line.width;) {
            int end = x;
            while (end < line.width && row[end] == 0)
                ++end;
            if (end - x >= kLineCharHeight)
                std::fill(row + x, row + end, std::uint8_t{255});
            x = std::max(end, x + 1);
        }
    }
}

// A character stands in the band, a tail (Q, J) at most reaching beyond it; what spans all the ink
// kept above and below the band (a side of the plate's frame) is none.
bool isCharacter(const Box& box, int lineWidth)
{
    const int middle = (box.top + box.bottom) / 2;
    return box.height() >= kLineCharHeight / 2 && box.height() < kLineCharHeight + 2 * kBandSlack && middle > kLineMargin &&
           middle < kLineMargin + kLineCharHeight && box.left > 0 && box.right < lineWidth;
}

bool overlapsAny(const Box& box, const std::vector<Box>& others)
{
    return std::any_of(others.begin(), others.end(),
                       [&](const Box& o) { return box.left < o.right + 2 && o.left < box.right + 2; });
}

// The character-like groups of a line, with what tells a side of the plate's frame among them:
// the first or last group, thin and taller than the characters' median.
class CharacterGroups {
public:
    explicit CharacterGroups(std::vector<Box> boxes) : boxes_(std::move(boxes))
    {
        if (boxes_.size() < 3)
            return;
        std::vector<int> heights;
        for (const Box& c : boxes_)
            heights.push_back(c.height());
        std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2), heights.end());
        medianHeight_ = heights[heights.size() / 2];
        const auto [first, last] =
            std::minmax_element(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
        firstLeft_ = first->left;
        lastLeft_ = last->left;
    }

    const std::vector<Box>& boxes() const { return boxes_; }

    bool isFrameSide(const Box& box) const
    {
        const bool atEnd = box.left == firstLeft_ || box.left == lastLeft_;
        return medianHeight_ > 0 && atEnd && box.width() <= kLineCharHeight / 3 && box.height() > 1.2 * medianHeight_;
    }

private:
    std::vector<Box> boxes_;
    int medianHeight_ = 0; // 0: too few groups to tell
    int firstLeft_ = 0;
    int lastLeft_ = 0;
};

// Clears each ink group that is not a character (too short, off the text band, or cut by the left
// or right end, or a side of the frame) or a hyphen standing clear of them (isHyphen), such as the
// older plates set between their letters and digits.
void keepCharacters(GreyImage& line)
{
    std::vector<std::uint8_t> ink(line.pixels.size());
    std::transform(line.pixels.begin(), line.pixels.end(), ink.begin(), [](std::uint8_t p) { return p == 0 ? 1 : 0; });
    const InkGroups groups = inkGroups(ink, line.width, line.height);
    const std::vector<Box> boxes = groups.boxes();
    std::vector<Box> characterBoxes;
    std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(characterBoxes),
                 [&](const Box& box) { return isCharacter(box, line.width); });
    const CharacterGroups characters(std::move(characterBoxes));
    std::vector<bool> kept;
    for (const Box& box : boxes)
        kept.push_back((isCharacter(box, line.width) && !characters.isFrameSide(box)) ||
                       (isHyphen(box) && !overlapsAny(box, characters.boxes())));
    for (const InkRun& run : groups.runs)
        if (!kept[static_cast<std::size_t>(run.group)])
            std::fill(line.row(run.y) + run.left, line.row(run.y) + run.right, std::uint8_t{255});
}

// The characters set apart again at an even pitch: each run of inked columns is one character
// (or a hyphen), followed by kGap blank columns. Squeezed fonts and blur join characters that a
// recogniser then misreads.
GreyImage respaced(const GreyImage& ink)
{
    constexpr int kGap = kLineCharHeight / 3;
    const std::vector<std::pair<int, int>> runs = inkColumns(ink);
    int width = 2 * kLineMargin;
    for (const auto& [from, to] : runs)
        width += to - from + kGap;
    GreyImage out(width, ink.height, 255);
    int at = kLineMargin;
    for (const auto& [from, to] : runs) {
        for (int y = 0; y < ink.height; ++y)
            std::copy(ink.row(y) + from, ink.row(y) + to, out.row(y) + at);
        at += to - from + kGap;
    }
    return out;
}

} // namespace

bool isHyphen(const Box& ink)
{
    const double middle = (ink.top + ink.bottom) / 2.0 - kLineMargin;
    return ink.height() <= kLineCharHeight / 4 && ink.width() >= kLineCharHeight / 8 && ink.width() <= kLineCharHeight &&
           middle > 0.3 * kLineCharHeight && middle < 0.7 * kLineCharHeight;
}

std::vector<std::pair<int, int>> inkColumns(const GreyImage& ink)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < ink.width; ++x) {
        bool inked = false;
        for (int y = 0; y < ink.height && !inked; ++y)
            inked = ink.at(x, y) == 0;
        if (!inked)
            continue;
        if (runs.empty() || runs.back().second != x)
            runs.emplace_back(x, x + 1);
        else
            runs.back().second = x + 1;
    }
    return runs;
}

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

GreyImage withoutHyphens(GreyImage line)
{
    for (const auto& run : inkColumns(line))
        if (isHyphen(inkBox(line, run)))
            for (int y = 0; y < line.height; ++y)
                std::fill(line.row(y) + run.first, line.row(y) + run.second, std::uint8_t{255});
    return respaced(line);
}

StraightBand straightBand(const GreyImage& source, const RowGeometry& band)
{
    if (source.empty())
        return {};
    GreyImage grey = straighten(source, band, {});
    const int otsu = otsuThreshold(grey, kLineMargin, kLineMargin + kLineCharHeight);
    return {std::move(grey), otsu};
}

GreyImage lineImage(const StraightBand& straight, bool darkInk, int shift)
{
    if (straight.grey.empty())
        return {};
    GreyImage line = straight.grey;
    const int threshold = straight.otsu + (darkInk ? shift : -shift);
    for (int y = 0; y < line.height; ++y) {
        // Beyond the band and a little slack for a tail (Q, J) is no character: the plate's frame
        // or city line is cut off there, so that a character touching it is not lost with it.
        const bool inBand = y >= kLineMargin - kBandSlack && y < kLineMargin + kLineCharHeight + kBandSlack;
        for (std::uint8_t& p : std::span(line.row(y), static_cast<std::size_t>(line.width))) {
            const bool ink = inBand && (darkInk ? p <= threshold : p > threshold);
            p = ink ? 0 : 255;
        }
    }
    clearEdgesBesideBand(line);
    keepCharacters(line);
    return respaced(line);
}

GreyImage rowImage(const GreyImage& source, const RowGeometry& band, bool darkInk)
{
    if (source.empty())
        return {};
    GreyImage row = straighten(source, band, {kRowCharHeight, kRowMargin, kRowEndSlack, kRowWidth});
    if (!darkInk)
        for (std::uint8_t& p : row.pixels)
            p = static_cast<std::uint8_t>(255 - p);
    return row;
}

GreyImage lineImage(const GreyImage& source, const RowGeometry& band, bool darkInk, int shift)
{
    return lineImage(straightBand(source, band), darkInk, shift);
}

} // namespace kavrin
