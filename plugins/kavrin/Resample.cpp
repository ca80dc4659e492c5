#include "Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kavrin {

double sampleBilinear(const GreyImage& image, double x, double y)
{
    x = std::clamp(x, 0.0, image.width - 1.0);
    y = std::clamp(y, 0.0, image.height - 1.0);
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, image.width - 1);
    const int y1 = std::min(y0 + 1, image.height - 1);
    const double fx = x - x0, fy = y - y0;
    const double top = image.at(x0, y0) * (1 - fx) + image.at(x1, y0) * fx;
    const double bottom = image.at(x0, y1) * (1 - fx) + image.at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

namespace {

// Where an output pixel's centre falls between two source pixels along one axis, the picture's
// edge extended, worked out once for a whole row or column of the output.
struct Between {
    int first = 0;
    int second = 0;
    double weight = 0; // of the second
};

std::vector<Between> samplesAlong(int outputs, int start, double factor, int size)
{
    std::vector<Between> along(static_cast<std::size_t>(outputs));
    for (int i = 0; i < outputs; ++i) {
        const double at = std::clamp(start + (i + 0.5) / factor - 0.5, 0.0, size - 1.0);
        const int first = static_cast<int>(at);
        along[static_cast<std::size_t>(i)] = {first, std::min(first + 1, size - 1), at - first};
    }
    return along;
}

} // namespace

GreyImage enlargedPart(const GreyImage& image, Box box, double factor)
{
    box = {std::clamp(box.left, 0, image.width), std::clamp(box.top, 0, image.height),
           std::clamp(box.right, 0, image.width), std::clamp(box.bottom, 0, image.height)};
    const int width = static_cast<int>(box.width() * factor);
    const int height = static_cast<int>(box.height() * factor);
    if (width <= 0 || height <= 0)
        return {};
    // Each pixel as sampleBilinear gives it, the same sums in the same order.
    const std::vector<Between> columns = samplesAlong(width, box.left, factor, image.width);
    const std::vector<Between> rows = samplesAlong(height, box.top, factor, image.height);
    GreyImage out(width, height);
    for (int y = 0; y < height; ++y) {
        const Between& r = rows[static_cast<std::size_t>(y)];
        const std::uint8_t* upper = image.row(r.first);
        const std::uint8_t* lower = image.row(r.second);
        std::uint8_t* to = out.row(y);
        for (int x = 0; x < width; ++x) {
            const Between& c = columns[static_cast<std::size_t>(x)];
            const double top = upper[c.first] * (1 - c.weight) + upper[c.second] * c.weight;
            const double bottom = lower[c.first] * (1 - c.weight) + lower[c.second] * c.weight;
            to[x] = roundedByte(top * (1 - r.weight) + bottom * r.weight);
        }
    }
    return out;
}

GreyImage reduced(const GreyImage& image, int factor)
{
    GreyImage out(image.width / factor, image.height / factor);
    const int area = factor * factor;
    // Each square's mean, rounded, looked up by its sum: no division per pixel.
    std::vector<std::uint8_t> meanOf(static_cast<std::size_t>(255 * area + 1));
    for (std::size_t sum = 0; sum < meanOf.size(); ++sum)
        meanOf[sum] = static_cast<std::uint8_t>((static_cast<int>(sum) + area / 2) / area);
    // The rows of each square summed column by column first (a loop that vectorises), then each
    // square's columns.
    const auto columns = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(factor);
    std::vector<std::uint32_t> sums(columns);
    for (int y = 0; y < out.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int dy = 0; dy < factor; ++dy) {
            const std::uint8_t* in = image.row(y * factor + dy);
            for (std::size_t x = 0; x < columns; ++x)
                sums[x] += in[x];
        }
        std::uint8_t* row = out.row(y);
        const std::uint32_t* square = sums.data();
        for (int x = 0; x < out.width; ++x, square += factor) {
            std::uint32_t sum = 0;
            for (int k = 0; k < factor; ++k)
                sum += square[k];
            row[x] = meanOf[sum];
        }
    }
    return out;
}

} // namespace kavrin
