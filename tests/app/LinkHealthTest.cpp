#include "WindowFixture.h"

#include "app/WindowPlacement.h"

using namespace zerlok;

// How the window tells the technician what the link is doing: connecting, silent, closed.
using LinkHealth = WindowFixture;

TEST_F(LinkHealth, EnterInTheAddressFieldConnectsWithABusyCursorUntilTheLinkIsUp)
{
    startWith({{}, QString(), {}, camera.port()});
    QTest::keyClicks(ui().Edit1, "127.0.0.1");
    QTest::keyClick(ui().Edit1, Qt::Key_Return);
    EXPECT_FALSE(ui().conectarButton->isEnabled());
    EXPECT_EQ(form->cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->connected(); }, 3000));
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    QTest::keyClick(ui().Edit1, Qt::Key_Return); // connected: Enter does nothing more
    EXPECT_TRUE(form->connected());
}

TEST_F(LinkHealth, ASilentCameraIsToldAndItsNextByteClearsTheNote)
{
    startConnected();
    session->linkWatch().setSilenceThreshold(300);
    session->pollTimer().setInterval(100); // polls keep going out; the fake camera answers none of them
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.notices.isEmpty(); }, 3000));
    EXPECT_EQ(messages.noticeKinds, QList<Notice>{Notice::CameraSilent});
    EXPECT_EQ(messages.notices[0], "A câmera 127.0.0.1 não responde há 0.3 s.");
    EXPECT_TRUE(form->connected()); // told, not acted on

    reply({0x00}); // any byte
    EXPECT_TRUE(messages.cleared.contains(Notice::CameraSilent));
    EXPECT_FALSE(session->linkWatch().isSilent());
}

TEST_F(LinkHealth, CameraClosingTheLinkIsTold)
{
    startConnected();
    camera.closeLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->connected(); }, 3000));
    EXPECT_EQ(messages.notices, QStringList{"Conexão com 127.0.0.1 encerrada pela câmera."});
}

TEST_F(LinkHealth, VideoIsAskedForAgainAfterASecondWithoutAFrame)
{
    startConnected();
    ui().videoCheck->setChecked(true);
    const Bytes request = takeSent();
    ASSERT_EQ(request.size(), 6u);
    ASSERT_EQ(request[1], 0x01);
    // The camera's answer is lost: after a second the request goes out again.
    ASSERT_TRUE(camera.waitForBytes(request.size(), 2500));
    EXPECT_TRUE(std::equal(request.begin(), request.end(), camera.received().begin()));
    ui().videoCheck->setChecked(false); // video off: no frame is waited for any more
    EXPECT_FALSE(session->videoWatchActive());
}

TEST(WindowPlacement, TheFrameStaysInsideTheAvailableArea)
{
    const struct {
        QRect frame, available;
        QPoint placed;
    } cases[] = {
        {{274, -25, 818, 843}, {0, 0, 1366, 740}, {274, 0}},     // taller than the laptop screen: top stays
        {{105, 75, 1070, 843}, {0, 0, 1280, 1000}, {105, 75}},   // fits as it is
        {{231, 75, 1070, 843}, {0, 0, 1280, 1000}, {210, 75}},   // widened past the right edge
        {{-40, 900, 300, 200}, {0, 24, 1280, 1000}, {0, 824}},   // below a top panel
        {{10, 10, 2000, 100}, {50, 0, 1280, 1000}, {50, 10}},    // wider than the screen: the left edge shows
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeInside(c.frame, c.available), c.placed) << c.frame.x() << "," << c.frame.y();
}

TEST_F(LinkHealth, WindowKeepsInsideTheScreenAlsoWhenItWidens)
{
    start();
    const QRect available = form->screen()->availableGeometry();
    EXPECT_GE(form->frameGeometry().top(), available.top());
    EXPECT_GE(form->frameGeometry().left(), available.left());
    form->setWindowWidth(1070);
    EXPECT_EQ(form->frameGeometry().topLeft(), placeInside(form->frameGeometry(), available));
}
