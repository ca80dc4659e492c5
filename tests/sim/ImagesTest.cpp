/*
 * Checks the pictures a simulated camera sends, from the request frame to the decoded image. The
 * fixture passes a request to the camera model, checks the reply header and strips it, and the
 * tests then examine the JPEG, BMP or raw data that remains. The scene depends on a clock that the
 * tests move by hand, so two photos at the same moment can be compared byte for byte. One test
 * calls the colour mosaic directly, and another serves pictures from a folder.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "ColourFilterLayout.h"
#include "SimTestSupport.h"
#include "imaging/BayerLayout.h"
#include "sim/BayerMosaic.h"
#include "sim/BmpEncoder.h"
#include "sim/CameraModel.h"
#include "sim/ImageSource.h"
#include "sim/JpegEncoder.h"

using namespace zerlok;
using namespace zerlok::sim;
using namespace std::chrono_literals;
using zerlok::sim::test::imageData;
using zerlok::sim::test::le32;

namespace {

// Qt returns a null image for data it cannot read, and the size checks in the tests then fail.
QImage decode(const Bytes& file)
{
    return QImage::fromData(file.data(), static_cast<int>(file.size()));
}

std::string asText(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

class ImagesTest : public ::testing::Test {
protected:
    // The function handed over points at the clock member. The clock is declared before the model,
    // so it is built first and destroyed last.
    ImagesTest() { model.setClock(clock.function()); }

    void useOptions(const CameraOptions& options) { model.setOptions(options); }

    // The image reply to a request; checks its header against the data length.
    Bytes request(std::uint8_t code, std::uint8_t format, std::uint8_t quality = 90)
    {
        // The header is the marker, a code, the format and a four-byte length, 7 bytes in all. The
        // code is left unchecked because the videoCode option changes it. These are EXPECT checks,
        // since the ASSERT forms cannot be used in a function that returns a value.
        const Bytes reply = model.receive(frame(code, {format, quality}));
        EXPECT_GE(reply.size(), 7u);
        EXPECT_EQ(reply[0], 0xAA);
        EXPECT_EQ(reply[2], format);
        EXPECT_EQ(le32(reply, 3), reply.size() - 7);
        return reply;
    }
    Bytes photo(std::uint8_t format, std::uint8_t quality = 90) { return imageData(request(0x02, format, quality)); }

    test::ManualClock clock;
    CameraModel model;
};

TEST_F(ImagesTest, JpegPhotoIsACompleteJpegWithThePlateComment)
{
    const Bytes jpeg = photo(1);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg.back(), 0xD9);

    const PlateReading plate = plateAt(model.scene());
    ASSERT_EQ(plate.text.size(), 7u);
    const std::string comment = ";Placa=" + plate.text + ";CorPlaca=" + std::to_string(plate.colour) +
                                ";Contagem=" + std::to_string(plate.count) + ";";
    const std::string text = asText(jpeg);
    // FF FE opens a JPEG comment segment and a two-byte length follows, so the text starts 4 bytes
    // after the marker.
    const std::size_t marker = text.find("\xFF\xFE");
    ASSERT_NE(marker, std::string::npos);
    EXPECT_EQ(text.substr(marker + 4, comment.size()), comment);

    const QImage picture = decode(jpeg);
    EXPECT_EQ(picture.size(), QSize(752, 480));
    EXPECT_LT(photo(1, 10).size(), jpeg.size()) << "quality is applied";
}

TEST_F(ImagesTest, BmpIsAGreyFileAndBmp24AColourFile)
{
    struct Case {
        std::uint8_t format;
        int bitsPerPixel;
        std::size_t size;
    };
    // 54 is the two BMP headers (14 + 40) and 1024 is a palette of 256 entries of 4 bytes. Rows
    // need no padding, as both 752 and 752 * 3 = 2256 are multiples of 4. The grey file is thus
    // 362038 bytes long.
    for (const Case& c : {Case{0, 8, 54 + 1024 + 752 * 480}, Case{6, 24, 54 + 752 * 480 * 3}}) {
        const Bytes bmp = photo(c.format);
        ASSERT_EQ(bmp.size(), c.size) << int(c.format);
        EXPECT_EQ(asText(Bytes(bmp.begin(), bmp.begin() + 2)), "BM");
        EXPECT_EQ(le32(bmp, 2), bmp.size());
        EXPECT_EQ(bmp[28], c.bitsPerPixel);
        EXPECT_EQ(decode(bmp).size(), QSize(752, 480));
    }
    EXPECT_TRUE(decode(photo(0)).isGrayscale());
}

TEST_F(ImagesTest, RawFramesAreRggbWithTheSensorsColourCast)
{
    model.settings().testPattern = 1; // vertical bars, the first one white
    for (std::uint8_t format : {2, 3}) {
        const Bytes raw = photo(format);
        ASSERT_EQ(raw.size(), bayer::kRawSize);
        // Indexes 0 and 1 start the first row, and kWidth and kWidth + 1 the second, which covers
        // one 2 x 2 filter cell. White gives less in red and blue than in green.
        EXPECT_EQ(raw[0], 173) << "red site of white";
        EXPECT_EQ(raw[1], 255) << "green site";
        EXPECT_EQ(raw[bayer::kWidth], 255) << "green site of the second row";
        EXPECT_EQ(raw[bayer::kWidth + 1], 139) << "blue site";
    }
}

// Each pixel of the raw frame keeps the channel the test's own layout table puts there; a
// picture whose three channels differ everywhere shows any pixel that takes the wrong one.
TEST(RawFrame, EveryPixelKeepsItsFiltersChannel)
{
    RgbImage picture(bayer::kWidth, bayer::kHeight);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The channels are 85 apart modulo 256, so no two are equal at any pixel, even after
            // the cast wraps. At x = 40, y = 0, v is 280 and the stored bytes are 24, 109 and 194.
            const int v = x * 7 + y * 13;
            std::uint8_t* p = picture.at(x, y);
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v + 85);
            p[2] = static_cast<std::uint8_t>(v + 170);
        }
    // A response of 100 for each channel leaves the values as they are, so the bytes can be
    // compared directly.
    const Bytes raw = mosaic(picture, SensorResponse{100, 100, 100});
    ASSERT_EQ(raw.size(), bayer::kRawSize);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(raw[static_cast<std::size_t>(y) * bayer::kWidth + x],
                      picture.at(x, y)[reference::filterChannelAt(x, y)])
                << "at " << x << "," << y;
}

TEST_F(ImagesTest, BmpPhotosCarryThePlateTrailerWhenAskedForAndVideoNever)
{
    CameraOptions options;
    options.bmpTrailer = true;
    useOptions(options);
    const std::string plate = plateAt(model.scene()).text;
    for (std::uint8_t format : {0, 6}) {
        const Bytes data = photo(format);
        // The size field in the BMP header does not count the seven plate characters appended
        // after the picture, so it falls 7 short of the data length. A video frame has no trailer,
        // and there the two agree.
        EXPECT_EQ(le32(data, 2), data.size() - 7);
        EXPECT_EQ(asText(Bytes(data.end() - 7, data.end())), plate);
        const Bytes video = imageData(request(0x01, format));
        EXPECT_EQ(le32(video, 2), video.size());
    }
    EXPECT_EQ(photo(1).back(), 0xD9) << "JPEG photos carry the comment instead";
}

TEST_F(ImagesTest, BadJpegEndBreaksThePhotosFinalMarkerOnly)
{
    CameraOptions options;
    options.badJpegEnd = true;
    useOptions(options);
    const Bytes jpeg = photo(1);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    // A complete JPEG ends in FF D9; here only the last byte differs, and video frames keep the
    // right ending.
    EXPECT_EQ(jpeg.back(), 0xD0);
    const Bytes video = imageData(request(0x01, 1));
    ASSERT_GE(video.size(), 2u);
    EXPECT_EQ(video[video.size() - 1], 0xD9);
}

TEST_F(ImagesTest, VideoFramesUseTheConfiguredCode)
{
    EXPECT_EQ(request(0x01, 1)[1], 0x01);
    CameraOptions options;
    options.videoCode = 0x0B;
    useOptions(options);
    EXPECT_EQ(request(0x01, 1)[1], 0x0B);
}

TEST_F(ImagesTest, LargeSceneIsLargeButRawStaysSensorSized)
{
    CameraOptions options;
    options.size = ImageSize::Large;
    useOptions(options);
    EXPECT_EQ(decode(photo(1)).size(), QSize(1600, 1200));
    EXPECT_EQ(decode(photo(6)).size(), QSize(1600, 1200));
    // Raw data has one byte per sensor pixel, so its size does not follow the scene size.
    EXPECT_EQ(photo(2).size(), bayer::kRawSize);
}

TEST_F(ImagesTest, TheSceneMovesWithTimeAndThePlateChangesWithEachVehicle)
{
    const Bytes first = photo(6);
    EXPECT_EQ(photo(6), first) << "same moment, same picture";
    const std::string plate = plateAt(model.scene()).text;

    // One step changes the picture but not the vehicle; the plate changes only after
    // kStepsPerVehicle steps.
    clock.now = std::chrono::milliseconds(kStepMs);
    EXPECT_NE(photo(6), first);
    EXPECT_EQ(plateAt(model.scene()).text, plate);

    clock.now = std::chrono::milliseconds(kStepMs * kStepsPerVehicle);
    EXPECT_NE(plateAt(model.scene()).text, plate);
}

// Realistic plates: both plate forms among the vehicles, each photo's comment naming the plate it
// shows, and a picture unlike the built-in font's.
TEST_F(ImagesTest, RealisticPlatesShowBothFormsUnderTheirComment)
{
    // Taken at the same clock time as the photo it is compared with, so only the option can make
    // them differ.
    const Bytes simple = photo(1);
    CameraOptions options;
    options.realisticPlates = true;
    useOptions(options);
    EXPECT_NE(photo(1), simple);
    bool older = false, newer = false;
    for (int vehicle = 0; vehicle < 12; ++vehicle) {
        clock.now = std::chrono::milliseconds(kStepMs * kStepsPerVehicle * vehicle);
        const std::string plate = plateAt(model.scene()).text;
        ASSERT_EQ(plate.size(), 7u);
        // The fifth character tells the two forms apart: a digit in the older one, as in ABC1234,
        // and a capital letter in the newer one.
        older = older || std::isdigit(static_cast<unsigned char>(plate[4]));
        newer = newer || std::isupper(static_cast<unsigned char>(plate[4]));
        EXPECT_NE(asText(photo(1)).find(";Placa=" + plate + ";"), std::string::npos) << plate;
    }
    EXPECT_TRUE(older && newer);
}

TEST_F(ImagesTest, FolderImagesAreServedInTurnAsTheyAre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RgbImage picture = renderScene({}, 320, 200);
    const Bytes jpeg = *encodeJpeg(picture, 80);
    const Bytes bmp = encodeBmp24(picture);
    auto write = [&](const char* name, const Bytes& data) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
    };
    write("ABC1234.jpg", jpeg);
    write("b.bmp", bmp);
    write("notes.txt", {1, 2, 3});

    CameraOptions options;
    // The text file must be left out, which is why two files are expected and not three.
    options.imageFiles = listImageFiles(dir.path().toStdString());
    options.bmpTrailer = true;
    ASSERT_EQ(options.imageFiles.size(), 2u);
    useOptions(options);

    // Each of these photos moves on to the next file, so their order matters and an extra request
    // would shift the rest. A file already in the requested format is sent unchanged. The
    // converted one gets its plate from the file name; b.bmp has no plate in its name and so no
    // trailer, although bmpTrailer is set.
    EXPECT_EQ(photo(1), jpeg);                     // ABC1234.jpg as it is
    EXPECT_EQ(photo(6), bmp) << "b.bmp, no plate"; // the next file
    const Bytes bmpOfJpeg = photo(6);              // back to the JPEG file, encoded as BMP
    EXPECT_EQ(decode(bmpOfJpeg).size(), QSize(320, 200));
    EXPECT_EQ(asText(Bytes(bmpOfJpeg.end() - 7, bmpOfJpeg.end())), "ABC1234");
    EXPECT_EQ(photo(2).size(), bayer::kRawSize);
}

} // namespace
