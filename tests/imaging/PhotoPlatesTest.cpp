#include <gtest/gtest.h>

#include <optional>

#include "TestImages.h"
#include "TestPlugins.h"
#include "imaging/PhotoNameParts.h"
#include "imaging/PhotoPlates.h"
#include "imaging/PlateLibrary.h"

using namespace zerlok;

namespace {

const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Width of the opaque cell drawn at (x, 0): its top row is all background.
int cellWidth(const QImage& image, int x, QRgb background)
{
    int w = 0;
    while (x + w < image.width() && image.pixel(x + w, 0) == background)
        ++w;
    return w;
}

bool cellHasTextIn(const QImage& image, int x, int width, QRgb ink)
{
    for (int y = 0; y < 40; ++y)
        for (int i = 0; i < width; ++i)
            if (image.pixel(x + i, y) == ink)
                return true;
    return false;
}

class PhotoPlatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        picture = QImage(640, 120, QImage::Format_RGB32);
        picture.fill(kGrey);
        ASSERT_TRUE(plugin.load(test::pluginDir("full")));
    }
    // The plate step of a JPEG photo with this comment: its name parts and the picture as shown,
    // the plug-in's reading drawn as it comes.
    struct Outcome {
        QImage picture;
        QString fileSuffix;
        QString colourSuffix;
    };
    Outcome run(const std::string& comment, bool withLibrary)
    {
        const Bytes jpeg = test::encodeJpeg(QImage(16, 16, QImage::Format_RGB32), 90, comment);
        const PlateComment fields = parsePlateComment(jpeg);
        const std::optional<QString> reading = withLibrary ? std::optional(plugin.readPlate(jpeg)) : std::nullopt;
        Outcome out{picture, {}, {}};
        drawCameraPlate(out.picture, fields);
        if (reading)
            drawPluginPlate(out.picture, *reading, fields);
        const PhotoNameParts parts = jpegNameParts(fields, reading);
        out.fileSuffix = parts.fileSuffix;
        out.colourSuffix = parts.colourSuffix;
        return out;
    }

    QImage picture;
    PlateLibrary plugin;
};

TEST_F(PhotoPlatesTest, NamePartsFromCameraAndLibrary)
{
    struct Case {
        const char* comment;
        bool library;
        const char* fileSuffix;
        const char* colourSuffix;
    };
    const Case cases[] = {
        {";Placa=ABC1234;CorPlaca=1;Contagem=12;", false, "ABC1234", "_V"},
        {";Placa=;CorPlaca=0;", false, "0000000", "_B"},
        {";Placa=ABC1234;", false, "ABC1234", "_B"},  // plate without colour field
        {";Placa=ABC1234;CorPlaca=0; LP=ABC1234", true, "ABC1234_ABC1234", "_B"},
        {";Placa=ABC1234;CorPlaca=1;", true, "ABC1234_0000000", "_V"},  // library finds nothing
        {"", false, "", ""},
        {"", true, "_0000000", ""},
        {"LP=QRS5678", true, "_QRS5678", ""},
        {"no fields", false, "", ""},
    };
    for (const Case& c : cases) {
        const Outcome got = run(c.comment, c.library);
        EXPECT_EQ(got.fileSuffix, QString::fromLatin1(c.fileSuffix)) << c.comment;
        EXPECT_EQ(got.colourSuffix, QString::fromLatin1(c.colourSuffix)) << c.comment;
    }
}

TEST_F(PhotoPlatesTest, OverlayColoursAndPlaces)
{
    // Colour 1: white on red at (0, 0), the library's text beside it at (300, 0).
    const Outcome red = run(";Placa=ABC1234;CorPlaca=1;Contagem=12; LP=XYZ9876", true);
    const int redWidth = cellWidth(red.picture, 0, kRed);
    EXPECT_GT(redWidth, 40);
    EXPECT_TRUE(cellHasTextIn(red.picture, 0, redWidth, kWhite));
    EXPECT_GT(cellWidth(red.picture, 300, kRed), 40);
    EXPECT_EQ(picture.pixel(0, 0), kGrey); // the decoded picture itself is left alone

    // The count follows the plate only when above 0.
    const Outcome noCount = run(";Placa=ABC1234;CorPlaca=1;Contagem=0;", false);
    EXPECT_LT(cellWidth(noCount.picture, 0, kRed), redWidth);
    EXPECT_EQ(noCount.picture.pixel(300, 0), kGrey); // no library: nothing at (300, 0)

    // Colour 0: black on white.
    const Outcome white = run(";Placa=;CorPlaca=0;", false);
    const int whiteWidth = cellWidth(white.picture, 0, kWhite);
    EXPECT_GT(whiteWidth, 40);
    EXPECT_TRUE(cellHasTextIn(white.picture, 0, whiteWidth, kBlack));

    // No comment: the library's text at (0, 0) in black on white; nothing when it found none.
    const Outcome libraryOnly = run("LP=QRS5678", true);
    EXPECT_GT(cellWidth(libraryOnly.picture, 0, kWhite), 40);
    EXPECT_EQ(run("", true).picture, picture);
    EXPECT_EQ(run("", false).picture, picture);
}

} // namespace
