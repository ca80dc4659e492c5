/*
 * Checks how CommandLine::parse turns a list of arguments into positional values, flags, discovery
 * targets and a port, or into an error text. One table holds argument lists that must parse
 * without an error, a second holds mistakes, each with a fragment that its error must mention. A
 * last test covers the order and the number base of several discovery addresses. The parser is
 * called directly, so these tests start no window and no camera.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using zerlok::CommandLine;

TEST(CommandLine, OptionsAndArguments)
{
    const struct {
        QStringList arguments;
        QStringList positional;
        bool help, version, video;
        // Only the count is compared in this test; DiscoveryAddressesInTheirOrder checks the
        // addresses themselves.
        int targets;
        int port; // 0: not given
    } cases[] = {
        {{}, {}, false, false, false, 0, 0},
        {{"-h"}, {}, true, false, false, 0, 0},
        {{"--help"}, {}, true, false, false, 0, 0},
        {{"-v"}, {}, false, true, false, 0, 0},
        {{"--version"}, {}, false, true, false, 0, 0},
        {{"-video", "camera.local"}, {"camera.local"}, false, false, true, 0, 0},
        {{"--video", "10.0.0.5", "50001"}, {"10.0.0.5", "50001"}, false, false, true, 0, 0},
        {{"--discovery-address", "127.0.0.1", "--discovery-address", "192.168.0.255"}, {}, false, false, false, 2, 0},
        {{"--port", "50001"}, {}, false, false, false, 0, 50001},
        {{"a", "b", "c"}, {"a", "b", "c"}, false, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_TRUE(line.error.isEmpty()) << what << ": " << line.error.toStdString();
        EXPECT_EQ(line.positional, c.positional) << what;
        EXPECT_EQ(line.help, c.help) << what;
        EXPECT_EQ(line.version, c.version) << what;
        EXPECT_EQ(line.startVideo, c.video) << what;
        EXPECT_EQ(line.discoveryTargets.size(), c.targets) << what;
        // A port that was not given reads as 0 here. That cannot hide a parsed 0, because the
        // table of mistakes expects "--port 0" to be an error.
        EXPECT_EQ(line.port.value_or(0), c.port) << what;
    }
}

TEST(CommandLine, MistakesAreErrorsNotAddresses)
{
    // The second value is a substring that the error must contain. For "10" it includes the
    // quotation marks, so digits elsewhere in the message do not satisfy it.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--vidoe"}, "vidoe"},
        {{"--discovery-address", "camera.local"}, "camera.local"},
        // Only a complete dotted address: the system's readers would take these as other hosts.
        {{"--discovery-address", "192.168.0"}, "192.168.0"},
        {{"--discovery-address", "10"}, "\"10\""},
        {{"--discovery-address", "0x7f.0.0.1"}, "0x7f.0.0.1"},
        {{"--discovery-address", "192.168.0.256"}, "192.168.0.256"},
        {{"--discovery-address", "192.168.0.255."}, "192.168.0.255."},
        {{"--discovery-address", "1.2.3.4.5"}, "1.2.3.4.5"},
        {{"--discovery-address", " 192.168.0.255"}, " 192.168.0.255"},
        {{"--discovery-address", "::1"}, "::1"},
        {{"--discovery-address", ""}, "complete IPv4 address"},
        {{"--discovery-address", "127.0.0.1", "--discovery-address", "127.1"}, "127.1"},
        {{"--discovery-address"}, "discovery-address"},
        {{"--port", "0"}, "--port"},
        {{"--port", "http"}, "http"},
        {{"--port", "70000"}, "70000"},
    };
    for (const auto& [arguments, mentioned] : cases) {
        const CommandLine line = CommandLine::parse(arguments);
        EXPECT_TRUE(line.error.contains(mentioned)) << arguments.join(' ').toStdString() << ": "
                                                    << line.error.toStdString();
        // A rejected argument must not end up among the positional ones either, where a mistyped
        // "--vidoe" would pass for a camera's address.
        EXPECT_TRUE(line.positional.isEmpty());
    }
}

TEST(CommandLine, DiscoveryAddressesInTheirOrder)
{
    // The third address has leading zeros on purpose: read as octal, 010 would come out as 8.
    const CommandLine line = CommandLine::parse({"--discovery-address", "192.168.0.255", "--discovery-address",
                                                 "127.0.0.1", "--discovery-address", "010.000.0.9"});
    ASSERT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    QStringList targets;
    for (const QHostAddress& target : line.discoveryTargets)
        targets << target.toString();
    // Read in decimal, as the network dialog reads its addresses: 010 is 10.
    EXPECT_EQ(targets.join(' ').toStdString(), "192.168.0.255 127.0.0.1 10.0.0.9");
}
