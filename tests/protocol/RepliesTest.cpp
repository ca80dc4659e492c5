/*
 * Feeds hand-written payloads to the reply decoders and checks the fields that come out. The
 * decoders get the payload alone, without marker, code or CRC, and share no state, so the tests
 * can run in any order. Neighbouring fields mostly hold different values, so that a decoder
 * reading the wrong offset shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include "protocol/Frame.h"
#include "protocol/Replies.h"

using namespace zerlok;

namespace {

// Payloads written out from the protocol's layout (the bytes after 0xAA and the code).

TEST(Replies, GeneralStatus)
{
    // The seventh byte packs the inputs as bits: 0x02 has bit 1 set, which is input 2, while bit 0
    // for input 1 is clear. The delay is sent low byte first: A8 61 is 0x61A8, or 25000.
    const Bytes payload = {11, 4, 2, 5, 1, 1, 0x02, 0xA8, 0x61};
    const GeneralStatus s = decodeGeneralStatus(payload);
    EXPECT_EQ(s.versionMajor, 11);
    EXPECT_EQ(s.versionMinor, 4);
    EXPECT_EQ(s.flash, 2);
    EXPECT_EQ(s.trigger, 5);
    EXPECT_EQ(s.output, 1);
    EXPECT_TRUE(s.outputActive);
    EXPECT_FALSE(s.input1());
    EXPECT_TRUE(s.input2());
    EXPECT_EQ(s.delay, 25000);
}

TEST(Replies, AcquisitionStatus)
{
    // HDR, shutter mode 2, shutter values 2047 and 1000, gain mode 1, gains 10 and 20, test
    // pattern 3, desired level 40, live level 41, live gain 42, live shutter 300, alternative gain
    // mode 1 and value 50, I/O format 6 and quality 90.
    const Bytes payload = {1, 2, 0xFF, 0x07, 0xE8, 0x03, 1, 10, 20, 3, 40, 41, 42, 0x2C, 0x01, 1, 50, 6, 90};
    // Two-byte values are low byte first: FF 07 is 0x07FF, or 2047, and 2C 01 is 0x012C, or 300.
    // Read the other way round, 2C 01 would give 11265.
    const AcquisitionStatus s = decodeAcquisitionStatus(payload);
    EXPECT_TRUE(s.hdr);
    EXPECT_EQ(s.shutterMode, 2);
    EXPECT_EQ(s.shutterFirst, 2047);
    EXPECT_EQ(s.shutterSecond, 1000);
    EXPECT_EQ(s.gainMode, 1);
    EXPECT_EQ(s.gainFirst, 10);
    EXPECT_EQ(s.gainSecond, 20);
    EXPECT_EQ(s.testPattern, 3);
    EXPECT_EQ(s.desiredLevel, 40);
    EXPECT_EQ(s.currentLevel, 41);
    EXPECT_EQ(s.currentGain, 42);
    EXPECT_EQ(s.currentShutter, 300);
    EXPECT_EQ(s.alternativeGainMode, 1);
    EXPECT_EQ(s.alternativeGain, 50);
    EXPECT_EQ(s.ioFormat, 6);
    EXPECT_EQ(s.ioQuality, 90);
}

TEST(Replies, NetworkSettingsComeFirstByteFirst)
{
    // The reply puts the MAC before the addresses, while the frames that set these values send it
    // last.
    const Bytes payload = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 192, 168, 0, 254, 255, 255, 255, 0, 192, 168, 0, 1};
    const NetworkSettings s = decodeNetworkSettings(payload);
    EXPECT_EQ(s.mac, (MacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
    EXPECT_EQ(s.ip, (Octets{192, 168, 0, 254}));
    EXPECT_EQ(s.mask, (Octets{255, 255, 255, 0}));
    EXPECT_EQ(s.gateway, (Octets{192, 168, 0, 1}));
}

TEST(Replies, SmallStatusReplies)
{
    const ImageCounts counts = decodeImageCounts(Bytes{3, 16});
    EXPECT_EQ(counts.network, 3);
    EXPECT_EQ(counts.io, 16);

    // Descending weights keep a value from matching its own index: entry 5 must hold 15 - 5 = 10.
    Bytes weights(16);
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = static_cast<std::uint8_t>(15 - i);
    EXPECT_EQ(decodeRegionWeights(weights)[0], 15);  // row 0, column 0
    EXPECT_EQ(decodeRegionWeights(weights)[5], 10);  // row 1, column 1
    EXPECT_EQ(decodeRegionWeights(weights)[15], 0);  // row 3, column 3

    // An indicator turns on at 0x80, so 0x7F is still off. A flag is looser: 0x02 already counts
    // as set.
    EXPECT_TRUE(decodeIndicator(Bytes{0x80}));
    EXPECT_FALSE(decodeIndicator(Bytes{0x7F}));
    EXPECT_TRUE(decodeFlag(Bytes{0x02}));
    EXPECT_FALSE(decodeFlag(Bytes{0x00}));
}

TEST(Replies, AdjustmentReplies)
{
    const ColourAdjustments colour = decodeColourAdjustments(Bytes{128, 100, 90});
    EXPECT_EQ(colour.saturation, 128);
    EXPECT_EQ(colour.brightness, 100);
    EXPECT_EQ(colour.contrast, 90);
    const ColourGains gains = decodeColourGains(Bytes{10, 20, 30});
    EXPECT_EQ(gains.red, 10);
    EXPECT_EQ(gains.green, 20);
    EXPECT_EQ(gains.blue, 30);
    const AlternativeGamma gamma = decodeAlternativeGamma(Bytes{2, 180});
    EXPECT_EQ(gamma.mode, 2);
    EXPECT_EQ(gamma.value, 180);
    const AlternativeWhiteBalance wb = decodeAlternativeWhiteBalance(Bytes{1, 7, 8, 9});
    EXPECT_EQ(wb.mode, 1);
    EXPECT_EQ(wb.gains.red, 7);
    EXPECT_EQ(wb.gains.green, 8);
    EXPECT_EQ(wb.gains.blue, 9);
}

// The text ends at the first zero byte; bytes above 0x7F are Windows-1252 characters.
TEST(Replies, CameraMessage)
{
    // A message payload has a fixed 62 bytes, whatever the length of its text.
    Bytes payload(62, 0);
    EXPECT_EQ(decodeCameraMessage(payload), "");
    const char text[] = "Reinicio";
    // Copies the eight letters without the literal's own terminator; the zero already at index 8
    // ends the text.
    std::copy(text, text + 8, payload.begin());
    payload[9] = 'x'; // after the first zero: ignored
    EXPECT_EQ(decodeCameraMessage(payload), "Reinicio");
    // Overwriting that zero joins the 'x' at index 9 to the text, which now ends at index 10.
    payload[8] = 0xE7; // ç
    EXPECT_EQ(decodeCameraMessage(payload), QString::fromUtf8("Reinicioçx"));
    // With no zero at all, the payload's size ends the text.
    EXPECT_EQ(decodeCameraMessage(Bytes(62, 'A')).size(), 62);
}

} // namespace
