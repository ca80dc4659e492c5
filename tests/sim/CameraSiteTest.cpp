/*
 * Runs a CameraSite, several simulated cameras that share one port on separate loopback addresses,
 * and checks that they stay apart in address, MAC, settings and behaviour. The fixture starts a
 * site of six and reaches each camera by its number, counted from 1, over a new TCP link or by UDP
 * discovery. The later tests need no running site: they check a port that is taken, what a
 * camera's seed decides, how cameras share an image cache budget, and how numbers map to
 * addresses.
 */
#include <gtest/gtest.h>

#include <set>

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include "SimTestSupport.h"
#include "discovery/DiscoveryCodec.h"
#include "sim/CameraSite.h"
#include "sim/ImageCacheBudget.h"
#include "sim/SiteAddresses.h"

using namespace zerlok;
using namespace zerlok::sim;
using zerlok::sim::test::toBytes;
using zerlok::sim::test::toQByteArray;

namespace {

constexpr int kTimeoutMs = 5000;
constexpr int kQuietMs = 200; // how long a camera that must not answer is given to answer all the same

// Six cameras on a free port: 1 to 4 answer, 5 is silent, 6 refuses.
class CameraSiteTest : public ::testing::Test {
protected:
    // The cameras that behave differently come at the end of the numbering, the silent ones before
    // the refusing ones. With six cameras and one of each kind, 5 is silent and 6 refuses.
    static constexpr int kCameras = 6;
    static constexpr int kSilent = 5;
    static constexpr int kRefusing = 6;

    CameraSiteTest()
    {
        ServerOptions server;
        server.port = 0;
        site = std::make_unique<CameraSite>(SiteOptions{kCameras, 1, 1}, server, CameraOptions{});
    }

    // Started here and not in the constructor because ASSERT_TRUE returns from its function, which
    // a constructor does not allow. A failure here also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(site->start()) << site->errorString().toStdString(); }

    std::unique_ptr<QTcpSocket> connectTo(int number)
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(site->address(number), site->port());
        // The outcome is not checked here, so a caller that depends on the link looks at the
        // socket's state.
        socket->waitForConnected(kTimeoutMs);
        return socket;
    }

    // The reply of `size` bytes to `request` from camera `number`, over a link of its own.
    Bytes ask(int number, const Bytes& request, std::size_t size)
    {
        auto socket = connectTo(number);
        socket->write(toQByteArray(request));
        QByteArray got;
        // A timeout is not reported and shows as a short result, empty if nothing came. The link
        // closes when the socket goes out of scope.
        [[maybe_unused]] const bool complete = QTest::qWaitFor(
            [&] {
                got += socket->readAll();
                return static_cast<std::size_t>(got.size()) >= size;
            },
            kTimeoutMs);
        return toBytes(got);
    }

    static QHostAddress hostAddress(const Ipv4& a) { return QHostAddress(QString::fromStdString(dottedAddress(a))); }

    std::unique_ptr<CameraSite> site;
};

// The network status (0x20): MAC at 2, address at 8.
TEST_F(CameraSiteTest, EachCameraAnswersOnItsOwnAddressWithItsOwnMacAndSettings)
{
    // Sets keep equal values once, so four entries at the end mean that no two of the four
    // answering cameras share a MAC or the same settings.
    std::set<Bytes> macs;
    std::set<Bytes> acquisition;
    for (int number = 1; number < kSilent; ++number) {
        const Ipv4 address = siteCameraAddress(number);
        EXPECT_EQ(site->address(number), hostAddress(address));
        const Bytes network = ask(number, frame(0x20), 20);
        ASSERT_EQ(network.size(), 20u) << "camera " << number;
        EXPECT_EQ(Bytes(network.begin() + 8, network.begin() + 12), Bytes(address.begin(), address.end()));
        macs.insert(Bytes(network.begin() + 2, network.begin() + 8));
        const Bytes status = ask(number, frame(0x30), 21);
        ASSERT_EQ(status.size(), 21u) << "camera " << number;
        acquisition.insert(Bytes(status.begin() + 2, status.begin() + 13)); // the settings, not the live values
    }
    EXPECT_EQ(macs.size(), 4u);
    EXPECT_EQ(acquisition.size(), 4u);
}

TEST_F(CameraSiteTest, ASettingChangedOnOneCameraStaysOnIt)
{
    const Bytes before = ask(2, frame(0x30), 21);
    ASSERT_EQ(before.size(), 21u);
    // If camera 2 already had 44, a change leaking over from camera 1 could not be seen.
    ASSERT_NE(before[12], 44);
    EXPECT_EQ(ask(1, frame(0x3D, {44}), 3), (Bytes{0xAA, 0x3D, 0x01}));
    EXPECT_EQ(ask(1, frame(0x30), 21)[12], 44);
    EXPECT_EQ(ask(2, frame(0x30), 21)[12], before[12]);
    // Reads the same value from the model behind the address, which ties camera(2) to the camera
    // that answers at address(2).
    EXPECT_EQ(site->camera(2)->model().settings().desiredLevel, before[12]);
}

// One request to the site's address: one reply per answering camera, each from that camera's
// address and carrying it. A request to one camera's address: that camera's reply alone.
TEST_F(CameraSiteTest, DiscoveryIsAnsweredByEveryAnsweringCameraFromItsOwnAddress)
{
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    client.writeDatagram(toQByteArray(discoveryRequest()), QHostAddress::LocalHost, site->port());
    std::set<std::string> answered;
    [[maybe_unused]] const bool complete = QTest::qWaitFor(
        [&] {
            // One wake-up may find several datagrams, so all that are waiting are taken. Replies
            // may come in any order, which the set evens out.
            while (client.hasPendingDatagrams()) {
                const QNetworkDatagram reply = client.receiveDatagram();
                const auto addresses = parseDiscoveryReplies(toBytes(reply.data()));
                EXPECT_EQ(addresses.size(), 1u);
                for (const std::string& a : addresses) {
                    // The address a camera names in its reply must also be the one the datagram
                    // came from.
                    EXPECT_EQ(reply.senderAddress(), QHostAddress(QString::fromStdString(a)));
                    answered.insert(a);
                }
            }
            return answered.size() >= 4;
        },
        kTimeoutMs);
    EXPECT_EQ(answered, (std::set<std::string>{"127.0.1.1", "127.0.1.2", "127.0.1.3", "127.0.1.4"}));

    // Camera 3 and the silent camera are asked together, so exactly one reply is due. Anything
    // that comes in the quiet time after it fails the test.
    client.writeDatagram(toQByteArray(discoveryRequest()), site->address(3), site->port());
    client.writeDatagram(toQByteArray(discoveryRequest()), site->address(kSilent), site->port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, kTimeoutMs));
    EXPECT_EQ(parseDiscoveryReplies(toBytes(client.receiveDatagram().data())), std::vector<std::string>{"127.0.1.3"});
    QTest::qWait(kQuietMs);
    EXPECT_FALSE(client.hasPendingDatagrams()) << "a silent camera or a second camera answered";
}

TEST_F(CameraSiteTest, ASilentCameraTakesTheLinkButAnswersAndAppliesNothing)
{
    CameraServer* camera = site->camera(kSilent);
    ASSERT_NE(camera, nullptr);
    // A copy, so that it can be compared with the settings after the command.
    const CameraSettings before = camera->model().settings();
    auto silent = connectTo(kSilent);
    ASSERT_EQ(silent->state(), QAbstractSocket::ConnectedState);
    const Bytes requests = test::concat({frame(0x3D, {44}), frame(0x10)});
    silent->write(toQByteArray(requests));
    // Waits until the camera has received everything. Only then does the missing reply mean
    // silence and not slow delivery.
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->received().size() == static_cast<qsizetype>(requests.size()); },
                                kTimeoutMs));
    QTest::qWait(kQuietMs);
    EXPECT_EQ(silent->bytesAvailable(), 0);
    // This is where a silent camera differs from a server with setAutoReply(false), which
    // withholds its replies but still applies the commands.
    EXPECT_EQ(camera->model().settings(), before);
}

TEST_F(CameraSiteTest, ARefusingCameraHasNothingListening)
{
    // A refusing camera has no server object, while the silent one does.
    EXPECT_EQ(site->camera(kRefusing), nullptr);
    QTcpSocket socket;
    socket.connectToHost(site->address(kRefusing), site->port());
    EXPECT_FALSE(socket.waitForConnected(kTimeoutMs));
    // Tells an active refusal from a timeout, for which waitForConnected() would return false as
    // well.
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);
}

TEST_F(CameraSiteTest, TheListingNamesEachCamerasAddressMacAndBehaviour)
{
    const QStringList lines = site->listing().split('\n', Qt::SkipEmptyParts);
    // The first line is a heading, so lines[n] belongs to camera n. Empty parts are skipped so
    // that a line break at the end does not count as a line.
    ASSERT_EQ(lines.size(), kCameras + 1);
    EXPECT_TRUE(lines[0].startsWith('#'));
    const QString port = QString::number(site->port());
    // The fields are separated by tabs, and here the last byte of both the address and the MAC is
    // the camera's number.
    EXPECT_EQ(lines[1], "1\t127.0.1.1:" + port + "\t02:5A:4C:00:00:01\tanswers");
    EXPECT_EQ(lines[kSilent], "5\t127.0.1.5:" + port + "\t02:5A:4C:00:00:05\tsilent");
    EXPECT_EQ(lines[kRefusing], "6\t127.0.1.6:" + port + "\t02:5A:4C:00:00:06\trefuses");
}

TEST(CameraSite, ACameraWhosePortIsTakenIsNamed)
{
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress("127.0.1.3"), 0));
    ServerOptions server;
    server.port = squatter.serverPort();
    CameraSite site(SiteOptions{4, 0, 0}, server, CameraOptions{});
    EXPECT_FALSE(site.start());
    EXPECT_TRUE(site.errorString().startsWith("camera 3 at 127.0.1.3")) << site.errorString().toStdString();
}

// Cameras of a site differ from one another and each is the same from run to run.
TEST(SiteCamera, PlatesLiveValuesAndSettingsFollowTheSeed)
{
    auto camera = [](std::uint32_t seed) {
        CameraOptions options;
        options.seed = seed;
        auto model = std::make_unique<CameraModel>(options);
        // Every clock reads 0, so any difference between two cameras comes from the seed alone.
        model->setClock([] { return std::chrono::milliseconds(0); });
        return model;
    };
    const auto first = camera(1), again = camera(1), second = camera(2);
    EXPECT_EQ(plateAt(first->scene()).text, plateAt(again->scene()).text);
    EXPECT_NE(plateAt(first->scene()).text, plateAt(second->scene()).text);
    // With both clocks at 0, elapsed() still depends on the seed, which shifts each camera's time
    // by its own amount.
    EXPECT_EQ(first->elapsed(), again->elapsed());
    EXPECT_NE(first->elapsed(), second->elapsed()) << "their clocks run in different phases";
    EXPECT_EQ(first->settings(), again->settings());
    EXPECT_NE(first->settings(), second->settings());
    EXPECT_EQ(camera(0)->settings(), CameraSettings{}) << "the lone camera keeps the factory settings";
}

// Only the cameras that served an image most recently keep images cached; one that gave its
// cache up renders the same image again when asked.
TEST(ImageCacheBudget, OnlyTheMostRecentCamerasKeepTheirImages)
{
    // Room for two cameras. Declared before the cameras because they are given a pointer to it,
    // and so destroyed after them.
    ImageCacheBudget budget(2);
    std::vector<std::unique_ptr<CameraModel>> cameras;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        CameraOptions options;
        options.seed = seed;
        cameras.push_back(std::make_unique<CameraModel>(options));
        cameras.back()->setClock([] { return std::chrono::milliseconds(0); });
        cameras.back()->setImageBudget(&budget);
    }
    EXPECT_FALSE(cameras[0]->holdsImages()) << "images are made only when asked for";
    // The requests go to cameras 0, 1, 2 and then 0 again. The third pushes out camera 0, which
    // leaves 1 and 2. The fourth makes camera 0 render afresh and pushes out camera 1, now the one
    // that served longest ago, which leaves 2 and 0.
    const Bytes photo = cameras[0]->receive(frame(0x02, {1, 80}));
    cameras[1]->receive(frame(0x02, {1, 80}));
    EXPECT_TRUE(cameras[0]->holdsImages());
    cameras[2]->receive(frame(0x02, {1, 80}));
    EXPECT_FALSE(cameras[0]->holdsImages());
    EXPECT_TRUE(cameras[1]->holdsImages() && cameras[2]->holdsImages());
    // The same bytes as before, because seed, clock and settings have not changed.
    EXPECT_EQ(cameras[0]->receive(frame(0x02, {1, 80})), photo);
    EXPECT_FALSE(cameras[1]->holdsImages());
    EXPECT_EQ(budget.warmCameras(), 2u);
}

TEST(SiteAddresses, SkipTheNetworkAndBroadcastEndings)
{
    EXPECT_EQ(siteCameraAddress(1), (Ipv4{127, 0, 1, 1}));
    EXPECT_EQ(siteCameraAddress(254), (Ipv4{127, 0, 1, 254}));
    EXPECT_EQ(siteCameraAddress(255), (Ipv4{127, 0, 2, 1}));
    EXPECT_EQ(siteCameraAddress(1000), (Ipv4{127, 0, 4, 238}));
    EXPECT_EQ(siteCameraAddress(kMaxSiteCameras), (Ipv4{127, 0, 255, 254}));
}

} // namespace
