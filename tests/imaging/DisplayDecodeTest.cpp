#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

#include "TestImages.h"
#include "imaging/BmpHeader.h"
#include "imaging/DisplayFit.h"
#include "imaging/ImageDecoder.h"
#include "imaging/JpegDecoder.h"

using namespace zerlok;

namespace {

// A picture with edges and fine detail in every part, so that a wrong crop or a poor reduction
// shows.
QImage scene(int width, int height)
{
    QImage image = test::gradientImage(width, height);
    QPainter painter(&image);
    for (int x = 0; x < width; x += 97)
        painter.fillRect(x, 0, 8, height, QColor(20, 200, 90));
    for (int y = 0; y < height; y += 61)
        painter.fillRect(0, y, width, 6, QColor(240, 30, 30));
    painter.setPen(QPen(Qt::blue, 5));
    painter.drawEllipse(QRect(width / 5, height / 5, width * 3 / 5, height * 3 / 5));
    return image;
}

double psnr(const QImage& a, const QImage& b)
{
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const double dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            squares += dr * dr + dg * dg + db * db;
        }
    const double mse = squares / (3.0 * a.width() * a.height());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// A good downscale of the whole picture: the reference the reduced paths are held to.
QImage smoothlyReduced(const QImage& whole, QSize size)
{
    return whole.convertToFormat(QImage::Format_RGB32).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A 32-bit BMP with its rows top to bottom (negative height), which Qt does not write.
Bytes topDownBmp32(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Bytes out(54);
    writeBmpHeader(out.data(), rgb.width(), rgb.height());
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = std::uint8_t(v >> (8 * i));
    };
    put32(2, std::uint32_t(54 + rgb.width() * rgb.height() * 4));
    put32(22, std::uint32_t(-rgb.height()));
    out[28] = 32;
    put32(34, std::uint32_t(rgb.width() * rgb.height() * 4));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = rgb.constScanLine(y);
        out.insert(out.end(), row, row + rgb.width() * 4);
    }
    return out;
}

struct Picture {
    const char* name;
    Bytes data;
    int format;
    QImage source; // what was encoded
};

// Frames larger than the image area: one halved exactly (1600 x 1200 into 800 x 600), one reduced
// by a factor between two of the decoders' (1700 x 1300 into 566 x 432), one with crop edges off
// the 8 and 16 pixel blocks (1000 x 700 into 500 x 350 from 250, 175).
std::vector<Picture> largeFrames()
{
    std::vector<Picture> frames;
    for (QSize size : {QSize(1600, 1200), QSize(1700, 1300), QSize(1000, 700)}) {
        const QImage picture = scene(size.width(), size.height());
        const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
        frames.push_back({"JPEG 4:2:0", test::encodeJpeg(picture, 90), kFormatJpeg, picture});
        frames.push_back({"JPEG 4:4:4", test::encodeJpegAs(picture, {.fullChroma = true}), kFormatJpeg, picture});
        frames.push_back({"JPEG progressive", test::encodeJpegAs(picture, {.progressive = true}), kFormatJpeg, picture});
        frames.push_back({"BMP 24-bit", test::encodeBmp(picture), 0, picture});
        frames.push_back({"BMP 8-bit grey", test::encodeBmp(grey), 0, grey});
        frames.push_back({"BMP 32-bit top-down", topDownBmp32(picture), 6, picture});
    }
    return frames;
}

QImage decodedWhole(const Picture& picture)
{
    QImage whole;
    EXPECT_TRUE(decodeImage(picture.format, picture.data, whole)) << picture.name;
    return whole.convertToFormat(QImage::Format_RGB32);
}

// A reduced picture is as good as a smooth downscale of the full decode when it is within 35 dB
// of it, or closer than it to the picture that was encoded (the 1/2 DCT decode of 4:2:0 keeps
// colour edges sharper than a full decode's upsampled colour does).
bool asGoodAsAFullDecode(const QImage& shown, const QImage& whole, const QImage& source)
{
    const QImage reference = smoothlyReduced(whole, shown.size());
    const QImage truth = smoothlyReduced(source.convertToFormat(QImage::Format_RGB32), shown.size());
    const double againstReference = psnr(shown, reference);
    const double againstTruth = psnr(shown, truth);
    const double referenceAgainstTruth = psnr(reference, truth);
    return againstReference >= 35.0 || againstTruth >= referenceAgainstTruth;
}

// Not stretched, Image1 shows the middle part at full scale: exactly those pixels of the full
// decode. Stretched, the whole picture at the fitted size, as good as a full decode smoothly
// reduced. Video decodes every frame into the same picture, "Redimensionar" as it is at that
// frame: each path writes over what another left, and the middle part keeps the buffer from one
// frame to the next.
TEST(DisplayDecode, LargeFramesGiveWhatImage1Shows)
{
    for (const Picture& picture : largeFrames()) {
        const QImage whole = decodedWhole(picture);
        const std::string name = std::string(picture.name) + " " + std::to_string(whole.width());
        QImage shown;
        const uchar* buffer = nullptr;
        for (bool stretch : {false, true, false, false}) {
            const ShownRegion region = shownRegion(whole.size(), stretch);
            buffer = shown.constBits();
            const DecodeResult result = decodeImageForDisplay(picture.format, picture.data, stretch, shown);
            ASSERT_TRUE(result) << name << " " << result.error.toStdString();
            EXPECT_EQ(result.pictureSize, whole.size()) << name;
            ASSERT_EQ(shown.size(), region.size) << name;
            if (stretch)
                EXPECT_TRUE(asGoodAsAFullDecode(shown, whole, picture.source)) << name;
            else
                EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), whole.copy(region.part)) << name;
        }
        EXPECT_EQ(shown.constBits(), buffer) << name << ": the last frame got a new buffer";
    }
}

// A frame that fits, and a BMP of a kind the cameras do not send, are decoded whole.
TEST(DisplayDecode, WholeWhenNothingIsSaved)
{
    const QImage small = scene(752, 480);
    const QImage large = scene(1000, 700);
    const Picture pictures[] = {{"small JPEG", test::encodeJpeg(small), kFormatJpeg, small},
                                {"small BMP", test::encodeBmp(small), 0, small},
                                {"1-bit BMP", test::encodeBmp(large.convertToFormat(QImage::Format_Mono)), 0, large}};
    for (const Picture& picture : pictures) {
        const QImage whole = decodedWhole(picture);
        for (bool stretch : {false, true}) {
            QImage shown;
            const DecodeResult result = decodeImageForDisplay(picture.format, picture.data, stretch, shown);
            ASSERT_TRUE(result) << picture.name;
            EXPECT_EQ(result.pictureSize, whole.size()) << picture.name;
            EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), whole) << picture.name;
        }
    }
}

// The first frame header (SOF) of a JPEG made to claim another size.
Bytes withJpegSize(Bytes jpeg, int width, int height)
{
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = std::uint8_t(height >> 8);
            jpeg[i + 6] = std::uint8_t(height);
            jpeg[i + 7] = std::uint8_t(width >> 8);
            jpeg[i + 8] = std::uint8_t(width);
            break;
        }
    return jpeg;
}

Bytes bmpClaiming(int width, int height)
{
    Bytes bmp(9000, 0x55);
    writeBmpHeader(bmp.data(), width, height);
    return bmp;
}

// A header that claims far more pixels than any camera sends is refused before anything is
// allocated, by every decoder and path, and the picture shown stays as it was.
TEST(DisplayDecode, ForgedSizesAreRefusedFromTheHeader)
{
    const Bytes small = test::encodeJpeg(scene(64, 64));
    const Picture forged[] = {{"JPEG", withJpegSize(small, 8191, 8191), kFormatJpeg, {}},
                              {"JPEG just over", withJpegSize(small, 4096, 3073), kFormatJpeg, {}},
                              {"BMP", bmpClaiming(8191, 8191), 0, {}}};
    for (const Picture& picture : forged) {
        for (int path = 0; path < 3; ++path) {
            QImage image(5, 5, QImage::Format_RGB32);
            image.fill(Qt::green);
            const DecodeResult result = path == 0 ? decodeImage(picture.format, picture.data, image)
                                                  : decodeImageForDisplay(picture.format, picture.data, path == 2, image);
            EXPECT_FALSE(result) << picture.name << path;
            EXPECT_TRUE(result.error.contains("grande demais")) << result.error.toStdString();
            EXPECT_EQ(image.size(), QSize(5, 5));
            EXPECT_EQ(image.pixel(0, 0), QColor(Qt::green).rgb());
        }
    }
    QImage image; // the largest frame the cameras send is far inside the limit
    EXPECT_TRUE(decodeJpegForDisplay(withJpegSize(small, 2048, 1536), true, image));
}

// A progressive JPEG with its last scan (its last start-of-scan up to the end marker) repeated.
Bytes withLastScanRepeated(const Bytes& jpeg, int times)
{
    std::size_t lastScan = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            lastScan = i;
    Bytes out(jpeg.begin(), jpeg.end() - 2);
    for (int k = 0; k < times; ++k)
        out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(lastScan), jpeg.end() - 2);
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

// Every scan of a progressive picture passes over all of it, so a file of many small scans is
// stopped instead of holding the window.
TEST(DisplayDecode, ProgressiveScansAreLimited)
{
    const Bytes progressive = test::encodeJpegAs(scene(64, 48), {.progressive = true});
    QImage image;
    EXPECT_TRUE(decodeJpeg(progressive, image));
    EXPECT_TRUE(decodeJpeg(withLastScanRepeated(progressive, 20), image));
    const DecodeResult result = decodeJpeg(withLastScanRepeated(progressive, 200), image);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains("varreduras")) << result.error.toStdString();
}

} // namespace
