#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "dialogs/adjustments/GammaCurve.h"

using namespace zerlok;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kBlue = 0xFF0000FF;

// The output row of input t, worked out here with natural logarithms and exp instead of log10 and pow.
int expectedRow(int g, int t)
{
    const double level = std::log(1.0 + 9.0 * t / 1023.0) / std::log(10.0);
    const double shaped = t == 0 ? 0.0 : std::exp(g / 100.0 * std::log(level));
    return static_cast<int>(std::floor(128.0 - 128.0 * std::sin(1.5708 * shaped)));
}

std::set<std::pair<int, int>> pixelsOf(const QImage& image, QRgb colour)
{
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                found.insert({x, y});
    return found;
}

bool allWhite(const QImage& image)
{
    return pixelsOf(image, kWhite).size() == std::size_t(image.width() * image.height());
}

} // namespace

TEST(GammaCurve, LinesStopBeforeTheirEndPoint)
{
    EXPECT_EQ(gamma_curve::linePixels({0, 0}, {3, 0}), (std::vector<QPoint>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(gamma_curve::linePixels({1, 1}, {0, 0}), (std::vector<QPoint>{{1, 1}}));
    EXPECT_TRUE(gamma_curve::linePixels({5, 5}, {5, 5}).empty());
    const auto steep = gamma_curve::linePixels({1, 10}, {0, 2});
    ASSERT_EQ(steep.size(), 8u); // one pixel a row, the end row left out
    EXPECT_EQ(steep.front(), QPoint(1, 10));
    EXPECT_EQ(steep.back().y(), 3);
}

// Every input t of a coefficient curve has its point painted, every painted pixel lies on the
// segment of its column or of the column to its right, between the rows of t and t - 1, and the
// segments leave no row out and paint no end point.
TEST(GammaCurve, CoefficientCurvesFollowTheirFormula)
{
    for (int g : {70, 110, 180, 255}) {
        const QImage image = gamma_curve::draw(QString::number(g), "");
        ASSERT_EQ(image.size(), QSize(256, 128));
        std::size_t painted = 0; // a segment paints one pixel a row it crosses, or one when it stays in its row
        for (int t = 4; t <= 1020; t += 4) {
            const int y = expectedRow(g, t);
            painted += std::size_t(std::max(1, std::abs(expectedRow(g, t - 1) - y)));
            ASSERT_LT(y, 128) << "g " << g << " t " << t;
            EXPECT_EQ(image.pixel(t / 4, y), kBlack) << "g " << g << " t " << t;
        }
        EXPECT_EQ(pixelsOf(image, kBlack).size(), painted) << g;
        for (const auto& [x, y] : pixelsOf(image, kBlack)) {
            auto onSegment = [&, x = x, y = y](int t) {
                const int a = expectedRow(g, t), b = expectedRow(g, t - 1);
                return t >= 4 && t <= 1020 && y >= std::min(a, b) && y <= std::max(a, b);
            };
            EXPECT_TRUE(onSegment(4 * x) || onSegment(4 * (x + 1))) << "g " << g << " at " << x << "," << y;
        }
        EXPECT_EQ(pixelsOf(image, kWhite).size() + pixelsOf(image, kBlack).size(), 256u * 128u);
    }
    EXPECT_EQ(gamma_curve::draw("110", "").pixel(255, 0), kBlack); // the standard curve ends at the top
}

TEST(GammaCurve, WhichValuesDrawACurve)
{
    EXPECT_EQ(gamma_curve::draw("1", ""), gamma_curve::draw("110", "")); // 1 is the standard curve
    for (const char* nothing : {"", "2", "69", "256", "999", "abc", "-5"})
        EXPECT_TRUE(allWhite(gamma_curve::draw(nothing, nothing))) << nothing;
    EXPECT_FALSE(allWhite(gamma_curve::draw("70", "")));
}

// Gamma off: a straight line one row up every two columns, from just below the bottom left.
TEST(GammaCurve, GammaOffIsAStraightRisingLine)
{
    std::set<std::pair<int, int>> line;
    for (int x = 2; x <= 255; ++x)
        line.insert({x, 128 - x / 2});
    EXPECT_EQ(pixelsOf(gamma_curve::draw("0", ""), kBlack), line);
    EXPECT_EQ(gamma_curve::pixels(0).front(), QPoint(1, 128)); // the first point lies below the image
}

TEST(GammaCurve, EveryCurveStartsBelowTheImage)
{
    for (int g : {0, 1, 70, 255})
        for (int y = 0; y < 128; ++y)
            EXPECT_EQ(gamma_curve::draw(QString::number(g), "").pixel(0, y), kWhite) << g;
}

TEST(GammaCurve, AlternativeCurveIsPureBlueOverTheBlackOne)
{
    const auto standard = pixelsOf(gamma_curve::draw("110", ""), kBlack);
    EXPECT_EQ(pixelsOf(gamma_curve::draw("", "110"), kBlue), standard);
    EXPECT_TRUE(pixelsOf(gamma_curve::draw("", "110"), kBlack).empty());

    const QImage both = gamma_curve::draw("0", "110");
    EXPECT_EQ(pixelsOf(both, kBlue), standard);
    std::set<std::pair<int, int>> blackLeft;
    for (const auto& p : pixelsOf(gamma_curve::draw("0", ""), kBlack))
        if (!standard.count(p))
            blackLeft.insert(p);
    EXPECT_EQ(pixelsOf(both, kBlack), blackLeft);
}
