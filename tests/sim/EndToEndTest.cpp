#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include "SimTestSupport.h"
#include "protocol/Polls.h"
#include "protocol/ReplyTable.h"

using namespace zerlok;
using zerlok::sim::test::toBytes;
using zerlok::sim::test::toQByteArray;

namespace {

constexpr int kTimeoutMs = 10000;

// Starts the simulator on a free loopback port and reads the port from its log.
quint16 startSimulator(QProcess& process)
{
    process.start(QStringLiteral(ZERLOK_CAMSIM_PATH), {"--port", "0"});
    if (!process.waitForStarted(kTimeoutMs))
        return 0;
    const QRegularExpression listening("listening on 127\\.0\\.0\\.1:(\\d+)");
    QByteArray log;
    [[maybe_unused]] const bool started = QTest::qWaitFor(
        [&] {
            log += process.readAllStandardError();
            return listening.match(QString::fromLatin1(log)).hasMatch();
        },
        kTimeoutMs);
    return static_cast<quint16>(listening.match(QString::fromLatin1(log)).captured(1).toUInt());
}

TEST(EndToEnd, TheSimulatorProcessAnswersTheStatusPollAtEveryReplysLength)
{
    QProcess process;
    const quint16 port = startSimulator(process);
    ASSERT_NE(port, 0) << process.readAllStandardError().toStdString();

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(socket.waitForConnected(kTimeoutMs));
    ReplyFlags flags;
    const Bytes poll = StatusPoller(flags).statusPoll(false);
    socket.write(toQByteArray(poll) + QByteArray("\xAA\x4A\x00\x5A\x98", 5));

    std::size_t expected = 0;
    for (std::uint8_t code : kStatusPollCodes)
        expected += findReply(code)->length;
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
        pos += findReply(code)->length;
    }

    process.terminate(); // SIGTERM: a clean exit
    ASSERT_TRUE(process.waitForFinished(kTimeoutMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

} // namespace
