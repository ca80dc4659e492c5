/*
 * Checks the bytes of the discovery request and reply, and the scan that pulls camera addresses
 * out of a datagram. Requests are built by the codec and then damaged in one way at a time.
 * Replies are compared with a fixed eight-byte sample, which the scan cases also shift, repeat and
 * corrupt.
 */
#include <gtest/gtest.h>

#include "discovery/DiscoveryCodec.h"
#include "SimTestSupport.h"

using namespace zerlok;
using zerlok::sim::test::concat;

namespace {

// The marker and a zero code come first, then the four octets in reverse order (0A 00 A8 C0), then
// two CRC bytes.
const Bytes kReply10 = {0xAA, 0x00, 0x0A, 0x00, 0xA8, 0xC0, 0x1A, 0x42}; // 192.168.0.10

TEST(DiscoveryCodec, RequestIsTheMarkerTheCodeTheirCrcAndZeroPadding)
{
    const Bytes request = discoveryRequest();
    ASSERT_EQ(request.size(), 1024u);
    EXPECT_EQ(Bytes(request.begin(), request.begin() + 4), (Bytes{0xAA, 0x00, 0xB5, 0xF2}));
    EXPECT_TRUE(std::all_of(request.begin() + 4, request.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(isDiscoveryRequest(request));
}

TEST(DiscoveryCodec, OnlyAWholeRequestWithTheRightHeaderIsARequest)
{
    Bytes shortOne = discoveryRequest();
    shortOne.pop_back();
    Bytes longOne = discoveryRequest();
    longOne.push_back(0);
    Bytes badCrc = discoveryRequest();
    badCrc[3] = 0xF3;
    EXPECT_FALSE(isDiscoveryRequest(shortOne));
    EXPECT_FALSE(isDiscoveryRequest(longOne));
    EXPECT_FALSE(isDiscoveryRequest(badCrc));
    EXPECT_FALSE(isDiscoveryRequest(kReply10));
}

TEST(DiscoveryCodec, ReplyCarriesTheAddressLeastSignificantOctetFirst)
{
    EXPECT_EQ(discoveryReply({192, 168, 0, 10}), kReply10);
}

struct ScanCase {
    const char* name;
    Bytes datagram;
    std::vector<std::string> expected;
};

// The filler 0x55 is not a marker, so the scan can find a reply only at the given offset.
Bytes at(std::size_t offset, const Bytes& reply)
{
    Bytes out(offset, 0x55);
    out.insert(out.end(), reply.begin(), reply.end());
    return out;
}

TEST(DiscoveryCodec, ScansTheFirstSixteenBytesForValidReplies)
{
    Bytes wrongCrc = kReply10;
    wrongCrc[7] = 0x43;
    const Bytes reply254 = discoveryReply({10, 0, 0, 254});
    // A reply takes 8 bytes, so one at offset 8 fills bytes 8 to 15 and still fits, while one at
    // offset 9 would need byte 16. A bad CRC does not end the scan. After a doubled 0xAA the reply
    // that starts at the second one is not reported.
    const std::vector<ScanCase> cases = {
        {"one reply", kReply10, {"192.168.0.10"}},
        {"wrong CRC", wrongCrc, {}},
        {"two replies in 16 bytes", concat({kReply10, reply254}), {"192.168.0.10", "10.0.0.254"}},
        {"third reply not read", concat({kReply10, reply254, kReply10}), {"192.168.0.10", "10.0.0.254"}},
        {"reply at position 3", at(3, kReply10), {"192.168.0.10"}},
        {"reply at position 8", at(8, kReply10), {"192.168.0.10"}},
        {"reply at position 9 runs past 16 bytes", at(9, kReply10), {}},
        {"AA AA 00 does not start at the second AA", concat({{0xAA}, kReply10}), {}},
        {"bad reply then good one", concat({wrongCrc, kReply10}), {"192.168.0.10"}},
        {"empty datagram", {}, {}},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(parseDiscoveryReplies(c.datagram), c.expected) << c.name;
}

TEST(DiscoveryCodec, DottedAddressHasNoLeadingZeros)
{
    EXPECT_EQ(dottedAddress({10, 0, 0, 2}), "10.0.0.2");
    EXPECT_EQ(dottedAddress({255, 255, 255, 0}), "255.255.255.0");
}

} // namespace
