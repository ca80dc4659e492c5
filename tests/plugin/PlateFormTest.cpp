#include <gtest/gtest.h>

#include "PlateForm.h"

// The plate form told from drawn plates: a row of dark characters 30 pixels high between x = 20 and
// 220, its top at y = 60, on a light ground, with what each plate has above it.

namespace {

using kavrin::PlateForm;

constexpr int kTop = 60, kHeight = 30, kLeft = 20, kRight = 220;

void fill(kavrin::GreyImage& image, int left, int top, int right, int bottom, std::uint8_t grey)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.row(y)[x] = grey;
}

// The ground, and the row's characters: upright bars 16 pixels wide, 12 apart.
kavrin::GreyImage plateWithRow(std::uint8_t ground, std::uint8_t ink)
{
    kavrin::GreyImage image(240, 110, ground);
    for (int x = kLeft; x + 16 <= kRight; x += 28)
        fill(image, x, kTop, x + 16, kTop + kHeight, ink);
    return image;
}

kavrin::RowGeometry row(double top = kTop)
{
    return {{top, 0}, {top + kHeight, 0}, kLeft, kRight};
}

TEST(PlateForm, TellsTheNewerPlateByItsBandAndTheOlderByItsGround)
{
    // The newer plate: a blue band (dark in grey) from the plate's top to 8 pixels above the
    // characters, small white lettering in its middle.
    kavrin::GreyImage newer = plateWithRow(240, 25);
    fill(newer, 0, 5, 240, kTop - 8, 60);
    for (int x = 100; x + 2 <= 140; x += 5)
        fill(newer, x, 36, x + 2, 46, 240);
    EXPECT_EQ(kavrin::plateFormAround(newer, row(), true), PlateForm::Newer);

    // The older plate: its grey ground above the characters, a city line of small dark letters.
    kavrin::GreyImage older = plateWithRow(195, 25);
    for (int x = 70; x + 3 <= 170; x += 8)
        fill(older, x, 36, x + 3, 46, 25);
    EXPECT_EQ(kavrin::plateFormAround(older, row(), true), PlateForm::Older);

    // The red plate's characters are light on its dark ground: older whatever lies above them.
    EXPECT_EQ(kavrin::plateFormAround(plateWithRow(70, 230), row(), false), PlateForm::Older);
}

TEST(PlateForm, IsUnknownWhereTheStripAboveIsHalfDarkUnletteredOrOutsideThePicture)
{
    kavrin::GreyImage halfBand = plateWithRow(240, 25);
    fill(halfBand, 0, 5, 120, kTop - 8, 60);
    EXPECT_EQ(kavrin::plateFormAround(halfBand, row(), true), PlateForm::Unknown);

    // A dark car's body above a plate that leaves no room above its characters: no lettering.
    kavrin::GreyImage dark = plateWithRow(240, 25);
    fill(dark, 0, 0, 240, kTop - 8, 50);
    EXPECT_EQ(kavrin::plateFormAround(dark, row(), true), PlateForm::Unknown);

    // A row at the picture's top: the strip where the band would be lies above the picture.
    EXPECT_EQ(kavrin::plateFormAround(plateWithRow(240, 25), row(10), true), PlateForm::Unknown);
}

} // namespace
