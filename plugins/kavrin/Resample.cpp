#include "Resample.h"

#include <algorithm>
#include <cmath>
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

GreyImage enlargedPart(const GreyImage& image, Box box, double factor)
{
    box = {std::clamp(box.left, 0, image.width), std::clamp(box.top, 0, image.height),
           std::clamp(box.right, 0, image.width), std::clamp(box.bottom, 0, image.height)};
    const int width = static_cast<int>(box.width() * factor);
    const int height = static_cast<int>(box.height() * factor);
    if (width <= 0 || height <= 0)
        return {};
    GreyImage out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.row(y)[x] = roundedByte(
                sampleBilinear(image, box.left + (x + 0.5) / factor - 0.5, box.top + (y + 0.5) / factor - 0.5));
    return out;
}

GreyImage reduced(const GreyImage& image, int factor)
{
    GreyImage out(image.width / factor, image.height / factor);
    std::vector<int> sums(static_cast<std::size_t>(out.width));
    const int area = factor * factor;
    for (int y = 0; y < out.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int dy = 0; dy < factor; ++dy) {
            const std::uint8_t* in = image.row(y * factor + dy);
            for (int x = 0; x < out.width * factor; ++x)
                sums[static_cast<std::size_t>(x / factor)] += in[x];
        }
        for (int x = 0; x < out.width; ++x)
            out.row(y)[x] = static_cast<std::uint8_t>((sums[static_cast<std::size_t>(x)] + area / 2) / area);
    }
    return out;
}

} // namespace kavrin
