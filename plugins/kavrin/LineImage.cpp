#include "LineImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "Resample.h"

namespace kavrin {
namespace {

constexpr double kEndSlack = 0.5; // room beyond the first and last blob, in character heights

// The band resampled: x runs along the row, y across it, characters kLineCharHeight high with
// kLineMargin above and below.
GreyImage straighten(const GreyImage& source, const RowGeometry& band)
{
    const double height = std::max(band.heightAt((band.left + band.right) / 2), 1.0);
    const double left = band.left - kEndSlack * height;
    const double right = band.right + kEndSlack * height;
    const int width = std::clamp(static_cast<int>(std::lround((right - left) * kLineCharHeight / height)), 1, 2000);
    // A turned plate's characters lean with it: each column is sampled across the band, at right
    // angles to it, so they come out upright (sampling straight down would shear them).
    const double slope = (band.top.b + band.bottom.b) / 2;
    GreyImage out(width, kLineCharHeight + 2 * kLineMargin);
    for (int u = 0; u < out.width; ++u) {
        const double x = left + (right - left) * (u + 0.5) / out.width;
        const double top = band.top.at(x);
        const double step = band.heightAt(x) / kLineCharHeight;
        for (int v = 0; v < out.height; ++v) {
            const double down = (v - kLineMargin + 0.5) * step;
            out.row(v)[u] = static_cast<std::uint8_t>(std::lround(sampleBilinear(source, x - slope * down, top + down)));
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

// Clears each 8-connected ink group (0) that is not a character: too short, off the text band,
// or cut by the left or right end.
void keepCharacters(GreyImage& line)
{
    std::vector<std::uint8_t> seen(line.pixels.size(), 0);
    std::vector<int> group, stack;
    const int w = line.width, h = line.height;
    for (int start = 0; start < w * h; ++start) {
        if (seen[static_cast<std::size_t>(start)] || line.pixels[static_cast<std::size_t>(start)] != 0)
            continue;
        group.clear();
        stack.assign(1, start);
        seen[static_cast<std::size_t>(start)] = 1;
        Box box{w, h, 0, 0};
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            group.push_back(at);
            const int x = at % w, y = at / w;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                    const int n = ny * w + nx;
                    if (!seen[static_cast<std::size_t>(n)] && line.pixels[static_cast<std::size_t>(n)] == 0) {
                        seen[static_cast<std::size_t>(n)] = 1;
                        stack.push_back(n);
                    }
                }
        }
        const int middle = (box.top + box.bottom) / 2;
        const bool character = box.height() >= kLineCharHeight / 2 && box.height() <= kLineCharHeight * 3 / 2 &&
                               middle > kLineMargin && middle < kLineMargin + kLineCharHeight && box.left > 0 &&
                               box.right < w;
        if (!character)
            for (int at : group)
                line.pixels[static_cast<std::size_t>(at)] = 255;
    }
}

// The characters set apart again at an even pitch: each run of inked columns is one character,
// followed by kGap blank columns. Squeezed fonts and blur join characters that a recogniser then
// misreads; a plate's hyphen is gone by now.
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

GreyImage lineImage(const GreyImage& source, const RowGeometry& band, bool darkInk, int shift)
{
    if (source.empty())
        return {};
    GreyImage line = straighten(source, band);
    const int threshold = otsuThreshold(line, kLineMargin, kLineMargin + kLineCharHeight) + (darkInk ? shift : -shift);
    for (std::uint8_t& p : line.pixels) {
        const bool ink = darkInk ? p <= threshold : p > threshold;
        p = ink ? 0 : 255;
    }
    keepCharacters(line);
    return respaced(line);
}

} // namespace kavrin
