/*
 * Checks the byte frames the command builders return, by comparing them with bytes written out as
 * literals, so no camera is needed. A frame starts with 0xAA and the command's byte, goes on with
 * its payload, if it has one, and ends in two check bytes. Most builders are compared over the
 * whole frame, check bytes included; the lens steps are compared only up to their payload.
 */
#include <gtest/gtest.h>

#include "protocol/Commands.h"

using namespace zerlok;

namespace {

// Every builder against complete frames written out by hand from the protocol's examples.
TEST(Commands, BuildTheCameraFramesByteForByte)
{
    // Two-byte values travel low byte first: 25000 is 0x61A8 and goes out as A8 61. Some builders
    // return two frames back to back, each with its own check bytes: the output's "on" sends 1 and
    // then 3, its "off" sends 0 twice, and a photo request is followed by a 0x4B frame without
    // payload.
    const struct {
        const char* what;
        Bytes built;
        Bytes expected;
    } cases[] = {
        {"network query", commands::query(0x20), {0xAA, 0x20, 0xD7, 0xD6}},
        {"factory defaults", commands::query(command::FactoryDefaults), {0xAA, 0x17, 0x63, 0x90}},
        {"context switching off", commands::byteCommand(command::ContextSwitching, 0), {0xAA, 0x4A, 0x00, 0x5A, 0x98}},
        {"flash \"Único\"", commands::byteCommand(command::FlashType, 1), {0xAA, 0x12, 0x01, 0x6D, 0x0F}},
        {"trigger R", commands::byteCommand(command::Trigger, 1), {0xAA, 0x13, 0x01, 0x5C, 0x3C}},
        {"output Flash", commands::byteCommand(command::Output, 1), {0xAA, 0x14, 0x01, 0xCB, 0xA5}},
        {"shutter mode fixed", commands::byteCommand(command::ShutterMode, 0), {0xAA, 0x34, 0x00, 0x0C, 0xB3}},
        {"day/night auto", commands::byteCommand(command::DayNightMode, 0), {0xAA, 0x82, 0x00, 0xA7, 0x07}},
        {"test pattern vertical", commands::byteCommand(command::TestPattern, 1), {0xAA, 0x3C, 0x01, 0x84, 0x2A}},
        {"HDR on", commands::byteCommand(command::Hdr, 1), {0xAA, 0x33, 0x01, 0xBA, 0x3A}},
        {"auto-iris on", commands::byteCommand(command::AutoIris, 1), {0xAA, 0x80, 0x01, 0xE4, 0x71}},
        {"rotation on", commands::byteCommand(command::Rotation, 1), {0xAA, 0x4C, 0x01, 0xDD, 0x22}},
        {"context B", commands::byteCommand(command::Context, 1), {0xAA, 0x49, 0x01, 0x28, 0xDD}},
        {"gain 12 fixed", commands::byteCommand(command::GainFirst, 12), {0xAA, 0x3A, 0x0C, 0x8F, 0x51}},
        {"level 0", commands::byteCommand(command::DesiredLevel, 0), {0xAA, 0x3D, 0x00, 0x94, 0x09}},
        {"level 7", commands::byteCommand(command::DesiredLevel, 7), {0xAA, 0x3D, 0x07, 0x73, 0x79}},
        {"I/O quality 100", commands::byteCommand(command::IoQuality, 100), {0xAA, 0x45, 0x64, 0x46, 0xA4}},
        {"I/O format JPG", commands::byteCommand(command::IoFormat, 1), {0xAA, 0x44, 0x01, 0x74, 0xAB}},
        {"delay 25000", commands::wordCommand(command::Delay, 25000), {0xAA, 0x18, 0xA8, 0x61, 0x4F, 0x80}},
        {"shutter 2047 fixed", commands::wordCommand(command::ShutterFirst, 2047), {0xAA, 0x35, 0xFF, 0x07, 0x90, 0xDF}},
        {"shutter 1000 auto", commands::wordCommand(command::ShutterSecond, 1000), {0xAA, 0x36, 0xE8, 0x03, 0xA0, 0x5C}},
        {"output on", commands::outputActive(true), {0xAA, 0x15, 0x01, 0xFA, 0x96, 0xAA, 0x15, 0x03, 0xB8, 0xB6}},
        {"output off", commands::outputActive(false), {0xAA, 0x15, 0x00, 0xDB, 0x86, 0xAA, 0x15, 0x00, 0xDB, 0x86}},
        {"photo JPG 100", commands::photoRequest(1, 100), {0xAA, 0x02, 0x01, 0x64, 0xAE, 0xF3, 0xAA, 0x4B, 0x1A, 0x0B}},
        {"video JPG 100", commands::videoRequest(1, 100), {0xAA, 0x01, 0x01, 0x64, 0xFE, 0xAA}},
        {"colour 128s", commands::colour({128, 128, 128}), {0xAA, 0x56, 0x80, 0x80, 0x80, 0x22, 0x8F}},
        {"alternative white balance", commands::alternativeWhiteBalance(1, {10, 20, 30}),
         {0xAA, 0x69, 0x01, 0x0A, 0x14, 0x1E, 0xB7, 0x5B}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.what;
}

TEST(Commands, WeightsGoRowByRowWithTheirCrc)
{
    // Sixteen zero weights: resizing to 18 keeps the two header bytes and appends the sixteen
    // payload bytes, before the check bytes go on.
    RegionWeights weights{};
    Bytes expected = {0xAA, 0x4E};
    expected.resize(18, 0x00);
    expected.insert(expected.end(), {0xB4, 0x8E});
    EXPECT_EQ(commands::weights(weights), expected);

    // The expected frame is cut back to its header first, since resize fills only the bytes it
    // adds and would otherwise keep the earlier zeros.
    weights.fill(15);
    expected.assign({0xAA, 0x4E});
    expected.resize(18, 0x0F);
    expected.insert(expected.end(), {0xA9, 0x4E});
    EXPECT_EQ(commands::weights(weights), expected);

    // Equal weights look the same in whatever order they are sent; sixteen different ones, 0 to
    // 15, pin the order to that of the array's indices.
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(commands::weights(weights), (Bytes{0xAA, 0x4E, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0x89, 0xDF}));
}

// The lens moves by steps: below 1000 one way, 1000 plus n the other; "Z" moves the zoom instead.
TEST(Commands, LensStepsGoToTheFocusOrTheZoom)
{
    const Bytes focus = commands::lensStep(200, false);
    // The size is asserted because the next line reads four bytes from the start, which a shorter
    // frame would not have.
    ASSERT_EQ(focus.size(), 6u);
    EXPECT_EQ(Bytes(focus.begin(), focus.begin() + 4), (Bytes{0xAA, 0x5E, 0xC8, 0x00}));
    // The 1000 that marks the direction stays in the value sent: 1200 is 0x04B0, so B0 04 follows
    // the zoom's command byte.
    const Bytes zoom = commands::lensStep(1200, true);
    EXPECT_EQ(Bytes(zoom.begin(), zoom.begin() + 4), (Bytes{0xAA, 0x6E, 0xB0, 0x04}));
}

} // namespace
