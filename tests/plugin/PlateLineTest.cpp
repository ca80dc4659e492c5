#include <gtest/gtest.h>

#include <cmath>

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

// Seven bars, the second reaching `below` pixels below the others' foot and `above` above their
// top; with `tilt`, the row slopes up to the right by 1.5 pixels a bar, which the band it is found
// in does not show (a row not quite straightened).
DrawnPlate drawnBars(int below, int above, bool tilt = false)
{
    DrawnPlate plate;
    for (int i = 0; i < 7; ++i) {
        const int x = kLeft + i * kPitch;
        const int down = tilt ? static_cast<int>(std::lround((3 - i) * 1.5)) : 0;
        fill(plate.image, x, kTop + down - (i == 1 ? above : 0), x + kWidth / 2, kBottom + down + (i == 1 ? below : 0));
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
// stroke) is no J, nor one that stands lower only because the whole row slopes.
TEST(PlateLine, ALetterReachingBelowTheOthersFootIsAJNeverAnI)
{
    struct Case {
        int below, above;
        bool tilt, flagged;
    };
    for (const Case c : {Case{5, 0, false, true}, Case{3, 2, false, false}, Case{0, 0, false, false},
                         Case{0, 0, true, false}, Case{5, 0, true, true}}) {
        const DrawnPlate plate = drawnBars(c.below, c.above, c.tilt);
        const kavrin::GreyImage line = kavrin::lineImage(plate.image, plate.band, true);
        const std::optional<kavrin::PlateCells> cells = kavrin::plateCells(line);
        ASSERT_TRUE(cells) << c.below << " below, " << c.above << " above, tilted " << c.tilt;
        EXPECT_EQ(cells->belowFoot, std::vector<bool>({false, c.flagged, false, false, false, false, false}))
            << c.below << " below, " << c.above << " above, tilted " << c.tilt;
        kavrin::CharacterRecogniser recogniser;
        const std::optional<kavrin::LineReading> reading = recogniser.plateIn(line);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->plate[1], c.flagged ? 'J' : reading->plate[0]) << reading->plate;
    }
}

// A line image of seven bars `width` wide at `pitch`, run together by a thin bridge into the runs
// that `joined` tells (true: this bar is joined to the next), or missing one (`lost`).
kavrin::GreyImage barLine(int width, int pitch, const std::vector<bool>& joined, int lost = -1)
{
    const int top = kavrin::kLineMargin, foot = top + kavrin::kLineCharHeight;
    kavrin::GreyImage line(2 * kavrin::kLineMargin + 7 * pitch, foot + kavrin::kLineMargin, 255);
    for (int i = 0; i < 7; ++i) {
        const int x = kavrin::kLineMargin + i * pitch;
        if (i != lost)
            fill(line, x, top, x + width, foot);
        if (joined[static_cast<std::size_t>(i)])
            fill(line, x + width, foot - 2, x + pitch, foot);
    }
    for (std::uint8_t& p : line.pixels)
        p = p < 128 ? 0 : 255;
    return line;
}

// Blur runs a small plate's characters together: where no line parts by itself, seven
// characters are shared out among one to three runs, each part a character's width. Four runs
// or more (a character lost, not joined) or parts narrower than a character give nothing.
TEST(PlateLine, ARowRunTogetherIsSharedOutIntoSevenCharacters)
{
    // Which bars are joined to the next: all (one run), all but two (three runs), and so on.
    const std::vector<bool> one{true, true, true, true, true, true, false};
    const std::vector<bool> two{true, true, false, true, true, true, false};
    const std::vector<bool> three{false, true, false, true, true, true, false};
    const std::vector<bool> none(7, false);
    struct Case {
        const char* name;
        kavrin::GreyImage line;
        bool parts;
    };
    const Case cases[] = {{"one run", barLine(14, 20, one), true},
                          {"two runs", barLine(14, 20, two), true},
                          {"three runs", barLine(14, 20, three), true},
                          {"six apart, one lost", barLine(14, 20, none, 3), false},
                          {"parts too narrow", barLine(4, 6, one), false}};
    for (const Case& c : cases) {
        EXPECT_FALSE(kavrin::plateCells(c.line)) << c.name;
        const std::optional<kavrin::PlateCells> cells = kavrin::plateCells(c.line, true);
        EXPECT_EQ(cells ? cells->cells.size() : 0u, c.parts ? 7u : 0u) << c.name;
    }
}

// A line of seven rings, each `widths` wide, as a face draws O and 0: the fifth character of a
// plate without a hyphen may be either. The second may have a tail reaching `tailOfSecond` below
// the others' foot, as a Q's.
kavrin::GreyImage ringLine(const std::vector<int>& widths, int tailOfSecond = 0)
{
    const int top = kavrin::kLineMargin, foot = top + kavrin::kLineCharHeight, stroke = kavrin::kLineCharHeight / 7;
    kavrin::GreyImage line(2 * kavrin::kLineMargin + 7 * 40, foot + kavrin::kLineMargin, 255);
    int x = kavrin::kLineMargin;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int width = widths[i];
        const double cx = x + width / 2.0, cy = (top + foot) / 2.0, rx = width / 2.0, ry = (foot - top) / 2.0;
        const auto inside = [&](int px, int py, double inset) {
            const double dx = (px + 0.5 - cx) / (rx - inset), dy = (py + 0.5 - cy) / (ry - inset);
            return dx * dx + dy * dy <= 1;
        };
        for (int y = top; y < foot; ++y)
            for (int px = x; px < x + width; ++px)
                if (inside(px, y, 0) && !inside(px, y, stroke))
                    line.row(y)[px] = 0;
        if (i == 1)
            for (int y = foot - stroke; y < foot + tailOfSecond; ++y)
                for (int px = x + width / 2; px < x + width / 2 + stroke / 2; ++px)
                    line.row(y)[px] = 0;
        x += width + 8;
    }
    return line;
}

// A capital O sits on the line; a Q's tail reaches below it, in some faces only just, and the cell,
// scaled to the character's own height, shows little of it.
TEST(PlateLine, ARoundLetterReachingBelowTheOthersFootIsAQNeverAnO)
{
    const int width = kavrin::kLineCharHeight * 4 / 5;
    for (const int tail : {0, 2}) {
        const kavrin::GreyImage line = ringLine(std::vector<int>(7, width), tail);
        kavrin::CharacterRecogniser recogniser;
        const std::optional<kavrin::LineReading> reading = recogniser.plateIn(line);
        ASSERT_TRUE(reading) << tail;
        EXPECT_EQ(reading->plate[1], tail > 0 ? 'Q' : 'O') << reading->plate;
    }
}

// Most faces draw the letter O wider than their digits and 0 as wide as them: a round fifth
// character far wider than the plate's digits is the letter O, whatever the network says. Its
// width is measured against its own height, so that foreshortening leaves it; a 1 is no measure.
TEST(PlateLine, ARoundFifthCharacterFarWiderThanTheDigitsIsTheLetterO)
{
    const int digit = kavrin::kLineCharHeight * 3 / 5;
    struct Case {
        int fifth;
        const char* reading;
        bool letterO;
    };
    for (const Case c : {Case{digit, "OOO0000", false}, Case{digit * 3 / 2, "OOO0000", true}, Case{digit * 3 / 2, "OOO0O00", true},
                         Case{digit * 3 / 2, "OOO1011", false}, Case{digit * 3 / 2, "OOO0A00", false}}) {
        const std::optional<kavrin::PlateCells> cells = kavrin::plateCells(ringLine({digit, digit, digit, digit, c.fifth, digit, digit}));
        ASSERT_TRUE(cells) << c.fifth;
        EXPECT_EQ(kavrin::fifthIsTheLetterO(cells->widths, c.reading), c.letterO) << c.fifth << " " << c.reading;
    }
    const std::optional<kavrin::PlateCells> shared = kavrin::plateCells(barLine(14, 20, {true, true, true, true, true, true, false}), true);
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->widths.empty()) << "a shared-out character's width is its share's";
}

// Where a place takes only a letter, the network's share for a digit drawn alike goes to the
// letter: O and I at every plate's places, B, S and G only on a row seen to be a plate's, so that a
// sticker's "0800" is no "OBO" (a Q at a digit's place, and every letter there, go to the digit).
TEST(PlateLine, ADigitAtALettersPlaceCountsAsItsLookAlikeWhereThePlaceDecides)
{
    using kavrin::PlateForm;
    struct Case {
        char network, second; // the network's two classes, at 0.6 and 0.3
        std::size_t position;
        PlateForm form;
        char read;
        double probability;
    };
    const Case cases[] = {
        {'8', 'B', 1, PlateForm::Older, 'B', 0.9},   {'8', 'B', 1, PlateForm::Newer, 'B', 0.9},
        {'8', 'B', 1, PlateForm::Unknown, 'B', 0.3}, {'5', 'S', 0, PlateForm::Unknown, 'S', 0.3},
        {'6', 'G', 2, PlateForm::Unknown, 'G', 0.3}, {'0', 'O', 1, PlateForm::Unknown, 'O', 0.9},
        {'1', 'I', 2, PlateForm::Unknown, 'I', 0.9}, {'B', '8', 3, PlateForm::Unknown, '8', 0.9},
        {'Q', '0', 5, PlateForm::Unknown, '0', 0.9},
    };
    const auto classOf = [](char c) { return static_cast<std::size_t>(kavrin::characterClass(c)); };
    for (const Case& c : cases) {
        std::array<float, kavrin::kClassCount> p{};
        p[classOf(c.network)] = 0.6f;
        p[classOf(c.second)] = 0.3f;
        const kavrin::CharacterChoice choice = kavrin::characterAt(p, c.position, c.form, false);
        EXPECT_EQ(choice.character, c.read) << c.network << " at " << c.position;
        EXPECT_NEAR(choice.probability, c.probability, 1e-6) << c.network << " at " << c.position;
    }
}

} // namespace

// The row network's view of a drawn plate: its fixed size, the characters' band where the network
// learned it (dark ink between the margins, the paper beyond the ends), whichever way the plate is
// inked: light characters on a dark plate (the red one) are turned over.
TEST(PlateLine, TheRowsViewShowsItsCharactersDarkInTheirBand)
{
    for (const bool lightInk : {false, true}) {
        DrawnPlate plate = drawnPlate(false);
        if (lightInk)
            for (std::uint8_t& p : plate.image.pixels)
                p = static_cast<std::uint8_t>(255 - p);
        const kavrin::GreyImage view = kavrin::rowImage(plate.image, plate.band, !lightInk);
        ASSERT_EQ(view.width, kavrin::kRowWidth);
        ASSERT_EQ(view.height, kavrin::kRowHeight);
        int darkInBand = 0, darkBeyond = 0;
        for (int y = kavrin::kRowMargin + 2; y < kavrin::kRowMargin + kavrin::kRowCharHeight - 2; ++y)
            for (int x = 0; x < view.width; ++x)
                if (view.at(x, y) < 100)
                    ++(x < 10 || x >= view.width - 10 ? darkBeyond : darkInBand);
        EXPECT_GT(darkInBand, view.width * 4) << (lightInk ? "light ink" : "dark ink");
        EXPECT_EQ(darkBeyond, 0) << (lightInk ? "light ink" : "dark ink");
    }
}
