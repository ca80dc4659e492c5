#include <gtest/gtest.h>

#include "imaging/DisplayFit.h"

using namespace zerlok;

namespace {

struct FitCase {
    QSize picture;
    bool stretchChecked;
    QSize frame;
    bool stretch;
};

TEST(DisplayFit, FramesAndStretching)
{
    const FitCase cases[] = {
        {{752, 480}, true, {752, 480}, false},    // fits: own size, never stretched
        {{800, 600}, true, {800, 600}, false},    // exactly the area
        {{1600, 1200}, false, {800, 600}, false}, // half
        {{1600, 1200}, true, {800, 600}, true},
        {{2048, 1536}, true, {682, 511}, true},   // a third; height 1536 * 682 / 2048
        {{801, 600}, false, {400, 299}, false},   // one pixel too wide halves it
        {{800, 601}, false, {400, 300}, false},   // one pixel too high halves it
        {{4000, 100}, false, {800, 20}, false},   // width decides
        {{100, 3000}, false, {20, 600}, false},   // height decides
    };
    for (const FitCase& c : cases) {
        const DisplayFit fit = fitDisplay(c.picture, c.stretchChecked);
        EXPECT_EQ(fit.size, c.frame) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(fit.stretch, c.stretch) << c.picture.width() << "x" << c.picture.height();
    }
}

// Stretched, the whole picture is reduced to the frame; not stretched, the frame shows the middle
// part, the odd pixel of the margin left on the left and at the top, as Image1 centres it.
TEST(DisplayFit, ShownRegion)
{
    struct Case {
        QSize picture;
        bool stretchChecked;
        QRect part;
        QSize size;
    };
    const Case cases[] = {
        {{752, 480}, true, {0, 0, 752, 480}, {752, 480}},
        {{752, 480}, false, {0, 0, 752, 480}, {752, 480}},
        {{1600, 1200}, true, {0, 0, 1600, 1200}, {800, 600}},
        {{1600, 1200}, false, {400, 300, 800, 600}, {800, 600}},
        {{2048, 1536}, false, {683, 512, 682, 511}, {682, 511}},
        {{801, 600}, false, {200, 150, 400, 299}, {400, 299}},
    };
    for (const Case& c : cases) {
        const ShownRegion region = shownRegion(c.picture, c.stretchChecked);
        EXPECT_EQ(region.part, c.part) << c.picture.width() << "x" << c.picture.height() << " " << c.stretchChecked;
        EXPECT_EQ(region.size, c.size) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(region.reduced(), c.stretchChecked && c.picture != c.size);
    }
}

// The divisor is the first whole fraction at which the picture fits, found by counting up.
TEST(DisplayFit, WidthMatchesCountingDivisors)
{
    for (int w = 1; w <= 5000; w += 37)
        for (int h = 1; h <= 4000; h += 53) {
            int d = 1;
            while (w / d > 800)
                ++d;
            while (h / d > 600)
                ++d;
            ASSERT_EQ(fitImageWidth(w, h), w / d) << w << "x" << h;
        }
}

} // namespace
