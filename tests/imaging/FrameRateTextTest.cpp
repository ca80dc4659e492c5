/*
 * Checks how a frame count and a time in milliseconds become a rate caption, and how a number is
 * cut to three significant digits. Both tests run tables of cases against two fixed locales, so
 * the expected decimal mark does not depend on the machine's settings.
 */
#include <gtest/gtest.h>

#include "imaging/FrameRateText.h"

using namespace zerlok;

namespace {

const QLocale dot(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::Portuguese, QLocale::Brazil);

TEST(FrameRateText, Captions)
{
    struct Case {
        unsigned frames, ms;
        const QLocale& locale;
        const char* caption;
    };
    // The rate is frames * 1000 / ms: 10 frames in 1500 ms give 6.666..., shown as 6.67.
    const Case cases[] = {
        {25, 1000, dot, "25 fps"},
        {10, 1500, dot, "6.67 fps"},
        {10, 1500, comma, "6,67 fps"},
        {0, 1000, dot, "0 fps"},
        {7, 1000, dot, "7 fps"},
        {1, 3000, dot, "0.333 fps"},
        {25, 2000, comma, "12,5 fps"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameRateCaption(c.frames, c.ms, c.locale), QString::fromUtf8(c.caption)) << c.frames << "/" << c.ms;
}

TEST(FrameRateText, GeneralFormatWithThreeDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before the choice of notation: 999.4 stays 999, but 999.6 becomes 1000, which
    // needs a fourth digit and so takes the exponent form.
    const Case cases[] = {
        {123.4, "123"},         {999.4, "999"},         {999.6, "1E+003"},   // rounding adds a digit
        {1234, "1.23E+003"},    {1000, "1E+003"},       {12345678, "1.23E+007"},
        {1e100, "1E+100"},  {0.0012345, "0.00123"}, {0.5, "0.5"},
        {10, "10"},             {100, "100"},           {-6.666, "-6.67"},
        {-1500, "-1.5E+003"},   {0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatGeneral3(c.value, dot), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(formatGeneral3(1234, comma), QStringLiteral("1,23E+003"));
}

} // namespace
