/*
 * Checks how command line arguments become the simulator's configuration or a refusal. Each test
 * passes a list of arguments through parse and looks at the result: run tells whether to start,
 * config holds the values, and text and exitCode describe a refusal. The cases cover the defaults,
 * one long line that sets many options together, the options for a site of several cameras, and
 * values that must be turned down.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "sim/CommandLine.h"

using namespace zerlok::sim;

namespace {

// Puts a program name in front, as in a real argument list, so the tests list only the options.
// The list is taken by value, so the caller's copy stays as it was.
CommandLineResult parse(QStringList args)
{
    args.prepend("zerlok-camsim");
    return parseCommandLine(args);
}

TEST(CommandLine, DefaultsAreTheCameraOnLoopbackPort50000)
{
    const CommandLineResult r = parse({});
    ASSERT_TRUE(r.run) << r.text.toStdString();
    EXPECT_EQ(r.config.server.port, 50000);
    EXPECT_EQ(r.config.server.bind, QHostAddress(QHostAddress::LocalHost));
    EXPECT_FALSE(r.config.server.faults.any());
    EXPECT_EQ(r.config.camera.version.major, 11);
    EXPECT_EQ(r.config.camera.videoCode, 0x01);
    EXPECT_EQ(r.config.camera.size, ImageSize::Small);
    EXPECT_EQ(r.config.site.cameras, 1);
    EXPECT_EQ(r.config.site.silent + r.config.site.refuse, 0);
    EXPECT_FALSE(r.config.list);
}

// The values differ from the defaults checked above, for example port 0 against 50000 and version
// 9 against 11, so an option that is parsed but not stored shows up. Port 0 has to be accepted.
TEST(CommandLine, EveryKnobReachesItsOption)
{
    const CommandLineResult r =
        parse({"--port", "0", "--bind", "0.0.0.0", "--address", "10.1.2.3", "--size", "large", "--video-code", "0x0B",
               "--version-major", "9", "--messages", "5", "--bmp-trailer", "--realistic-plates", "--chunk", "--latency-ms", "40", "--ack-zero",
               "--bad-jpeg-end", "--reply-crc", "--garbage", "--drop-mid-image", "--huge-length", "--verbose"});
    ASSERT_TRUE(r.run) << r.text.toStdString();
    const ServerOptions& s = r.config.server;
    const CameraOptions& c = r.config.camera;
    EXPECT_EQ(s.port, 0);
    EXPECT_EQ(s.bind, QHostAddress(QHostAddress::AnyIPv4));
    EXPECT_EQ(s.address, (zerlok::Ipv4{10, 1, 2, 3}));
    EXPECT_EQ(s.messageInterval, std::chrono::seconds(5));
    EXPECT_TRUE(s.verbose);
    EXPECT_TRUE(s.faults.chunk && s.faults.replyCrc && s.faults.garbage && s.faults.dropMidImage && s.faults.hugeLength);
    EXPECT_EQ(s.faults.latencyMs, 40);
    EXPECT_EQ(c.size, ImageSize::Large);
    EXPECT_EQ(c.videoCode, 0x0B);
    EXPECT_EQ(c.version.major, 9);
    EXPECT_TRUE(c.bmpTrailer && c.realisticPlates && c.ackZero && c.badJpegEnd);
}

TEST(CommandLine, SiteOptionsReachTheSite)
{
    const CommandLineResult r = parse({"--cameras", "20", "--silent", "2", "--refuse", "3", "--list"});
    ASSERT_TRUE(r.run) << r.text.toStdString();
    EXPECT_EQ(r.config.site.cameras, 20);
    EXPECT_EQ(r.config.site.silent, 2);
    EXPECT_EQ(r.config.site.refuse, 3);
    EXPECT_TRUE(r.config.list);
    EXPECT_TRUE(parse({"--silent", "1"}).run) << "a lone camera may hang";
}

TEST(CommandLine, BadValuesAreRefusedWithAMessage)
{
    QTemporaryDir empty;
    // Some cases are wrong alone: 70000 does not fit a 16-bit port and 256 does not fit a byte.
    // Others are wrong only in combination: 3 silent and 2 refusing cameras make 5 out of 4, and
    // one address cannot be given to two cameras. A lone camera may be silent but may not refuse.
    const std::vector<QStringList> cases = {
        {"--port", "70000"},    {"--port", "x"},           {"--bind", "camera"},      {"--address", "::1"},
        {"--size", "huge"},     {"--video-code", "0x02"}, {"--version-major", "256"}, {"--images", empty.path()},
        {"--no-such-option"},   {"extra"},
        {"--cameras", "0"},     {"--cameras", "64771"},   {"--cameras", "4", "--silent", "3", "--refuse", "2"},
        {"--refuse", "1"},      {"--cameras", "2", "--address", "10.1.2.3"},
    };
    for (const QStringList& args : cases) {
        const CommandLineResult r = parse(args);
        EXPECT_FALSE(r.run) << args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.text.isEmpty()) << args.join(' ').toStdString();
    }
}

} // namespace
