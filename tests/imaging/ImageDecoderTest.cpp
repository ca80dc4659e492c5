/*
 * Checks the JPEG marker test, the JPEG decoder and the choice of decoder by format number.
 * Pictures are encoded in memory from a known gradient, so decoded pixels can be compared with
 * their source. The decoders fill a QImage owned by the caller and return a result that tests as
 * true or false and carries the error text and warnings.
 */
#include <gtest/gtest.h>


#include "TestImages.h"
#include "imaging/ImageDecoder.h"
#include "imaging/JpegDecoder.h"

using namespace zerlok;

namespace {

TEST(IsValidJpeg, Markers)
{
    struct Case {
        Bytes data;
        bool valid;
    };
    // Only the two bytes at each end matter: the second case passes with 00 11 between its
    // markers. Passing does not mean there is a picture, since decodeJpeg refuses the four bytes
    // of the first case below.
    const Case cases[] = {
        {{0xFF, 0xD8, 0xFF, 0xD9}, true},
        {{0xFF, 0xD8, 0x00, 0x11, 0xFF, 0xD9}, true},
        {{0xFF, 0xD8, 0xD9}, false},             // fewer than 4 bytes
        {{0xFF, 0xD8, 0x00, 0xFF, 0xD0}, false}, // ends FF D0
        {{0xFF, 0xD9, 0xFF, 0xD9}, false},
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidJpeg(c.data), c.valid) << c.data.size();
}

TEST(JpegDecoder, DecodesIntoRgb32AndReusesTheBuffer)
{
    const QImage scene = test::gradientImage(64, 48);
    const Bytes jpeg = test::encodeJpeg(scene, 95);
    QImage image(64, 48, QImage::Format_RGB32);
    // constBits() does not detach the image, so this address can be compared after decoding to
    // show that a picture of the right size and format was written in place.
    const uchar* buffer = image.constBits();

    const DecodeResult result = decodeJpeg(jpeg, image);
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(result.warnings, 0);
    EXPECT_EQ(image.constBits(), buffer);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // JPEG is lossy even at quality 95, so colours may differ by up to 6 levels; alpha must be
    // exactly 255.
    for (QPoint p : {QPoint(0, 0), QPoint(63, 0), QPoint(20, 30), QPoint(63, 47)}) {
        const QRgb got = image.pixel(p);
        const QRgb want = scene.pixel(p);
        EXPECT_EQ(qAlpha(got), 255);
        EXPECT_NEAR(qRed(got), qRed(want), 6);
        EXPECT_NEAR(qGreen(got), qGreen(want), 6);
        EXPECT_NEAR(qBlue(got), qBlue(want), 6);
    }

    QImage other(10, 10, QImage::Format_RGB32); // wrong size: replaced
    ASSERT_TRUE(decodeJpeg(jpeg, other));
    EXPECT_EQ(other.size(), QSize(64, 48));
}

// Bad data returns an error text and leaves the picture alone; damage inside the scan that the
// decoder can read past is counted as warnings.
TEST(JpegDecoder, BadDataReportsInsteadOfEnding)
{
    const Bytes jpeg = test::encodeJpeg(test::gradientImage(64, 48));
    // The reason is told in Portuguese, the library's own text kept after it.
    const struct {
        Bytes data;
        const char* reason;
    } cases[] = {
        {{}, "JPEG ilegível: os dados terminam antes do fim da imagem (Empty input file)"},
        {{0xFF, 0xD8, 0xFF, 0xD9}, "JPEG ilegível: o arquivo não contém imagem"},
        {Bytes(jpeg.begin() + 2, jpeg.end()), "JPEG ilegível: os dados não começam como um arquivo JPEG (Not a JPEG file"},
        {Bytes(jpeg.begin(), jpeg.begin() + 100), "JPEG ilegível: o arquivo não contém imagem"},
    };
    // Only the start of the text is compared, because the library's own words may go on after it.
    // Each case gets a fresh green 5 x 5 picture, so a failed decode that resized or painted it
    // would show.
    for (const auto& [data, reason] : cases) {
        QImage image(5, 5, QImage::Format_RGB32);
        image.fill(Qt::green);
        const DecodeResult result = decodeJpeg(data, image);
        EXPECT_FALSE(result) << data.size();
        EXPECT_TRUE(result.error.startsWith(QString::fromUtf8(reason))) << result.error.toStdString();
        EXPECT_EQ(image.size(), QSize(5, 5));
        EXPECT_EQ(image.pixel(0, 0), QColor(Qt::green).rgb());
    }

    // With the last 200 bytes gone the decode still succeeds, so a caller learns of the damage
    // only from the warning count and the last warning.
    Bytes truncated(jpeg.begin(), jpeg.end() - 200);
    QImage image;
    const DecodeResult result = decodeJpeg(truncated, image);
    EXPECT_TRUE(result);
    EXPECT_GT(result.warnings, 0);
    EXPECT_FALSE(result.lastWarning.isEmpty());
}

TEST(ImageDecoder, ChoosesTheDecoderByFormat)
{
    const QImage scene = test::gradientImage(40, 30);
    const Bytes bmp = test::encodeBmp(scene);
    const Bytes jpeg = test::encodeJpeg(scene);
    // Every number in this list takes the bitmap path, while 1 takes the JPEG path. BMP loses
    // nothing, so the pixel must match exactly.
    for (int format : {0, 2, 3, 6, 9}) {
        QImage image;
        ASSERT_TRUE(decodeImage(format, bmp, image)) << format;
        EXPECT_EQ(image.pixel(7, 9), scene.pixel(7, 9));
        EXPECT_FALSE(decodeImage(format, jpeg, image)); // a JPEG is no bitmap
    }
    QImage image;
    EXPECT_TRUE(decodeImage(1, jpeg, image));
    // The format number decides, not the data: a bitmap passed as format 1 is refused with a
    // reason instead of being recognised.
    const DecodeResult notJpeg = decodeImage(1, bmp, image);
    EXPECT_FALSE(notJpeg);
    EXPECT_FALSE(notJpeg.error.isEmpty());
}

} // namespace
