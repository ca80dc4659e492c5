#include "Unblur.h"

#include <algorithm>
#include <vector>

#include "Resample.h"

namespace kavrin {
namespace {

// `row` blurred by a line `length` pixels long centred on each pixel, the row's ends extended:
// a running sum, so the cost does not grow with the length.
void smeared(const std::vector<float>& row, int length, std::vector<float>& out)
{
    const int n = static_cast<int>(row.size()), half = length / 2;
    const auto at = [&](int x) { return row[static_cast<std::size_t>(std::clamp(x, 0, n - 1))]; };
    float sum = 0;
    for (int x = -half; x <= half; ++x)
        sum += at(x);
    for (int x = 0; x < n; ++x) {
        out[static_cast<std::size_t>(x)] = sum / static_cast<float>(length);
        sum += at(x + half + 1) - at(x - half);
    }
}

GreyImage unblurredAlongRows(const GreyImage& image, int length, int rounds)
{
    GreyImage out(image.width, image.height);
    const auto width = static_cast<std::size_t>(image.width);
    std::vector<float> seen(width), estimate(width), blurred(width), ratio(width);
    for (int y = 0; y < image.height; ++y) {
        // Levels from 1, not 0, so that no ratio divides by nothing.
        std::transform(image.row(y), image.row(y) + image.width, seen.begin(), [](std::uint8_t v) { return v + 1.0F; });
        estimate = seen;
        for (int round = 0; round < rounds; ++round) {
            smeared(estimate, length, blurred);
            for (std::size_t x = 0; x < width; ++x)
                ratio[x] = seen[x] / std::max(blurred[x], 1e-3F);
            smeared(ratio, length, blurred); // the line is symmetric: its own mirror
            for (std::size_t x = 0; x < width; ++x)
                estimate[x] *= blurred[x];
        }
        std::transform(estimate.begin(), estimate.end(), out.row(y),
                       [](float v) { return roundedByte(std::clamp(v - 1.0F, 0.0F, 255.0F)); });
    }
    return out;
}

GreyImage transposed(const GreyImage& image)
{
    GreyImage out(image.height, image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.row(x)[y] = image.at(x, y);
    return out;
}

// The blur length told from the correlation of neighbouring changes of level along the rows
// (`alongRows`) or the columns of `image`.
double blurLength(const GreyImage& image, bool alongRows)
{
    const int dx = alongRows ? 1 : 0, dy = alongRows ? 0 : 1;
    double power = 0, correlation = 0;
    for (int y = 0; y + 2 * dy < image.height; ++y)
        for (int x = 0; x + 2 * dx < image.width; ++x) {
            const int first = image.at(x + dx, y + dy) - image.at(x, y);
            const int second = image.at(x + 2 * dx, y + 2 * dy) - image.at(x + dx, y + dy);
            power += first * first;
            correlation += first * second;
        }
    return power > 0 ? 1 / std::max(1 - correlation / power, 1e-3) : 1;
}

} // namespace

Blur blurOf(const GreyImage& image)
{
    // Measured around the plates of the tuning photos: sharp, noisy or small rows are at most 1.3
    // pixels long either way and at most 0.2 longer along than across; rows blurred by motion 3 to
    // 7 pixels long at least 0.3 longer along; out-of-focus rows 1.1 to 3.7 along.
    constexpr double kExcessAlongRows = 0.3;
    constexpr double kLeastSoft = 1.4;
    const double along = blurLength(image, true), across = blurLength(image, false);
    if (along - across >= kExcessAlongRows)
        return Blur::AlongRows;
    return std::min(along, across) >= kLeastSoft ? Blur::Alike : Blur::Sharp;
}

GreyImage unblurred(const GreyImage& image, Blur blur, int length, int rounds)
{
    GreyImage out = unblurredAlongRows(image, length, rounds);
    if (blur == Blur::Alike)
        out = transposed(unblurredAlongRows(transposed(out), length, rounds));
    return out;
}

} // namespace kavrin
