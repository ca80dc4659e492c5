#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "ColourFilterLayout.h"
#include "imaging/BayerConversion.h"
#include "imaging/RawDisplay.h"
#include "imaging/ImageDecoder.h"

using namespace zerlok;
using bayer::kHeight;
using bayer::kWidth;

namespace {

using Routine = void (*)(std::uint8_t*, std::int32_t);

struct NamedRoutine {
    const char* name;
    Routine routine;
};
const NamedRoutine kWithoutBalance[] = {{"processeBayerNoWB", processeBayerNoWB},
                                        {"processeBayerFastNoWB", processeBayerFastNoWB}};
const NamedRoutine kAll[] = {{"processeBayer", processeBayer},
                             {"processeBayerNoWB", processeBayerNoWB},
                             {"processeBayerFast", processeBayerFast},
                             {"processeBayerFastNoWB", processeBayerFastNoWB}};

// Samples a scene through the colour filter, laid out as the test's own table says.
Bytes mosaic(const std::function<QRgb(int, int)>& scene)
{
    Bytes raw(bayer::kRawSize);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = scene(x, y);
            const int channel[3] = {qRed(c), qGreen(c), qBlue(c)};
            raw[std::size_t(y) * kWidth + x] = std::uint8_t(channel[reference::filterChannelAt(x, y)]);
        }
    return raw;
}

// Runs a routine the way the program does: raw data at the start of the working buffer.
Bytes convert(Routine routine, const Bytes& raw, std::int32_t length)
{
    Bytes buffer(bayer::kBmpSize, 0xEE);
    std::memcpy(buffer.data(), raw.data(), std::min<std::size_t>(raw.size(), buffer.size()));
    routine(buffer.data(), length);
    return buffer;
}

QRgb bmpPixel(const Bytes& bmp, int x, int y)
{
    const std::uint8_t* p = bmp.data() + 54 + std::size_t(kHeight - 1 - y) * kWidth * 3 + std::size_t(x) * 3;
    return qRgb(p[2], p[1], p[0]);
}

std::uint32_t le32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

bool rowIsBlack(const Bytes& bmp, int y)
{
    for (int x = 0; x < kWidth; ++x)
        if (bmpPixel(bmp, x, y) != qRgb(0, 0, 0))
            return false;
    return true;
}

// The filter function the conversion's white balance and the simulator share, at every pixel.
TEST(BayerConversion, FilterFunctionFollowsTheLayout)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bayer::FilterColour f = bayer::filterAt(x, y);
            const char colour = f == bayer::FilterColour::Red ? 'R' : f == bayer::FilterColour::Green ? 'G' : 'B';
            ASSERT_EQ(colour, reference::filterColourAt(x, y)) << "at " << x << "," << y;
        }
}

const QRgb kFlatColours[] = {qRgb(200, 100, 50), qRgb(13, 77, 250), qRgb(0, 255, 0), qRgb(255, 255, 255)};

// Every pixel, borders and corners included, of a uniform scene comes back exactly, so each of
// the four filter positions is reconstructed right.
TEST(BayerConversion, FlatFieldsComeBackExactly)
{
    for (QRgb colour : kFlatColours) {
        const Bytes raw = mosaic([&](int, int) { return colour; });
        for (const NamedRoutine& r : kWithoutBalance) {
            const Bytes bmp = convert(r.routine, raw, std::int32_t(raw.size()));
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(bmpPixel(bmp, x, y), colour) << r.name << " at " << x << "," << y;
        }
        QImage display;
        rawToDisplay(raw, kFormatBayerNoWB, display);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(display.pixel(x, y), colour) << "display at " << x << "," << y;
    }
}

// A horizontal edge between two grey levels stays between the same two rows.
TEST(BayerConversion, HorizontalEdgeStaysInPlace)
{
    constexpr int edge = 240;
    const Bytes raw = mosaic([](int, int y) { return y < edge ? qRgb(50, 50, 50) : qRgb(200, 200, 200); });
    for (const NamedRoutine& r : kWithoutBalance) {
        const Bytes bmp = convert(r.routine, raw, std::int32_t(raw.size()));
        for (int x = 0; x < kWidth; x += 7) {
            EXPECT_EQ(bmpPixel(bmp, x, edge - 3), qRgb(50, 50, 50)) << r.name << " x " << x;
            EXPECT_EQ(bmpPixel(bmp, x, edge + 2), qRgb(200, 200, 200)) << r.name << " x " << x;
            EXPECT_LT(qGreen(bmpPixel(bmp, x, edge - 1)), 125) << r.name << " x " << x;
            EXPECT_GT(qGreen(bmpPixel(bmp, x, edge)), 125) << r.name << " x " << x;
        }
    }
}

TEST(BayerConversion, ResultIsAComplete24BitBmp)
{
    const Bytes raw = mosaic([](int x, int y) { return qRgb(x & 255, y & 255, 90); });
    for (const NamedRoutine& r : kAll) {
        const Bytes bmp = convert(r.routine, raw, std::int32_t(raw.size()));
        ASSERT_EQ(bmp.size(), 1082934u);
        EXPECT_EQ(bmp[0], 0x42);
        EXPECT_EQ(bmp[1], 0x4D);
        EXPECT_EQ(le32(bmp, 2), 1082934u) << r.name;  // file size
        EXPECT_EQ(le32(bmp, 10), 54u) << r.name;      // pixel offset
        EXPECT_EQ(le32(bmp, 14), 40u) << r.name;      // info header size
        EXPECT_EQ(le32(bmp, 18), 752u) << r.name;     // width
        EXPECT_EQ(le32(bmp, 22), 480u) << r.name;     // height, positive: bottom-up
        EXPECT_EQ(bmp[26] | bmp[27] << 8, 1) << r.name;   // planes
        EXPECT_EQ(bmp[28] | bmp[29] << 8, 24) << r.name;  // bits per pixel
        EXPECT_EQ(le32(bmp, 30), 0u) << r.name;       // uncompressed
        EXPECT_EQ(le32(bmp, 34), 752u * 480 * 3) << r.name;
        QImage image;
        ASSERT_TRUE(decodeBmp(bmp, image)) << r.name;
        EXPECT_EQ(image.size(), QSize(752, 480));
        EXPECT_EQ(image.pixel(100, 5), bmpPixel(bmp, 100, 5)) << r.name; // top row is the last in the file
    }
}

// Short data leaves the rest black, longer data is cut at the frame (the buffer ends there; a
// read past it would trip the sanitizer build), a negative length counts as none.
TEST(BayerConversion, LengthsOtherThanAFrame)
{
    const Bytes raw = mosaic([](int, int) { return qRgb(120, 140, 160); });
    for (const NamedRoutine& r : kAll) {
        const Bytes shortBmp = convert(r.routine, raw, kWidth * 100 + 5);
        EXPECT_FALSE(rowIsBlack(shortBmp, 50)) << r.name;
        EXPECT_TRUE(rowIsBlack(shortBmp, 103)) << r.name;
        EXPECT_TRUE(rowIsBlack(shortBmp, kHeight - 1)) << r.name;

        Bytes longBuffer(bayer::kBmpSize);
        std::memcpy(longBuffer.data(), raw.data(), raw.size());
        r.routine(longBuffer.data(), 5'000'000);
        EXPECT_EQ(longBuffer, convert(r.routine, raw, std::int32_t(raw.size()))) << r.name;

        for (std::int32_t length : {0, -1, INT32_MIN}) {
            const Bytes bmp = convert(r.routine, raw, length);
            EXPECT_EQ(le32(bmp, 2), 1082934u);
            EXPECT_TRUE(rowIsBlack(bmp, 0) && rowIsBlack(bmp, 240) && rowIsBlack(bmp, kHeight - 1)) << r.name;
        }
    }
}

// Gray world: red and blue are pulled to the green mean; the gains stop at 4.
TEST(BayerConversion, WhiteBalance)
{
    struct Case {
        QRgb scene;
        QRgb balanced;
    };
    const Case cases[] = {
        {qRgb(100, 120, 80), qRgb(120, 120, 120)},
        {qRgb(10, 200, 240), qRgb(40, 200, 200)},  // red gain clamped at 4
        {qRgb(0, 100, 50), qRgb(0, 100, 100)},     // no red light: gain 1
    };
    for (const Case& c : cases) {
        const Bytes raw = mosaic([&](int, int) { return c.scene; });
        for (Routine routine : {processeBayer, processeBayerFast}) {
            const QRgb got = bmpPixel(convert(routine, raw, std::int32_t(raw.size())), 300, 200);
            EXPECT_NEAR(qRed(got), qRed(c.balanced), 1);
            EXPECT_EQ(qGreen(got), qGreen(c.balanced));
            EXPECT_NEAR(qBlue(got), qBlue(c.balanced), 1);
        }
        QImage display;
        rawToDisplay(raw, kFormatBayer, display);
        EXPECT_NEAR(qRed(display.pixel(300, 200)), qRed(c.balanced), 1);
    }
}

// The video display path draws the same pixels as the fast routines' BMP, top row first, and
// keeps the caller's buffer.
TEST(BayerConversion, DisplayPathMatchesFastBmp)
{
    std::mt19937 rng(7);
    Bytes raw(bayer::kRawSize);
    for (auto& b : raw)
        b = std::uint8_t(rng());
    QImage display(kWidth, kHeight, QImage::Format_RGB32);
    const uchar* buffer = display.constBits();
    for (int format : {kFormatBayer, kFormatBayerNoWB}) {
        const Bytes bmp = rawToBmp(raw, format, false);
        rawToDisplay(raw, format, display);
        EXPECT_EQ(display.constBits(), buffer);
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 5)
                ASSERT_EQ(display.pixel(x, y), bmpPixel(bmp, x, y)) << format << " at " << x << "," << y;
    }
    // Photos use the gradient-corrected filters, which differ from the fast ones on noise.
    EXPECT_NE(rawToBmp(raw, kFormatBayerNoWB, true), rawToBmp(raw, kFormatBayerNoWB, false));
}

} // namespace
