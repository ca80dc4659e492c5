#include <gtest/gtest.h>

#include "session/ImageRequestSettings.h"

using namespace zerlok;

// The format byte is the item's index, 6 for "BMP24" (the third item of the newer list), 0xFF for
// none; the quality is limited per request.
TEST(ImageRequestSettings, FormatCodeAndQualityOfARequest)
{
    ImageRequestSettings requests;
    EXPECT_EQ(requests.formats(), (QStringList{"BMP", "JPG", "BYR", "BWB"}));
    requests.selectFormat(2);
    EXPECT_EQ(requests.formatCode(), 2);

    EXPECT_TRUE(requests.offerFormatsOf(11));
    EXPECT_FALSE(requests.offerFormatsOf(10)); // the same list: the selection stays
    EXPECT_EQ(requests.formats(), (QStringList{"BMP", "JPG", "BMP24"}));
    EXPECT_EQ(requests.format(), 1); // the newer list starts at "JPG"
    requests.selectFormat(2);
    EXPECT_EQ(requests.formatCode(), 6);
    requests.selectFormat(-1);
    EXPECT_EQ(requests.formatCode(), 0xFF);

    const struct {
        const char* text;
        int photo;
        int video;
    } qualities[] = {{"100", 100, 100}, {"150", 150, 100}, {"", 0, 0}, {"201", 100, 100}, {"x", 100, 100}};
    for (const auto& q : qualities) {
        requests.setQualityText(q.text);
        EXPECT_EQ(requests.photoQuality(), q.photo) << q.text;
        EXPECT_EQ(requests.videoQuality(), q.video) << q.text;
    }
}

// The camera's I/O format 6 is the newer list's third item; a format past the list selects the
// last item; a shorter list keeps the selection where it still fits.
TEST(ImageRequestSettings, IoFormatFollowsTheCameraAndTheList)
{
    ImageRequestSettings requests;
    requests.showIoFormat(3);
    EXPECT_EQ(requests.ioFormat(), 3);
    requests.offerFormatsOf(11);
    EXPECT_EQ(requests.ioFormat(), 2);
    requests.showIoFormat(6);
    EXPECT_EQ(requests.ioFormat(), 2);
    EXPECT_EQ(requests.ioFormatCode(), 6);
    requests.showIoFormat(1);
    EXPECT_EQ(requests.ioFormatCode(), 1);
}
