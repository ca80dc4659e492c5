#include "PlateForm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kavrin {
namespace {

// The strip looked at, in the row's character heights above its top: inside the newer plate's band
// for every proportion of band, gap and characters that plates are drawn in.
constexpr double kStripFrom = 0.52;
constexpr double kStripTo = 0.65;
// Shares of the strip darker than halfway between the row's ink and its ground: the band leaves
// only its own small light lettering, a city line darkens little of the strip.
constexpr double kBandShare = 0.85;
constexpr double kGroundShare = 0.3;
// The band's lettering: somewhere between these heights above the row, a line across it that is
// mostly dark, its middle third at least this light.
constexpr double kLetteringFrom = 0.35;
constexpr double kLetteringTo = 0.95;
constexpr double kDarkAcrossBand = 0.6;
constexpr double kLightLettering = 0.2;
constexpr std::size_t kMinRowPixels = 20;

// The shares of a line of pixels that are darker than halfway between the row's ink and ground.
struct LineShares {
    double dark = 0;         // across the whole row
    double darkInMiddle = 0; // across its middle third
};

// The shares of the line `above` character heights above the row's top; nothing where it leaves
// the picture.
std::optional<LineShares> sharesAbove(const GreyImage& image, const RowGeometry& band, double above, int halfway)
{
    const double middle = (band.left + band.right) / 2, third = (band.right - band.left) / 6;
    int pixels = 0, dark = 0, middlePixels = 0, darkInMiddle = 0;
    for (int x = std::max(0, static_cast<int>(band.left)); x < std::min(image.width, static_cast<int>(band.right)); ++x) {
        const auto y = static_cast<int>(std::floor(band.top.at(x) - above * band.heightAt(x)));
        if (y < 0 || y >= image.height)
            return std::nullopt;
        const bool isDark = image.at(x, y) < halfway;
        ++pixels;
        dark += isDark ? 1 : 0;
        if (std::abs(x - middle) <= third) {
            ++middlePixels;
            darkInMiddle += isDark ? 1 : 0;
        }
    }
    if (pixels == 0 || middlePixels == 0)
        return std::nullopt;
    return LineShares{static_cast<double>(dark) / pixels, static_cast<double>(darkInMiddle) / middlePixels};
}

// Halfway between the row's ink and its ground: the darkest and lightest tenths of its band.
std::optional<int> halfwayInRow(const GreyImage& image, const RowGeometry& band)
{
    std::vector<std::uint8_t> row;
    for (int x = std::max(0, static_cast<int>(band.left)); x < std::min(image.width, static_cast<int>(band.right)); ++x)
        for (int y = std::max(0, static_cast<int>(band.top.at(x))); y < std::min(image.height, static_cast<int>(band.bottom.at(x))); ++y)
            row.push_back(image.at(x, y));
    if (row.size() < kMinRowPixels)
        return std::nullopt;
    const auto tenth = static_cast<std::ptrdiff_t>(row.size() / 10);
    std::nth_element(row.begin(), row.begin() + tenth, row.end());
    const int ink = row[static_cast<std::size_t>(tenth)];
    std::nth_element(row.begin(), row.end() - 1 - tenth, row.end());
    const int ground = *(row.end() - 1 - tenth);
    return (ink + ground) / 2;
}

// The dark strip's share, the mean over its lines; nothing where it leaves the picture.
std::optional<double> stripShare(const GreyImage& image, const RowGeometry& band, int halfway, double step)
{
    double sum = 0;
    int lines = 0;
    for (double above = kStripFrom; above <= kStripTo; above += step, ++lines) {
        const std::optional<LineShares> shares = sharesAbove(image, band, above, halfway);
        if (!shares)
            return std::nullopt;
        sum += shares->dark;
    }
    return lines > 0 ? std::optional(sum / lines) : std::nullopt;
}

// Whether a dark strip above the row is the newer plate's band: it carries the country's name in
// light lettering at its middle, where a dark car's body above a plate that leaves no room above
// its characters (as the camera simulator draws them) is even.
bool letteredBand(const GreyImage& image, const RowGeometry& band, int halfway, double step)
{
    for (double above = kLetteringFrom; above <= kLetteringTo; above += step) {
        const std::optional<LineShares> shares = sharesAbove(image, band, above, halfway);
        if (shares && shares->dark >= kDarkAcrossBand && 1 - shares->darkInMiddle >= kLightLettering)
            return true;
    }
    return false;
}

} // namespace

PlateForm plateFormAround(const GreyImage& image, const RowGeometry& band, bool darkInk)
{
    if (!darkInk)
        return PlateForm::Older;
    const double height = band.heightAt((band.left + band.right) / 2);
    if (height < 1)
        return PlateForm::Unknown;
    const std::optional<int> halfway = halfwayInRow(image, band);
    if (!halfway)
        return PlateForm::Unknown;
    const double step = 1 / height; // a line of pixels
    const std::optional<double> share = stripShare(image, band, *halfway, step);
    if (!share)
        return PlateForm::Unknown;
    if (*share <= kGroundShare)
        return PlateForm::Older;
    return *share >= kBandShare && letteredBand(image, band, *halfway, step) ? PlateForm::Newer : PlateForm::Unknown;
}

} // namespace kavrin
