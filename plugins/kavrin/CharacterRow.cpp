#include "CharacterRow.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kavrin {
namespace {

constexpr int kPlateCharacters = 7;
constexpr int kMinRow = 4;
constexpr int kMaxRow = 9;
constexpr double kMaxGap = 1.3;        // space between blobs, in character heights
constexpr double kHeightRatio = 1.35;  // largest ratio of a blob's height to the row's
constexpr double kLineTolerance = 0.3; // distance of a blob's centre from the row's line, in heights
constexpr double kMaxSlope = 0.2;      // about 11 degrees

double relativeSpread(const std::vector<double>& values)
{
    if (values.size() < 2)
        return 0;
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return mean > 0 ? std::sqrt(squares / static_cast<double>(values.size())) / mean : 1;
}

// Where the row's line passes at x: through the first and last centres, level for one blob.
double lineAt(const CharacterRow& row, double x)
{
    const Blob& first = row.blobs.front();
    const Blob& last = row.blobs.back();
    if (row.blobs.size() < 2)
        return first.centreY();
    const double slope = (last.centreY() - first.centreY()) / (last.centreX() - first.centreX());
    return last.centreY() + slope * (x - last.centreX());
}

bool fits(const CharacterRow& row, const Blob& next)
{
    const Blob& last = row.blobs.back();
    const double h = row.meanHeight();
    const double dx = next.centreX() - last.centreX();
    if (dx < 0.25 * h || next.box.left - last.box.right > kMaxGap * h)
        return false;
    const double ratio = next.box.height() / h;
    if (ratio > kHeightRatio || ratio < 1 / kHeightRatio)
        return false;
    const double slack = row.blobs.size() < 2 ? kMaxSlope * dx : 0;
    return std::abs(next.centreY() - lineAt(row, next.centreX())) <= kLineTolerance * h + slack;
}

// The nearest blob from `from` on (in the index's order) that continues the row, or -1. Only
// blobs whose centre can lie near the row's line within reach are looked at.
int nextInRow(const BlobIndex& index, std::size_t from, const CharacterRow& row)
{
    const Blob& last = row.blobs.back();
    const double h = row.meanHeight();
    const double reach = last.box.right + kMaxGap * h;
    const double farthest = reach + kMaxBlobWidth * kHeightRatio * h / 2; // the farthest a centre can lie
    const double slack = kLineTolerance * h + (row.blobs.size() < 2 ? kMaxSlope * (farthest - last.centreX()) : 0);
    const double nearY = lineAt(row, last.centreX()), farY = lineAt(row, farthest);
    const std::vector<Blob>& blobs = index.blobs();
    int best = -1;
    index.forEachNear(from, reach, std::min(nearY, farY) - slack, std::max(nearY, farY) + slack, [&](std::size_t j) {
        if (!fits(row, blobs[j]))
            return;
        const Blob* chosen = best < 0 ? nullptr : &blobs[static_cast<std::size_t>(best)];
        if (!chosen || blobs[j].box.left < chosen->box.left ||
            (blobs[j].box.left == chosen->box.left && j < static_cast<std::size_t>(best)))
            best = static_cast<int>(j);
    });
    return best;
}

double scoreOf(const CharacterRow& row)
{
    std::vector<double> pitches;
    std::vector<double> heights;
    for (std::size_t i = 0; i < row.blobs.size(); ++i) {
        heights.push_back(row.blobs[i].box.height());
        if (i > 0)
            pitches.push_back(row.blobs[i].centreX() - row.blobs[i - 1].centreX());
    }
    const double count = std::abs(static_cast<double>(row.blobs.size()) - kPlateCharacters);
    return -count - 2 * relativeSpread(pitches) - 3 * relativeSpread(heights);
}

} // namespace

double CharacterRow::meanHeight() const
{
    double sum = 0;
    for (const Blob& b : blobs)
        sum += b.box.height();
    return blobs.empty() ? 0 : sum / static_cast<double>(blobs.size());
}

bool CharacterRow::runTogether() const
{
    return std::any_of(blobs.begin(), blobs.end(), [](const Blob& b) { return b.piece; });
}

std::vector<CharacterRow> findCharacterRows(const BlobIndex& index, bool darkInk)
{
    const std::vector<Blob>& blobs = index.blobs();
    std::vector<bool> inner(blobs.size(), false); // already inside a row: starts no row of its own
    std::vector<CharacterRow> rows;
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        if (inner[i])
            continue;
        CharacterRow row{{blobs[i]}, darkInk, 0};
        std::vector<std::size_t> members;
        for (int j = nextInRow(index, i + 1, row); j >= 0; j = nextInRow(index, static_cast<std::size_t>(j) + 1, row)) {
            row.blobs.push_back(blobs[static_cast<std::size_t>(j)]);
            members.push_back(static_cast<std::size_t>(j));
        }
        // A row too long for a plate (a facade's windows, a line of text) is passed over whole:
        // starting again from each of its members would cost the square of its length.
        if (row.blobs.size() >= kMinRow)
            for (std::size_t m : members)
                inner[m] = true;
        if (row.blobs.size() < kMinRow || row.blobs.size() > kMaxRow)
            continue;
        row.score = scoreOf(row);
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const CharacterRow& a, const CharacterRow& b) { return a.score > b.score; });
    return rows;
}

} // namespace kavrin
