#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "protocol/Commands.h"
#include "session/CameraSession.h"
#include "session/PendingCommand.h"
#include "session/PhotoPipeline.h"
#include "session/SocketErrors.h"
#include "sim/CameraServer.h"

using namespace zerlok;

namespace {

// One session, no window, against the camera simulator running in-process on 127.0.0.1.
class CameraSessionTest : public ::testing::Test {
protected:
    void startCamera(sim::CameraOptions cameraOptions = {}, sim::StreamFaults faults = {})
    {
        sim::ServerOptions options;
        options.faults = faults;
        camera = std::make_unique<sim::CameraServer>(options, cameraOptions);
        ASSERT_TRUE(camera->start()) << camera->errorString().toStdString();
    }

    // Connected once the status poll's answers have filled the state.
    void connect()
    {
        session.setHost("127.0.0.1");
        session.setPort(camera->port());
        session.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.isConnected(); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.state().alternativeGamma.has_value(); }, 5000));
    }

    std::unique_ptr<sim::CameraServer> camera;
    CameraSession session;
};

} // namespace

// The status poll fills the state with the camera's values.
TEST_F(CameraSessionTest, ConnectFillsTheStateFromTheCamera)
{
    startCamera();
    connect();
    const CameraState& s = session.state();
    const sim::CameraSettings& settings = camera->model().settings();
    ASSERT_TRUE(s.general && s.acquisition && s.network && s.colour);
    EXPECT_EQ(s.general->versionMajor, 11);
    EXPECT_EQ(s.model(), CameraModel::Zerlok77Extended);
    EXPECT_EQ(s.general->delay, settings.delay);
    EXPECT_EQ(s.network->mac, camera->model().network().mac);
    EXPECT_EQ(s.network->ip, (Octets{127, 0, 0, 1}));
    EXPECT_EQ(s.shutterMode, settings.exposure[0].shutterMode);
    EXPECT_EQ(session.imageRequests().formats(), (QStringList{"BMP", "JPG", "BMP24"}));
}

// A setting is pending from its command until the camera acknowledges it; the next status shows
// the camera's new value.
TEST_F(CameraSessionTest, SettingIsAcknowledgedAndShownByTheNextStatus)
{
    startCamera();
    connect();
    QSignalSpy acknowledged(&session, &CameraSession::acknowledged);
    ASSERT_TRUE(session.setDelay(1234));
    EXPECT_TRUE(session.state().isPending(Setting::Delay));
    ASSERT_TRUE(acknowledged.wait(3000));
    EXPECT_EQ(acknowledged[0][0].value<Setting>(), Setting::Delay);
    EXPECT_FALSE(session.state().isPending(Setting::Delay));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.state().general->delay == 1234; }, 3000));
    EXPECT_EQ(camera->model().settings().delay, 1234);
}

// A photo is saved under its plates without any window; video frames follow each other.
TEST_F(CameraSessionTest, PhotoIsSavedAndVideoFramesAreCounted)
{
    QTemporaryDir folder;
    PhotoPipeline photos({[] { return false; }, [](std::span<const std::uint8_t>) { return QString(); }});
    photos.setDirectory(folder.path());
    session.setPhotoPipeline(&photos);
    startCamera();
    connect();
    session.imageRequests().selectFormat(1); // JPG
    QSignalSpy saved(&photos, &PhotoPipeline::saved);
    session.requestPhoto();
    ASSERT_TRUE(saved.wait(5000));
    const QStringList names = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(names[0].endsWith(".jpg")) << names[0].toStdString();

    const quint64 before = session.imagesCompleted();
    session.setVideo(true);
    EXPECT_FALSE(session.pollTimer().isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.imagesCompleted() >= before + 10; }, 5000));
    session.setVideo(false);
    EXPECT_TRUE(session.pollTimer().isActive());
    session.setPhotoPipeline(nullptr);
}

// The camera closing the link mid-image: the session goes offline and says why.
TEST_F(CameraSessionTest, LinkLostInTheMiddleOfAnImage)
{
    sim::StreamFaults faults;
    faults.dropMidImage = true;
    startCamera({}, faults);
    connect();
    QSignalSpy lost(&session, &CameraSession::linkLost);
    session.requestPhoto();
    ASSERT_TRUE(lost.wait(5000));
    EXPECT_EQ(lost[0][0].toInt(), socket_error::ClosedByPeer);
    EXPECT_FALSE(session.isConnected());
    session.requestPhoto(); // offline: nothing happens
    EXPECT_EQ(session.parser().currentCode(), 0x02);
}

// After a lost reply the parser can take bytes inside image data for a header announcing megabytes
// that never come; video abandons that image once it stops growing and asks again.
TEST_F(CameraSessionTest, VideoRecoversFromAnImageThatStoppedGrowing)
{
    startCamera();
    connect();
    session.imageRequests().selectFormat(1);
    session.setVideo(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.imagesCompleted() >= 3; }, 5000));
    camera->setAutoReply(false);
    QTest::qWait(100); // the frame under way comes in; then the camera is out of step:
    QByteArray header("\xAA\x01\x01", 3);
    header.append(QByteArray("\x80\x96\x98\x00", 4)); // 10,000,000 bytes announced
    camera->sendToClients(header + QByteArray(500, '\x11'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.parser().readingImage(); }, 3000));
    camera->setAutoReply(true);
    const quint64 stuck = session.imagesCompleted();
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.imagesCompleted() >= stuck + 5; }, 5000));
}

namespace {

// A setting frame sent through a PendingCommand, waited for to the end.
struct PendingRun {
    PendingCommand::Outcome outcome;
    QString error;
};

PendingRun runPending(CameraSession& session, SettingFrame frame, SettingValues values)
{
    PendingCommand command(session, frame, std::move(values), 3000);
    QSignalSpy finished(&command, &PendingCommand::finished);
    command.start();
    if (finished.isEmpty())
        finished.wait(5000);
    return {command.outcome(), command.errorString()};
}

} // namespace

// A frame the camera acknowledges is done with the acknowledgement; one it does not acknowledge
// (the flash type) once the status asked for again shows it. Either way the camera received the
// window's bytes and holds the value.
TEST_F(CameraSessionTest, PendingCommandIsDoneWhenTheCameraConfirmsIt)
{
    startCamera();
    connect();
    camera->clearReceived();
    ASSERT_EQ(runPending(session, SettingFrame::Shutter, {1500}).outcome, PendingCommand::Outcome::Confirmed);
    EXPECT_EQ(camera->model().settings().exposure[0].shutter[1], 1500); // auto mode: the second value
    const Bytes shutter = commands::wordCommand(command::ShutterSecond, 1500);
    EXPECT_TRUE(camera->received().contains(QByteArray(reinterpret_cast<const char*>(shutter.data()), shutter.size())));

    camera->clearReceived();
    ASSERT_EQ(runPending(session, SettingFrame::Flash, {5}).outcome, PendingCommand::Outcome::Confirmed);
    EXPECT_EQ(camera->model().settings().flash, 5);
    const Bytes flash = commands::byteCommand(command::FlashType, 5);
    EXPECT_TRUE(camera->received().contains(QByteArray(reinterpret_cast<const char*>(flash.data()), flash.size())));
    EXPECT_EQ(session.state().general->flash, 5);
}

// A zero acknowledgement is a refusal; a value out of range never leaves; a link that drops
// before the camera answers ends the command.
TEST_F(CameraSessionTest, PendingCommandFailsWithTheReason)
{
    sim::CameraOptions refusing;
    refusing.ackZero = true;
    startCamera(refusing);
    connect();
    const PendingRun refused = runPending(session, SettingFrame::Gain, {30});
    EXPECT_EQ(refused.outcome, PendingCommand::Outcome::Refused);
    EXPECT_TRUE(refused.error.contains("refused")) << refused.error.toStdString();

    const quint64 sentBefore = session.link().bytesSent();
    const PendingRun outOfRange = runPending(session, SettingFrame::Gain, {73});
    EXPECT_EQ(outOfRange.outcome, PendingCommand::Outcome::OutOfRange);
    EXPECT_TRUE(outOfRange.error.contains("0-72")) << outOfRange.error.toStdString();
    EXPECT_EQ(session.link().bytesSent(), sentBefore);

    camera->setAutoReply(false);
    PendingCommand lost(session, SettingFrame::Delay, {300}, 3000);
    QSignalSpy finished(&lost, &PendingCommand::finished);
    lost.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->model().settings().delay == 300; }, 3000));
    camera->dropClients();
    ASSERT_TRUE(finished.wait(3000));
    EXPECT_EQ(lost.outcome(), PendingCommand::Outcome::LinkLost);
}
