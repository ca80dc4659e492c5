/*
 * Runs a CameraServer on a loopback port and talks to it through real TCP and UDP sockets, to
 * check what the link adds around the camera model: separate receive buffers, withheld replies,
 * chunking, delays, dropped links and limits on queued data. Each test calls startServer() first,
 * then connects clients, writes frames and collects the answers with readBytes(). Waiting goes
 * through QTest::qWaitFor or qWait, which keep the event loop turning so that queued writes go out
 * and new data comes in.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include "SimTestSupport.h"
#include "discovery/DiscoveryCodec.h"
#include "protocol/Polls.h"
#include "sim/CameraServer.h"

using namespace zerlok;
using namespace zerlok::sim;
using zerlok::sim::test::concat;
using zerlok::sim::test::toBytes;
using zerlok::sim::test::toQByteArray;

namespace {

constexpr int kTimeoutMs = 5000;

ServerOptions onAnyLoopbackPort(StreamFaults faults = {})
{
    ServerOptions options;
    // Port 0 lets the system pick a free port, which server->port() reports after the start. A
    // fixed port could already be taken.
    options.port = 0;
    options.faults = faults;
    return options;
}

class CameraServerTest : public ::testing::Test {
protected:
    void startServer(ServerOptions options = onAnyLoopbackPort())
    {
        // A second call within a test replaces the running server, which closes the old one.
        // Clients have to be connected after the call.
        server = std::make_unique<CameraServer>(options);
        server->model().setClock(clock.function());
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        ASSERT_NE(server->port(), 0);
    }

    std::unique_ptr<QTcpSocket> connectClient()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server->port());
        EXPECT_TRUE(socket->waitForConnected(kTimeoutMs));
        return socket;
    }

    // Reads until `count` bytes have come (or the time is up).
    static Bytes readBytes(QTcpSocket& socket, std::size_t count)
    {
        QByteArray got;
        // The wait also ends when the link closes, so a dropped connection does not cost the whole
        // timeout. A timeout is not reported here and shows only as a short result. The result can
        // also be longer than `count`, because readAll() takes whatever has come.
        [[maybe_unused]] const bool complete = QTest::qWaitFor(
            [&] {
                got += socket.readAll();
                return static_cast<std::size_t>(got.size()) >= count ||
                       socket.state() != QAbstractSocket::ConnectedState;
            },
            kTimeoutMs);
        got += socket.readAll();
        return toBytes(got);
    }

    // Only queues the bytes. They leave once the event loop runs or the socket is flushed.
    static void send(QTcpSocket& socket, const Bytes& bytes) { socket.write(toQByteArray(bytes)); }

    // Declared before the server, whose model reads it through a pointer, so it is destroyed after
    // the server.
    test::ManualClock clock;
    std::unique_ptr<CameraServer> server;
};

TEST_F(CameraServerTest, DiscoveryRequestIsAnsweredToItsSenderAndOtherDatagramsAreIgnored)
{
    startServer();
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    // A request one byte short goes out first, then the whole one. One reply followed by 100 ms of
    // silence shows that only the whole one was answered. The datagrams go to the same port number
    // that the TCP clients use.
    Bytes almost = discoveryRequest();
    almost.pop_back();
    client.writeDatagram(toQByteArray(almost), QHostAddress::LocalHost, server->port());
    client.writeDatagram(toQByteArray(discoveryRequest()), QHostAddress::LocalHost, server->port());

    ASSERT_TRUE(QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, kTimeoutMs));
    const QByteArray reply = client.receiveDatagram().data();
    EXPECT_EQ(toBytes(reply), discoveryReply({127, 0, 0, 1}));
    EXPECT_EQ(parseDiscoveryReplies(toBytes(reply)), std::vector<std::string>{"127.0.0.1"});
    QTest::qWait(100);
    EXPECT_FALSE(client.hasPendingDatagrams()) << "the short datagram got an answer";
}

// The network status shows the address the camera reports, with a gateway in its network and the
// camera's own locally administered MAC.
TEST_F(CameraServerTest, NetworkStatusFitsTheReportedAddress)
{
    for (const auto& [address, gateway] : {std::pair{Ipv4{10, 1, 2, 3}, Ipv4{10, 1, 2, 1}},
                                           std::pair{Ipv4{192, 168, 7, 1}, Ipv4{192, 168, 7, 254}}}) {
        ServerOptions options = onAnyLoopbackPort();
        options.address = address;
        startServer(options);
        const NetworkConfig& network = server->model().network();
        EXPECT_EQ(network.ip, address);
        EXPECT_EQ(network.gateway, gateway);
        EXPECT_EQ(network.mask, (Ipv4{255, 255, 255, 0}));
        EXPECT_EQ(network.mac[0] & 0x03, 0x02); // unicast, locally administered
    }
}

TEST_F(CameraServerTest, ClientsAtOnceEachHaveTheirOwnReceiveBuffer)
{
    startServer();
    auto a = connectClient();
    auto b = connectClient();
    const Bytes general = frame(0x10);
    // Leaves half a frame waiting on the first link. The flush and the pause let it arrive before
    // the second client's query, so a buffer shared by both links would join the two and spoil the
    // answers.
    send(*a, Bytes(general.begin(), general.begin() + 2));
    a->flush();
    QTest::qWait(50);
    send(*b, frame(0x4D));
    EXPECT_EQ(readBytes(*b, 3), (Bytes{0xAA, 0x4D, 0x00}));
    send(*a, Bytes(general.begin() + 2, general.end()));
    const Bytes reply = readBytes(*a, 11);
    ASSERT_EQ(reply.size(), 11u);
    EXPECT_EQ(reply[1], 0x10);
    EXPECT_EQ(server->clientCount(), 2);
}

TEST_F(CameraServerTest, ClientsInTurnShareOneCamera)
{
    startServer();
    {
        auto first = connectClient();
        send(*first, frame(0x3D, {44}));
        EXPECT_EQ(readBytes(*first, 3), (Bytes{0xAA, 0x3D, 0x01}));
        first->disconnectFromHost();
    }
    // The server must have noticed the first client leaving, or the two links would overlap
    // instead of following one another.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->clientCount() == 0; }, kTimeoutMs));
    auto second = connectClient();
    send(*second, frame(0x30));
    const Bytes status = readBytes(*second, 21);
    ASSERT_EQ(status.size(), 21u);
    EXPECT_EQ(status[12], 44);
}

TEST_F(CameraServerTest, TestsCanReadWhatClientsSentHoldRepliesPushBytesAndDropLinks)
{
    startServer();
    QSignalSpy arrived(server.get(), &CameraServer::bytesReceived);
    auto client = connectClient();

    // Withholds the replies only: the model still handles the commands, as the desired level of 20
    // below shows.
    server->setAutoReply(false);
    const Bytes sent = concat({frame(0x3D, {20}), frame(0x10)});
    send(*client, sent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->received().size() == static_cast<qsizetype>(sent.size()); }, kTimeoutMs));
    EXPECT_EQ(toBytes(server->received()), sent);
    EXPECT_GE(arrived.count(), 1);
    // Gives a reply that should not come the time to arrive.
    QTest::qWait(50);
    EXPECT_EQ(client->bytesAvailable(), 0) << "replies were held back";
    EXPECT_EQ(server->model().settings().desiredLevel, 20) << "the command was applied all the same";

    // Sends bytes to the client without any request. They do not pass through the model.
    server->sendToClients(QByteArray("\xAA\x3D\x01", 3));
    EXPECT_EQ(readBytes(*client, 3), (Bytes{0xAA, 0x3D, 0x01}));

    // received() gathers what clients send until it is cleared.
    server->clearReceived();
    EXPECT_TRUE(server->received().isEmpty());
    server->setAutoReply(true);
    send(*client, frame(0x4D));
    EXPECT_EQ(readBytes(*client, 3), (Bytes{0xAA, 0x4D, 0x00}));

    server->dropClients();
    EXPECT_TRUE(QTest::qWaitFor([&] { return client->state() == QAbstractSocket::UnconnectedState; }, kTimeoutMs));
}

// A camera that chunks its stream sends exactly the bytes of one that does not.
TEST_F(CameraServerTest, ChunkedStreamCarriesTheSameBytes)
{
    ReplyFlags flags;
    const Bytes requests = concat({StatusPoller(flags).statusPoll(false), frame(0x02, {1, 80}), frame(0x4B)});
    for (bool chunk : {false, true}) {
        StreamFaults faults;
        faults.chunk = chunk;
        startServer(onAnyLoopbackPort(faults));
        // Asks the server's own model directly for the bytes the client should get. The clock
        // stands at 0, so the live values are the same when the client asks again.
        const Bytes expected = server->model().receive(requests);
        // Makes sure the image is part of the answer, as a few short replies would hardly test the
        // chunking.
        ASSERT_GT(expected.size(), 1000u);
        auto client = connectClient();
        send(*client, requests);
        EXPECT_EQ(readBytes(*client, expected.size()), expected) << (chunk ? "chunked" : "plain");
    }
}

// A client that asks for many images and does not read has a bounded amount queued for it; its
// further requests wait, and all are answered once it reads.
TEST_F(CameraServerTest, AClientThatDoesNotReadIsNotBufferedWithoutBound)
{
    ServerOptions options = onAnyLoopbackPort();
    // The verbose log is what the test counts by: one line with "photo request" for each image
    // request handled.
    options.verbose = true;
    startServer(options);
    int handled = 0;
    QObject::connect(server.get(), &CameraServer::logLine, [&](const QString& line) { handled += line.contains("photo request"); });
    auto client = connectClient();
    // With a small read buffer the client's socket stops taking data from the system, so the
    // server's output backs up as it would behind a client that has stalled.
    client->setReadBufferSize(4096);
    constexpr int kRequests = 80;
    Bytes requests;
    for (int i = 0; i < kRequests; ++i)
        appendFrame(requests, 0x02, {6, 100}); // 1 MB each
    send(*client, requests);
    QTest::qWait(300);
    // An image reply is 1,082,941 bytes, so 32 MB is about 30 of them. The limit of 60 leaves room
    // for what the system's own socket buffers take.
    EXPECT_LT(handled, 60) << "about 32 MB are queued, then requests wait";

    // 0 lifts the limit on the read buffer, so the client takes data freely again.
    client->setReadBufferSize(0);
    std::size_t total = 0;
    const std::size_t expected = std::size_t{kRequests} * (7 + 54 + 752 * 480 * 3);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            total += static_cast<std::size_t>(client->readAll().size());
            return total >= expected;
        },
        20000));
    // Compared exactly, since the wait above would also accept too many bytes. A request answered
    // twice or lost would show here or in the count.
    EXPECT_EQ(total, expected);
    EXPECT_EQ(handled, kRequests);
}

TEST_F(CameraServerTest, TextMessagesGoToEveryClientPeriodically)
{
    ServerOptions options = onAnyLoopbackPort();
    options.messageInterval = std::chrono::milliseconds(20);
    startServer(options);
    auto a = connectClient();
    auto b = connectClient();
    for (QTcpSocket* client : {a.get(), b.get()}) {
        const Bytes message = readBytes(*client, 64);
        // Several messages may have come by now, so more than 64 bytes is fine. The checks look at
        // the first one.
        ASSERT_GE(message.size(), 64u);
        EXPECT_EQ(message[0], 0xAA);
        EXPECT_EQ(message[1], 0x0A);
        EXPECT_NE(message[2], 0) << "a message has text";
    }
}

TEST_F(CameraServerTest, LatencyHoldsEachAnswerBack)
{
    StreamFaults faults;
    faults.latencyMs = 150;
    startServer(onAnyLoopbackPort(faults));
    auto client = connectClient();
    QElapsedTimer timer;
    timer.start();
    send(*client, frame(0x4D));
    EXPECT_EQ(readBytes(*client, 3), (Bytes{0xAA, 0x4D, 0x00}));
    // A little under the 150 ms asked for, as a timer may fire slightly early.
    EXPECT_GE(timer.elapsed(), 140);
}

TEST_F(CameraServerTest, DropMidImageClosesTheLinkInsideTheImage)
{
    StreamFaults faults;
    faults.dropMidImage = true;
    startServer(onAnyLoopbackPort(faults));
    auto client = connectClient();
    send(*client, frame(0x02, {6, 100}));
    // More than the whole reply of 1,082,941 bytes, so the read ends because the link closes and
    // not because enough has come.
    const Bytes got = readBytes(*client, 2'000'000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return client->state() == QAbstractSocket::UnconnectedState; }, kTimeoutMs));
    // Needed before the next line: with fewer than 7 bytes the unsigned subtraction would wrap and
    // the length field at bytes 3 to 6 could not be read.
    ASSERT_GT(got.size(), 7u);
    EXPECT_LT(got.size() - 7, test::le32(got, 3));
}

} // namespace
