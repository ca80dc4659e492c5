#include "WindowFixture.h"

#include "panel/ImageRequests.h"

using namespace zerlok;

using ImageRequestFrames = WindowFixture;

namespace {

Bytes videoReply(std::uint32_t announced, const Bytes& data)
{
    Bytes reply = {0xAA, 0x01, 0x00};
    for (int shift = 0; shift < 32; shift += 8)
        reply.push_back(static_cast<std::uint8_t>(announced >> shift));
    reply.insert(reply.end(), data.begin(), data.end());
    return reply;
}

} // namespace

TEST_F(ImageRequestFrames, PhotoAndVideoCarryFormatAndQuality)
{
    startConnected();
    ui().redeRadio->setItemIndex(1); // "JPG"
    struct Case {
        const char* quality;
        std::uint8_t photo;
        std::uint8_t video;
    } cases[] = {{"100", 100, 100}, {"150", 150, 100}, {"", 0, 0}, {"201", 100, 100}};
    for (const Case& c : cases) {
        ui().redeEdit->setText(c.quality);
        session->replyFlags().clear(0x4B);
        ui().fotoButton->click();
        Bytes expected = frame(0x02, {0x01, c.photo});
        appendFrame(expected, 0x4B);
        EXPECT_EQ(takeSent(), expected) << c.quality;
        EXPECT_TRUE(session->replyFlags().accepts(0x4B));

        form->imageRequests().videoCheckClick(); // box unticked: no frame
        EXPECT_TRUE(takeSent().empty());
        ui().videoCheck->setChecked(true);
        const Bytes sent = takeSent();
        ASSERT_GE(sent.size(), 6u);
        EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 6), frame(0x01, {0x01, c.video})) << c.quality;
        ui().videoCheck->setChecked(false);
        takeSent();
    }
}

TEST_F(ImageRequestFrames, VideoTakesThePollOffItsTimerAndRunsItEveryThirdRequest)
{
    startConnected();
    ui().redeRadio->setItemIndex(1);
    ui().redeEdit->setText("100");
    ui().videoCheck->setChecked(true); // first request
    EXPECT_FALSE(session->pollTimer().isActive());
    EXPECT_TRUE(ui().fpsLabel->isVisible());
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x01, 0x01, 0x64, 0xFE, 0xAA}));

    form->imageRequests().videoCheckClick(); // second
    EXPECT_EQ(takeSent().size(), 6u);
    form->imageRequests().videoCheckClick(); // third: the periodic poll goes out after the request
    EXPECT_EQ(takeSent().size(), 6u + 20u);

    ui().videoCheck->setChecked(false);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_TRUE(session->pollTimer().isActive());
    EXPECT_FALSE(ui().fpsLabel->isVisible());
}

TEST_F(ImageRequestFrames, IoFormatAndOfflineRequests)
{
    startConnected();
    ui().ioRadio->setItemIndex(1);
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x44, 0x01, 0x74, 0xAB}));

    form->desconectarButtonClick();
    session->replyFlags().clear(0x4B);
    ui().fotoButton->setVisible(true);
    ui().fotoButton->click();
    EXPECT_FALSE(session->replyFlags().accepts(0x4B)); // offline the photo request does nothing at all
    ui().videoCheck->setChecked(true);
    EXPECT_TRUE(session->pollTimer().isActive()); // offline the video box changes nothing else
    EXPECT_FALSE(ui().fpsLabel->isVisible());
}

// The rate counts the images completed since the previous tick.
TEST_F(ImageRequestFrames, FrameRateIsShownOncePerTick)
{
    startConnected();
    form->imageRequests().frameRateTimer().stop();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const auto completeImages = [this](int count) {
        Bytes replies;
        for (int i = 0; i < count; ++i) {
            const Bytes one = videoReply(4, Bytes(4, 0x22));
            replies.insert(replies.end(), one.begin(), one.end());
        }
        reply(replies);
    };
    completeImages(5);
    form->imageRequests().showFrameRate(1000); // the first tick only records the time
    EXPECT_EQ(ui().fpsLabel->text(), "?? fps");
    completeImages(10);
    form->imageRequests().showFrameRate(2500);
    EXPECT_EQ(ui().fpsLabel->text(), "6,67 fps");
    completeImages(25);
    form->imageRequests().showFrameRate(3500);
    EXPECT_EQ(ui().fpsLabel->text(), "25 fps");
    QLocale::setDefault(QLocale::c());
}

// After a lost reply the parser may take bytes inside image data for an image header announcing
// megabytes that will never come. Once that image stops growing, the video watch drops it and
// asks again, and the next frame is shown instead of being swallowed as its data.
TEST_F(ImageRequestFrames, VideoWatchAbandonsAnImageThatStoppedGrowing)
{
    startConnected();
    ui().redeRadio->setItemIndex(0);
    ui().videoCheck->setChecked(true);
    const Bytes request = takeSent();
    ASSERT_EQ(request.size(), 6u);

    reply(videoReply(10'000'000, Bytes(1000, 0x11))); // a header out of step, then nothing more
    ASSERT_TRUE(session->parser().readingImage());
    ASSERT_TRUE(camera.waitForBytes(6, 4000)); // the watch asks for a frame again
    EXPECT_EQ(Bytes(camera.received().begin(), camera.received().begin() + 6), request);
    EXPECT_FALSE(session->parser().readingImage());

    const quint64 before = session->imagesCompleted();
    reply(videoReply(4, Bytes(4, 0x22)));
    EXPECT_EQ(session->imagesCompleted(), before + 1);
}
