#include <gtest/gtest.h>

#include "CharacterCells.h"
#include "CharacterRecogniser.h"
#include "LineImage.h"

// The plate reader's line stage on a drawn plate: seven dark characters on a light plate, its
// frame touching their feet, with or without the older plates' hyphen after the letters; or seven
// bars without a frame, one of them longer.

namespace {

constexpr int kTop = 40, kBottom = 80, kWidth = 14, kPitch = 22, kLeft = 40;

void fill(kavrin::GreyImage& image, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.row(y)[x] = 30;
}

struct DrawnPlate {
    kavrin::GreyImage image{420, 120, 225};
    kavrin::RowGeometry band;
};

DrawnPlate drawnPlate(bool hyphen)
{
    DrawnPlate plate;
    int x = kLeft;
    for (int i = 0; i < 7; ++i) {
        if (i == 3)
            x += kPitch / 2; // the space the older plates' hyphen stands in
        fill(plate.image, x, kTop, x + kWidth, kBottom);
        plate.band.right = x + kWidth;
        x += kPitch;
    }
    if (hyphen)
        fill(plate.image, kLeft + 3 * kPitch - 2, 58, kLeft + 3 * kPitch + 8, 63);
    // The frame: its lower edge touches the characters' feet, its sides stand near the ends.
    const int frameLeft = kLeft - 8, frameRight = plate.band.right + 8;
    fill(plate.image, frameLeft, 24, frameRight, 27);
    fill(plate.image, frameLeft, kBottom, frameRight, kBottom + 3);
    fill(plate.image, frameLeft, 24, frameLeft + 3, kBottom + 3);
    fill(plate.image, frameRight - 3, 24, frameRight, kBottom + 3);
    plate.band.top = {kTop, 0};
    plate.band.bottom = {kBottom, 0};
    plate.band.left = kLeft;
    return plate;
}

// Seven bars, the second reaching `below` pixels below the others' foot and `above` above their top.
DrawnPlate drawnBars(int below, int above)
{
    DrawnPlate plate;
    for (int i = 0; i < 7; ++i) {
        const int x = kLeft + i * kPitch;
        fill(plate.image, x, kTop - (i == 1 ? above : 0), x + kWidth / 2, kBottom + (i == 1 ? below : 0));
        plate.band.right = x + kWidth / 2;
    }
    plate.band.top = {kTop, 0};
    plate.band.bottom = {kBottom, 0};
    plate.band.left = kLeft;
    return plate;
}

TEST(PlateLine, PartsSevenCharactersTouchingTheFrameAndTellsWhereTheHyphenStands)
{
    for (const bool hyphen : {true, false}) {
        const DrawnPlate plate = drawnPlate(hyphen);
        const std::optional<kavrin::PlateCells> cells =
            kavrin::plateCells(kavrin::lineImage(plate.image, plate.band, true));
        ASSERT_TRUE(cells) << (hyphen ? "with" : "without") << " a hyphen";
        EXPECT_EQ(cells->cells.size(), 7u);
        EXPECT_EQ(cells->hyphenAfter, hyphen ? 3 : -1);
    }
}

TEST(PlateLine, HyphensAreClearedForARecogniserOfCharactersOnly)
{
    const DrawnPlate plate = drawnPlate(true);
    const kavrin::GreyImage line = kavrin::lineImage(plate.image, plate.band, true);
    EXPECT_EQ(kavrin::inkColumns(line).size(), 8u);
    // The characters stand at an even pitch again, as if there had been no hyphen.
    const DrawnPlate plain = drawnPlate(false);
    const kavrin::GreyImage withoutHyphen = kavrin::withoutHyphens(line);
    EXPECT_EQ(withoutHyphen.width, kavrin::lineImage(plain.image, plain.band, true).width);
    EXPECT_EQ(kavrin::inkColumns(withoutHyphen).size(), 7u);
}

// A capital I never reaches below the line; a J does in some faces, and its cell, scaled to the
// character's height, shows no more than a bar. A bar only larger both ways (blur, a bolder
// stroke) is no J.
TEST(PlateLine, ALetterReachingBelowTheOthersFootIsAJNeverAnI)
{
    struct Case {
        int below, above;
        bool flagged;
    };
    for (const Case c : {Case{5, 0, true}, Case{3, 2, false}, Case{0, 0, false}}) {
        const DrawnPlate plate = drawnBars(c.below, c.above);
        const kavrin::GreyImage line = kavrin::lineImage(plate.image, plate.band, true);
        const std::optional<kavrin::PlateCells> cells = kavrin::plateCells(line);
        ASSERT_TRUE(cells) << c.below << " below, " << c.above << " above";
        EXPECT_EQ(cells->belowFoot, std::vector<bool>({false, c.flagged, false, false, false, false, false}))
            << c.below << " below, " << c.above << " above";
        kavrin::CharacterRecogniser recogniser;
        const std::optional<kavrin::LineReading> reading = recogniser.plateIn(line);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->plate[1], c.flagged ? 'J' : reading->plate[0]) << reading->plate;
    }
}

} // namespace
