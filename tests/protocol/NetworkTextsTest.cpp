/*
 * Follows typed network settings on their way to the camera: addresses become octets, MAC fields
 * become bytes, and both end up in command frames. The small conversions are checked alone first.
 * The last test then runs networkSettingsOf and commands::networkSettings together and compares
 * the exact bytes.
 */
#include <gtest/gtest.h>

#include "protocol/Commands.h"
#include "protocol/NetworkTexts.h"

using namespace zerlok;

TEST(NetworkTexts, AddressEditsAreReadOctetByOctet)
{
    const struct {
        const char* text;
        Octets octets;
    } cases[] = {
        {"192.168.0.254", {192, 168, 0, 254}},
        {"10.1", {10, 1, 0, 0}}, // octets never reached stay 0
        {"", {0, 0, 0, 0}},
        {"255.255.255.0", {255, 255, 255, 0}},
        {"1.2.3.4.5", {1, 2, 3, 4}}, // a fifth group has no octet (the edit's filter never lets it in)
    };
    for (const auto& c : cases)
        EXPECT_EQ(addressOctets(c.text), c.octets) << c.text;
}

TEST(NetworkTexts, CompleteAddressesHaveFourGroupsOfAnOctet)
{
    // Leading zeros are allowed as long as a group has at most three digits, as in "003".
    for (const char* complete : {"192.168.0.254", "0.0.0.0", "255.255.255.255", "1.02.003.4"})
        EXPECT_TRUE(isCompleteAddress(complete)) << complete;
    // "1..2.3" and ".1.2.3" do have four groups, but an empty group does not count as an octet.
    for (const char* incomplete : {"", "192.168.0", "192.168.0.", "1..2.3", ".1.2.3", "256.1.1.1", "1.2.3.4.5",
                                   "1.2.3.1234", "a.b.c.d", "1.2.3.4 "})
        EXPECT_FALSE(isCompleteAddress(incomplete)) << incomplete;
}

TEST(NetworkTexts, MacEditsHoldUpperCaseHexDigitsReadAsAByte)
{
    EXPECT_EQ(macEditText("1g"), "1");
    EXPECT_EQ(macEditText("ab"), "AB");
    EXPECT_EQ(macEditText("x-Z"), "");
    // A lone digit is the low half of the byte, so "A" gives 0x0A and not 0xA0.
    EXPECT_EQ(macByte("A"), 0x0A);
    EXPECT_EQ(macByte("5E"), 0x5E);
    EXPECT_EQ(macByte("1"), 0x01);
    EXPECT_EQ(macByte(""), 0);
    EXPECT_EQ(hexByte(0x0A), "0A");
    EXPECT_EQ(hexByte(0xFF), "FF");
}

// Four frames back to back, each with its own CRC; an empty gateway goes as 0.0.0.0.
TEST(NetworkTexts, FourFramesInOneBuffer)
{
    const Bytes expected = {0xAA, 0x21, 0xC0, 0xA8, 0x00, 0x02, 0x14, 0x42, 0xAA, 0x22, 0xFF, 0xFF,
                            0xFF, 0x00, 0x22, 0xAC, 0xAA, 0x23, 0x00, 0x00, 0x00, 0x00, 0x4C, 0x81,
                            0xAA, 0x24, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F, 0xA3};
    EXPECT_EQ(commands::networkSettings(networkSettingsOf({"192.168.0.2", "255.255.255.0", "", {"00", "1A", "2B", "3C", "4D", "5E"}})), expected);
}
