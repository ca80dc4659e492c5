#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "Unblur.h"

// Blur told and undone on drawn pictures: dark strokes of a character's sizes on a light ground,
// a little noise as a camera adds.

namespace {

kavrin::GreyImage drawnStrokes()
{
    kavrin::GreyImage image(160, 60, 210);
    std::mt19937 random(7);
    for (int i = 0; i < 24; ++i) {
        const bool upright = i % 2 == 0;
        const int x = static_cast<int>(random() % 140), y = static_cast<int>(random() % 40);
        const int w = upright ? 4 : 14, h = upright ? 16 : 4;
        for (int yy = y; yy < std::min(y + h, image.height); ++yy)
            for (int xx = x; xx < std::min(x + w, image.width); ++xx)
                image.row(yy)[xx] = 40;
    }
    return image;
}

// `image` blurred by a box `along` pixels long along its rows and `across` along its columns,
// the picture's edges extended, with noise of about two grey levels.
kavrin::GreyImage blurred(const kavrin::GreyImage& image, int along, int across)
{
    kavrin::GreyImage out(image.width, image.height);
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0, 2);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            double sum = 0;
            for (int dy = -across / 2; dy <= across / 2; ++dy)
                for (int dx = -along / 2; dx <= along / 2; ++dx)
                    sum += image.at(std::clamp(x + dx, 0, image.width - 1), std::clamp(y + dy, 0, image.height - 1));
            out.row(y)[x] = static_cast<std::uint8_t>(std::clamp(sum / (along * across) + noise(random), 0.0, 255.0));
        }
    return out;
}

TEST(Unblur, TellsBlurAlongTheRowsFromBlurAlikeBothWays)
{
    struct Case {
        int along, across;
        kavrin::Blur blur;
    };
    const kavrin::GreyImage sharp = drawnStrokes();
    for (const Case& c : {Case{1, 1, kavrin::Blur::Sharp}, Case{3, 1, kavrin::Blur::AlongRows}, Case{5, 1, kavrin::Blur::AlongRows},
                          Case{7, 1, kavrin::Blur::AlongRows}, Case{3, 3, kavrin::Blur::Alike}, Case{5, 5, kavrin::Blur::Alike}})
        EXPECT_EQ(kavrin::blurOf(blurred(sharp, c.along, c.across)), c.blur) << c.along << " x " << c.across;
}

// Five upright strokes 4 pixels wide, 2 apart, that the blur ran into one: undone, every gap
// is lighter than midway between ink and ground again, every stroke darker.
TEST(Unblur, PartsStrokesTheBlurRanTogether)
{
    constexpr int kInk = 40, kGround = 210, kMidway = (kInk + kGround) / 2, kStroke = 4, kGap = 2, kLeft = 10;
    kavrin::GreyImage sharp(60, 24, kGround);
    for (int i = 0; i < 5; ++i)
        for (int y = 4; y < 20; ++y)
            for (int x = 0; x < kStroke; ++x)
                sharp.row(y)[kLeft + i * (kStroke + kGap) + x] = kInk;
    for (const kavrin::Blur blur : {kavrin::Blur::AlongRows, kavrin::Blur::Alike}) {
        const kavrin::GreyImage seen = blurred(sharp, 5, blur == kavrin::Blur::Alike ? 5 : 1);
        const kavrin::GreyImage undone = kavrin::unblurred(seen, blur, 5, 30);
        for (int i = 0; i < 5; ++i) {
            const int stroke = kLeft + i * (kStroke + kGap) + kStroke / 2, gap = stroke + kStroke / 2 + kGap / 2;
            EXPECT_LT(undone.at(stroke, 12), kMidway) << static_cast<int>(blur) << " stroke " << i;
            if (i == 4)
                continue;
            ASSERT_LT(seen.at(gap, 12), kMidway) << "the blur did not run the strokes together";
            EXPECT_GT(undone.at(gap, 12), kMidway) << static_cast<int>(blur) << " gap " << i;
        }
    }
}

} // namespace
