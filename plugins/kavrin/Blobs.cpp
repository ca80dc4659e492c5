#include "Blobs.h"

#include <algorithm>
#include <cstddef>

namespace kavrin {
namespace {

// Summed-area table with a zero row and column in front.
std::vector<std::uint32_t> integral(const GreyImage& image)
{
    const int w = image.width + 1;
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(w) * static_cast<std::size_t>(image.height + 1), 0);
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t rowSum = 0;
        const std::uint8_t* row = image.row(y);
        std::uint32_t* above = sums.data() + static_cast<std::size_t>(y) * w;
        std::uint32_t* here = above + w;
        for (int x = 0; x < image.width; ++x) {
            rowSum += row[x];
            here[x + 1] = above[x + 1] + rowSum;
        }
    }
    return sums;
}

// Flood-fills the group at (x, y), clearing it from `ink`, and returns its box and size.
Blob takeGroup(std::vector<std::uint8_t>& ink, int width, int height, int x, int y, std::vector<int>& stack)
{
    Blob blob{{x, y, x + 1, y + 1}, 0};
    stack.clear();
    stack.push_back(y * width + x);
    ink[static_cast<std::size_t>(y * width + x)] = 0;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int px = at % width;
        const int py = at / width;
        ++blob.area;
        blob.box = {std::min(blob.box.left, px), std::min(blob.box.top, py), std::max(blob.box.right, px + 1),
                    std::max(blob.box.bottom, py + 1)};
        for (int ny = std::max(py - 1, 0); ny <= std::min(py + 1, height - 1); ++ny)
            for (int nx = std::max(px - 1, 0); nx <= std::min(px + 1, width - 1); ++nx) {
                std::uint8_t& n = ink[static_cast<std::size_t>(ny * width + nx)];
                if (n) {
                    n = 0;
                    stack.push_back(ny * width + nx);
                }
            }
    }
    return blob;
}

} // namespace

std::vector<std::uint8_t> markInk(const GreyImage& image, const InkOptions& options)
{
    std::vector<std::uint8_t> ink(image.pixels.size(), 0);
    if (image.empty())
        return ink;
    const std::vector<std::uint32_t> sums = integral(image);
    const int w = image.width + 1;
    for (int y = 0; y < image.height; ++y) {
        const int y0 = std::max(y - options.radius, 0);
        const int y1 = std::min(y + options.radius + 1, image.height);
        const std::uint32_t* top = sums.data() + static_cast<std::size_t>(y0) * w;
        const std::uint32_t* bottom = sums.data() + static_cast<std::size_t>(y1) * w;
        const std::uint8_t* row = image.row(y);
        std::uint8_t* out = ink.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            const int x0 = std::max(x - options.radius, 0);
            const int x1 = std::min(x + options.radius + 1, image.width);
            const std::uint32_t sum = bottom[x1] - bottom[x0] - top[x1] + top[x0];
            const int area = (x1 - x0) * (y1 - y0);
            const int difference = static_cast<int>(row[x]) * area - static_cast<int>(sum);
            out[x] = options.darkInk ? difference < -options.offset * area : difference > options.offset * area;
        }
    }
    return ink;
}

std::vector<Blob> characterBlobs(const std::vector<std::uint8_t>& ink, int width, int height, int minHeight,
                                 int maxHeight)
{
    std::vector<std::uint8_t> left = ink;
    std::vector<Blob> blobs;
    std::vector<int> stack;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!left[static_cast<std::size_t>(y * width + x)])
                continue;
            const Blob blob = takeGroup(left, width, height, x, y, stack);
            const int h = blob.box.height();
            if (h >= minHeight && h <= maxHeight && blob.box.width() <= kMaxBlobWidth * h)
                blobs.push_back(blob);
        }
    return blobs;
}

} // namespace kavrin
