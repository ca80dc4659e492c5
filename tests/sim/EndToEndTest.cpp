#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>

#include "ProtocolReplyTable.h"
#include "SimTestSupport.h"
#include "protocol/Polls.h"
#include "sim/SimulatorProcess.h"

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

} // namespace
