#include "Blobs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "InkRuns.h"

namespace kavrin {
namespace {

void addRow(std::vector<std::uint32_t>& columns, const std::uint8_t* row, int sign)
{
    for (std::size_t x = 0; x < columns.size(); ++x)
        columns[x] += static_cast<std::uint32_t>(sign * row[x]);
}

// Marks one row's ink, dark or light or both (a null row is not marked): where the pixel differs
// from its square's mean by more than the offset, compared as sums (the pixel times the square's
// area against its sum) to stay in integers. `running` holds the running total of the column sums
// of the `rows` rows around it.
void markRow(const std::uint8_t* row, const std::vector<std::uint32_t>& running, int rows, int radius, int offset,
             std::uint8_t* dark, std::uint8_t* light, int width)
{
    const int r = radius;
    const auto mark = [&](int x, int x0, int x1) {
        const auto sum = static_cast<int>(running[static_cast<std::size_t>(x1)] - running[static_cast<std::size_t>(x0)]);
        const int area = (x1 - x0) * rows;
        const int difference = static_cast<int>(row[x]) * area - sum;
        if (dark)
            dark[x] = difference < -offset * area;
        if (light)
            light[x] = difference > offset * area;
    };
    const int innerFirst = std::min(r, width);
    const int innerLast = std::max(innerFirst, width - r - 1);
    for (int x = 0; x < innerFirst; ++x)
        mark(x, 0, std::min(x + r + 1, width));
    // Away from the picture's sides the square is whole: loops without clamps, which vectorise.
    const int area = (2 * r + 1) * rows;
    const int limit = offset * area;
    const std::uint32_t* sums = running.data();
    if (dark)
        for (int x = innerFirst; x < innerLast; ++x)
            dark[x] = static_cast<int>(row[x]) * area - static_cast<int>(sums[x + r + 1] - sums[x - r]) < -limit;
    if (light)
        for (int x = innerFirst; x < innerLast; ++x)
            light[x] = static_cast<int>(row[x]) * area - static_cast<int>(sums[x + r + 1] - sums[x - r]) > limit;
    for (int x = innerLast; x < width; ++x)
        mark(x, std::max(x - r, 0), std::min(x + r + 1, width));
}

// Marks the ink of `image` into `dark` and (or) `light`, each of its size or null.
void markInks(const GreyImage& image, int radius, int offset, std::uint8_t* dark, std::uint8_t* light)
{
    const int width = image.width, height = image.height, r = radius;
    // The square's sum is kept as column sums over its rows, moved down a row at a time, and
    // their running total along the row: a few passes over rows, no table of the whole picture.
    std::vector<std::uint32_t> columns(static_cast<std::size_t>(width), 0);
    std::vector<std::uint32_t> running(static_cast<std::size_t>(width) + 1, 0);
    for (int y = 0; y < std::min(r, height); ++y)
        addRow(columns, image.row(y), +1);
    for (int y = 0; y < height; ++y) {
        if (y + r < height)
            addRow(columns, image.row(y + r), +1);
        if (y - r - 1 >= 0)
            addRow(columns, image.row(y - r - 1), -1);
        for (int x = 0; x < width; ++x)
            running[static_cast<std::size_t>(x) + 1] = running[static_cast<std::size_t>(x)] + columns[static_cast<std::size_t>(x)];
        const int rows = std::min(y + r + 1, height) - std::max(y - r, 0);
        const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        markRow(image.row(y), running, rows, radius, offset, dark ? dark + at : nullptr, light ? light + at : nullptr, width);
    }
}

// The roots of groups joined by union-find over runs.
int rootOf(std::vector<int>& parent, int g)
{
    while (parent[static_cast<std::size_t>(g)] != g) {
        parent[static_cast<std::size_t>(g)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(g)])];
        g = parent[static_cast<std::size_t>(g)];
    }
    return g;
}

// The runs of ink row by row, each joined to the runs of the row above that touch it (8-connected:
// a diagonal neighbour counts).
std::vector<InkRun> linkedRuns(const std::vector<std::uint8_t>& ink, int width, int height, std::vector<int>& parent)
{
    std::vector<InkRun> runs;
    std::size_t above = 0, aboveEnd = 0; // the previous row's runs
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = ink.data() + static_cast<std::size_t>(y) * width;
        const std::size_t rowStart = runs.size();
        for (int x = nextInk(row, 0, width); x < width; x = nextInk(row, x, width)) {
            const int left = x;
            x = runEnd(row, x, width);
            InkRun run{y, left, x, static_cast<int>(parent.size())};
            parent.push_back(run.group);
            while (above < aboveEnd && runs[above].right < left)
                ++above;
            for (std::size_t a = above; a < aboveEnd && runs[a].left <= x; ++a) {
                const int ra = rootOf(parent, runs[a].group), rb = rootOf(parent, run.group);
                parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
            }
            runs.push_back(run);
        }
        above = rowStart;
        aboveEnd = runs.size();
    }
    return runs;
}

// The blobs a group of ink gives: none when it is too short, too tall or wider than a plate's
// row; itself when it is no wider than two characters; and, when it is wider than a character,
// the pieces of characters that blur or foreshortening ran together, at a character's pitch (at
// least three where the group is too wide to be taken whole).
struct GroupBlobs {
    bool whole = false;
    int pieces = 0;
};

GroupBlobs blobsOf(const Box& box, int minHeight, int maxHeight)
{
    const int h = box.height();
    const double w = box.width();
    if (h < minHeight || h > maxHeight || w > kMaxRunTogether * h)
        return {};
    if (w <= kWidestCharacter * h)
        return {true, 0};
    const int pieces = static_cast<int>(std::lround(w / (kCharacterPitch * h)));
    if (w <= kMaxBlobWidth * h)
        return {true, std::max(2, pieces)};
    return {false, std::max(3, pieces)};
}

} // namespace

std::vector<std::uint8_t> markInk(const GreyImage& image, const InkOptions& options)
{
    std::vector<std::uint8_t> ink(image.pixels.size(), 0);
    if (!image.empty())
        markInks(image, options.radius, options.offset, options.darkInk ? ink.data() : nullptr,
                 options.darkInk ? nullptr : ink.data());
    return ink;
}

InkBothWays markInkBothWays(const GreyImage& image, int radius, int offset)
{
    InkBothWays ink{std::vector<std::uint8_t>(image.pixels.size(), 0), std::vector<std::uint8_t>(image.pixels.size(), 0)};
    if (!image.empty())
        markInks(image, radius, offset, ink.dark.data(), ink.light.data());
    return ink;
}

InkGroups inkGroups(const std::vector<std::uint8_t>& ink, int width, int height)
{
    std::vector<int> parent;
    InkGroups groups{linkedRuns(ink, width, height, parent), 0};
    // Each root numbered as its first run comes: the groups in the order of their first pixels.
    std::vector<int> number(parent.size(), -1);
    for (InkRun& run : groups.runs) {
        int& n = number[static_cast<std::size_t>(rootOf(parent, run.group))];
        if (n < 0)
            n = groups.count++;
        run.group = n;
    }
    return groups;
}

std::vector<Box> InkGroups::boxes() const
{
    std::vector<Box> boxes(static_cast<std::size_t>(count), Box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0});
    for (const InkRun& run : runs) {
        Box& b = boxes[static_cast<std::size_t>(run.group)];
        b = {std::min(b.left, run.left), std::min(b.top, run.y), std::max(b.right, run.right), std::max(b.bottom, run.y + 1)};
    }
    return boxes;
}

std::vector<Blob> characterBlobs(const std::vector<std::uint8_t>& ink, int width, int height, int minHeight,
                                 int maxHeight)
{
    const InkGroups groups = inkGroups(ink, width, height);
    const std::vector<Box> boxes = groups.boxes();
    // Each group's blobs: itself, and (or) the pieces of characters run together it is cut into,
    // numbered from first[g]; filled from the runs, each piece clipped to its columns.
    std::vector<int> first(boxes.size() + 1, 0);
    std::vector<GroupBlobs> kinds(boxes.size());
    for (std::size_t g = 0; g < boxes.size(); ++g) {
        kinds[g] = blobsOf(boxes[g], minHeight, maxHeight);
        first[g + 1] = first[g] + (kinds[g].whole ? 1 : 0) + kinds[g].pieces;
    }
    const Box none{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0};
    std::vector<Blob> all(static_cast<std::size_t>(first.back()), Blob{none, 0, false});
    const auto grow = [](Blob& b, int y, int left, int right) {
        b.box = {std::min(b.box.left, left), std::min(b.box.top, y), std::max(b.box.right, right), std::max(b.box.bottom, y + 1)};
        b.area += right - left;
    };
    for (const InkRun& run : groups.runs) {
        const auto g = static_cast<std::size_t>(run.group);
        const Box& box = boxes[g];
        const GroupBlobs& kind = kinds[g];
        int slot = first[g];
        if (kind.whole) {
            Blob& b = all[static_cast<std::size_t>(slot++)];
            grow(b, run.y, run.left, run.right);
            b.cut = kind.pieces > 0;
        }
        for (int k = 0; k < kind.pieces; ++k, ++slot) {
            const int left = std::max(run.left, box.left + box.width() * k / kind.pieces);
            const int right = std::min(run.right, box.left + box.width() * (k + 1) / kind.pieces);
            if (left >= right)
                continue;
            Blob& b = all[static_cast<std::size_t>(slot)];
            grow(b, run.y, left, right);
            b.piece = true;
        }
    }
    std::erase_if(all, [&](const Blob& b) { return b.area == 0 || b.box.height() < minHeight || b.box.height() > maxHeight; });
    return all;
}

} // namespace kavrin
