/*
 * Starts the real simulator program and talks to it over TCP and UDP on the loopback network. The
 * first test sends a status poll and measures the answer against a separate table of reply
 * lengths. The second runs a thousand cameras in one process, asks two of them for their network
 * data and then counts discovery replies. Both read the port from the started process, where 0
 * means that it did not come up, and both end by requiring a clean stop.
 */
#include <gtest/gtest.h>

#include <set>

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include "ProtocolReplyTable.h"
#include "SimTestSupport.h"
#include "discovery/DiscoveryCodec.h"
#include "protocol/Polls.h"
#include "sim/SimulatorProcess.h"
#include "sim/SiteAddresses.h"

using namespace zerlok;
using zerlok::sim::test::toBytes;
using zerlok::sim::test::toQByteArray;

namespace {

constexpr int kTimeoutMs = 10000;

TEST(EndToEnd, TheSimulatorProcessAnswersTheStatusPollAtEveryReplysLength)
{
    zerlok::sim::SimulatorProcess simulator(QStringLiteral(ZERLOK_CAMSIM_PATH));
    const quint16 port = simulator.port();
    ASSERT_NE(port, 0) << simulator.log().toStdString();

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(socket.waitForConnected(kTimeoutMs));
    ReplyFlags flags;
    const Bytes poll = StatusPoller(flags).statusPoll(false);
    // The length 5 is given because the frame contains a zero byte, at which a plain C string
    // would end. The expected size below counts only the poll codes, so this 0x4A frame must add
    // no bytes to the stream.
    socket.write(toQByteArray(poll) + QByteArray("\xAA\x4A\x00\x5A\x98", 5));

    std::size_t expected = 0;
    for (std::uint8_t code : kStatusPollCodes)
        expected += static_cast<std::size_t>(reference::protocolReplyLength(code));
    QByteArray got;
    [[maybe_unused]] const bool complete = QTest::qWaitFor(
        [&] {
            got += socket.readAll();
            return static_cast<std::size_t>(got.size()) >= expected;
        },
        kTimeoutMs);
    // The wait above ends as soon as enough bytes are in; this pause lets surplus bytes arrive, so
    // that the exact size check can catch them.
    QTest::qWait(100);
    got += socket.readAll();

    const Bytes stream = toBytes(got);
    ASSERT_EQ(stream.size(), expected);
    std::size_t pos = 0;
    for (std::uint8_t code : kStatusPollCodes) {
        EXPECT_EQ(stream[pos], 0xAA);
        EXPECT_EQ(stream[pos + 1], code);
        pos += static_cast<std::size_t>(reference::protocolReplyLength(code));
    }

    EXPECT_TRUE(simulator.stop()); // SIGTERM: a clean exit
}

// A thousand cameras in one process: those past the first /24 network answer on their own
// addresses, and one discovery request brings one reply from each camera that answers.
TEST(EndToEnd, AThousandCamerasAnswerInOneProcess)
{
    constexpr int kCameras = 1000;
    zerlok::sim::SimulatorProcess simulator(QStringLiteral(ZERLOK_CAMSIM_PATH),
                                            {"--cameras", QString::number(kCameras), "--refuse", "1"});
    const quint16 port = simulator.port();
    ASSERT_NE(port, 0) << simulator.log().toStdString();

    // Camera 1000 is the one that refuses, which makes 999 the last that answers.
    for (const int number : {255, kCameras - 1}) {
        const Ipv4 address = zerlok::sim::siteCameraAddress(number);
        QTcpSocket socket;
        socket.connectToHost(QString::fromStdString(dottedAddress(address)), port);
        ASSERT_TRUE(socket.waitForConnected(kTimeoutMs)) << "camera " << number;
        socket.write(toQByteArray(frame(0x20)));
        QByteArray reply;
        // TCP may deliver the 20 bytes in several parts, so reading goes on until they are all
        // there or a wait times out.
        while (reply.size() < 20 && socket.waitForReadyRead(kTimeoutMs))
            reply += socket.readAll();
        ASSERT_EQ(reply.size(), 20) << "camera " << number;
        const Bytes network = toBytes(reply);
        // The camera number fills the last two of these six bytes, high byte first: 999 gives 3
        // and 231, since 3 * 256 + 231 = 999.
        EXPECT_EQ(Bytes(network.begin() + 2, network.begin() + 8), (Bytes{2, 0x5A, 0x4C, 0, std::uint8_t(number >> 8), std::uint8_t(number)}));
        EXPECT_EQ(Bytes(network.begin() + 8, network.begin() + 12), Bytes(address.begin(), address.end()));
    }

    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    // Asks for 4 MiB, because 999 replies can arrive in a burst and UDP drops what the receive
    // buffer cannot hold.
    client.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 << 20);
    client.writeDatagram(toQByteArray(discoveryRequest()), QHostAddress::LocalHost, port);
    constexpr std::size_t kAnswering = kCameras - 1;
    std::set<std::string> answered;
    // The set counts a repeated address once. The inner loop empties the socket before the next
    // wait, and a wait without news ends the collection, leaving the count to report the
    // shortfall.
    while (answered.size() < kAnswering && client.waitForReadyRead(kTimeoutMs))
        while (client.hasPendingDatagrams())
            for (const std::string& address : parseDiscoveryReplies(toBytes(client.receiveDatagram().data())))
                answered.insert(address);
    EXPECT_EQ(answered.size(), kAnswering);
    EXPECT_EQ(answered.count("127.0.4.238"), 0u) << "camera 1000 refuses";
    EXPECT_TRUE(simulator.stop());
}

} // namespace
