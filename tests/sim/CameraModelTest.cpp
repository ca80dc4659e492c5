/*
 * Feeds command frames as bytes straight into a CameraModel and checks the bytes that come back,
 * with no socket or event loop. The usual path is to send a command that sets a value, send a
 * status query, and compare the bytes at a known position of the reply. Two tables of Reflection
 * entries cover most commands this way, and the other tests look at ranges, contexts, restarts and
 * time. Time comes from a clock moved by hand, so live values change only when a test moves it.
 */
#include <gtest/gtest.h>

#include "ProtocolReplyTable.h"
#include "SimTestSupport.h"
#include "sim/CameraModel.h"

using namespace zerlok;
using namespace zerlok::sim;
using namespace std::chrono_literals;
using zerlok::sim::test::concat;

namespace {

class CameraModelTest : public ::testing::Test {
protected:
    CameraModelTest() { model.setClock(clock.function()); }

    Bytes send(const Bytes& bytes) { return model.receive(bytes); }
    Bytes query(std::uint8_t code) { return send(frame(code)); }
    // Queries the status `code` and cuts `count` bytes out of the reply. Positions count from the
    // start of the whole reply, with the marker at 0 and the code at 1, so the first data byte is
    // at 2. The reply must hold at least `first + count` bytes, as nothing is checked here.
    Bytes statusBytes(std::uint8_t code, int first, int count)
    {
        const Bytes reply = query(code);
        return Bytes(reply.begin() + first, reply.begin() + first + count);
    }

    // Declared before the model because the model's clock function holds a pointer to it: members
    // are destroyed in reverse order, so the clock outlives its user.
    test::ManualClock clock;
    CameraModel model;
};

TEST_F(CameraModelTest, EveryQueryIsAnsweredWithItsCodeAtItsProtocolLength)
{
    for (const reference::ProtocolReply& entry : reference::kProtocolReplies) {
        if (entry.length == 0)
            continue; // an image
        const Bytes reply = query(entry.code);
        // An assertion that ends the test, since the lines below index a reply that might be
        // empty.
        ASSERT_EQ(reply.size(), static_cast<std::size_t>(entry.length)) << "code " << int(entry.code);
        EXPECT_EQ(reply[0], 0xAA);
        EXPECT_EQ(reply[1], entry.code);
    }
}

// A command, the status reply that shows its value, and where.
struct Reflection {
    Bytes command;
    std::uint8_t status;
    // Counted in the whole reply, as statusBytes() expects.
    int position;
    Bytes shown;
};

TEST_F(CameraModelTest, AcknowledgedCommandsAreAcknowledgedAndShownByTheNextStatusReply)
{
    // Values of two bytes travel low byte first: 0xE8, 0x03 is 232 + 3 * 256 = 1000, shown at
    // bytes 9 and 10 of the 0x10 reply. All cases run on one model, so each starts from the
    // settings the earlier ones left.
    const std::vector<Reflection> cases = {
        {frame(0x15, {1}), 0x10, 7, {1}},
        {frame(0x18, {0xE8, 0x03}), 0x10, 9, {0xE8, 0x03}},
        {frame(0x33, {1}), 0x30, 2, {1}},
        {frame(0x35, {0xFF, 0x07}), 0x30, 4, {0xFF, 0x07}},
        {frame(0x36, {0xE8, 0x03}), 0x30, 6, {0xE8, 0x03}},
        {frame(0x3A, {12}), 0x30, 9, {12}},
        {frame(0x3B, {30}), 0x30, 10, {30}},
        {frame(0x3D, {40}), 0x30, 12, {40}},
        {frame(0x3F, {50}), 0x30, 18, {50}},
        {frame(0x45, {70}), 0x30, 20, {70}},
        {frame(0x4C, {1}), 0x4D, 2, {1}},
        {frame(0x56, {10, 20, 30}), 0x57, 2, {10, 20, 30}},
        {frame(0x58, {40, 50, 60}), 0x59, 2, {40, 50, 60}},
        {frame(0x5A, {120}), 0x5B, 2, {120}},
        {frame(0x61, {2}), 0x62, 2, {2}},
        {frame(0x63, {1}), 0x64, 2, {1}},
        {frame(0x65, {5}), 0x66, 2, {5}},
        {frame(0x67, {1, 90}), 0x68, 2, {1, 90}},
        {frame(0x69, {2, 10, 20, 30}), 0x6A, 2, {2, 10, 20, 30}},
    };
    for (const Reflection& c : cases) {
        const std::uint8_t code = c.command[1];
        EXPECT_EQ(send(c.command), (Bytes{0xAA, code, 0x01})) << "command " << int(code);
        EXPECT_EQ(statusBytes(c.status, c.position, static_cast<int>(c.shown.size())), c.shown) << "command " << int(code);
    }
}

TEST_F(CameraModelTest, CommandsWithoutAcknowledgementAreAppliedSilently)
{
    const std::vector<Reflection> cases = {
        {frame(0x12, {3}), 0x10, 4, {3}},
        {frame(0x13, {7}), 0x10, 5, {7}},
        {frame(0x14, {2}), 0x10, 6, {2}},
        {frame(0x34, {2}), 0x30, 3, {2}},
        {frame(0x39, {0}), 0x30, 8, {0}},
        {frame(0x3C, {3}), 0x30, 11, {3}},
        {frame(0x40, {2}), 0x30, 17, {2}},
        {frame(0x44, {6}), 0x30, 19, {6}},
        {frame(0x46, {5}), 0x48, 2, {5}},
        {frame(0x47, {9}), 0x48, 3, {9}},
        {frame(0x4E, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 0x4F, 2,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {frame(0x80, {1}), 0x81, 2, {1}},
        {frame(0x82, {2}), 0x83, 2, {2}},
        {frame(0x49, {1}), 0x4B, 2, {1}},
    };
    for (const Reflection& c : cases) {
        const std::uint8_t code = c.command[1];
        EXPECT_TRUE(send(c.command).empty()) << "command " << int(code);
        EXPECT_EQ(statusBytes(c.status, c.position, static_cast<int>(c.shown.size())), c.shown) << "command " << int(code);
    }
    // These three are checked in the model's settings rather than in a status reply. The stored
    // number is not the one sent: 0xE9, 0x03 is 1001 on the wire and gives a focus of 501, while
    // 0xC8, 0x00 is 200 and gives a zoom of 300.
    EXPECT_TRUE(send(concat({frame(0x4A, {1}), frame(0x5E, {0xE9, 0x03}), frame(0x6E, {0xC8, 0x00})})).empty());
    EXPECT_TRUE(model.settings().contextSwitching);
    EXPECT_EQ(model.settings().focus, 501);
    EXPECT_EQ(model.settings().zoom, 300);
}

TEST_F(CameraModelTest, ValuesBeyondASettingsRangeAreCutToTheRange)
{
    // 0x30, 0x75 is 30000 and is cut to 25000, 99 is cut to 62, and each of the sixteen bytes of
    // 200 is cut to 15.
    send(concat({frame(0x18, {0x30, 0x75}), frame(0x3D, {99}), frame(0x4E, Bytes(16, 200))}));
    EXPECT_EQ(statusBytes(0x10, 9, 2), (Bytes{0xA8, 0x61})); // 25000
    EXPECT_EQ(statusBytes(0x30, 12, 1), (Bytes{62}));
    EXPECT_EQ(statusBytes(0x4F, 2, 16), Bytes(16, 15));
}

TEST_F(CameraModelTest, EachContextKeepsItsOwnShutterAndGain)
{
    send(frame(0x35, {0x10, 0x00}));
    // Bytes 3 to 10 of the 0x30 reply, taken before the switch. Finding them unchanged after
    // switching back shows that the second shutter value reached the other context only.
    const Bytes contextA = statusBytes(0x30, 3, 8);
    send(frame(0x49, {1}));
    send(frame(0x35, {0x20, 0x00}));
    EXPECT_EQ(statusBytes(0x30, 4, 2), (Bytes{0x20, 0x00}));
    send(frame(0x49, {0}));
    EXPECT_EQ(statusBytes(0x30, 3, 8), contextA);
}

TEST_F(CameraModelTest, FactoryDefaultsRestoreTheSettingsAndLeaveTheFactoryAddressForTheNextStart)
{
    model.setNetwork({{10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, {2, 0, 0, 0, 0, 7}});
    send(concat({frame(0x33, {1}), frame(0x12, {5}), frame(0x4C, {1}), frame(0x58, {1, 2, 3})}));
    // Without a difference here, the comparison with the defaults below would pass even if the
    // reset did nothing.
    ASSERT_NE(model.settings(), CameraSettings{});

    EXPECT_EQ(send({0xAA, 0x17, 0x63, 0x90}), (Bytes{0xAA, 0x17, 0x01}));
    EXPECT_EQ(model.settings(), CameraSettings{});
    // The running address survives the reset. The factory one waits in pendingNetwork(), which
    // keeps the camera's own MAC.
    EXPECT_EQ(statusBytes(0x20, 8, 4), (Bytes{10, 0, 0, 7}));
    ASSERT_TRUE(model.pendingNetwork());
    EXPECT_EQ(model.pendingNetwork()->ip, (Ipv4{192, 168, 0, 254}));
    EXPECT_EQ(model.pendingNetwork()->mac, (Mac{2, 0, 0, 0, 0, 7}));
}

TEST_F(CameraModelTest, NetworkCommandsTakeEffectAfterARestart)
{
    const NetworkConfig running = model.network();
    const Bytes dialogFrames = concat({frame(0x21, {192, 168, 0, 2}), frame(0x22, {255, 255, 0, 0}),
                                       frame(0x23, {192, 168, 0, 1}), frame(0x24, {2, 0x5A, 0x4C, 1, 2, 3})});
    // Of the four frames only 0x23 is acknowledged, so the whole answer is three bytes.
    EXPECT_EQ(send(dialogFrames), (Bytes{0xAA, 0x23, 0x01}));
    EXPECT_EQ(model.network(), running);
    // The data of the 0x20 reply: MAC at 2, address at 8, mask at 12, gateway at 16.
    EXPECT_EQ(statusBytes(0x20, 2, 18), concat({Bytes(running.mac.begin(), running.mac.end()),
                                               Bytes(running.ip.begin(), running.ip.end()),
                                               Bytes(running.mask.begin(), running.mask.end()),
                                               Bytes(running.gateway.begin(), running.gateway.end())}));
    model.restart();
    EXPECT_EQ(statusBytes(0x20, 2, 18), (Bytes{2, 0x5A, 0x4C, 1, 2, 3, 192, 168, 0, 2, 255, 255, 0, 0, 192, 168, 0, 1}));
}

TEST_F(CameraModelTest, AckZeroAnswersWithStatusZeroButStillApplies)
{
    CameraOptions options;
    options.ackZero = true;
    model.setOptions(options);
    EXPECT_EQ(send(frame(0x3D, {20})), (Bytes{0xAA, 0x3D, 0x00}));
    EXPECT_EQ(statusBytes(0x30, 12, 1), (Bytes{20}));
    EXPECT_EQ(send(frame(0x17)), (Bytes{0xAA, 0x17, 0x00}));
}

TEST_F(CameraModelTest, LiveValuesStandStillWithTheClockAndDriftWhenItMoves)
{
    const Bytes at0 = concat({query(0x30), query(0x84), query(0x6B)});
    EXPECT_EQ(concat({query(0x30), query(0x84), query(0x6B)}), at0);
    // The 0x30 reply takes 21 bytes, so index 23 is byte 2 of the 0x84 reply that follows it.
    EXPECT_EQ(at0[23], 1); // position DAY

    clock.now = 100s;
    const Bytes at100 = concat({query(0x30), query(0x84), query(0x6B)});
    EXPECT_EQ(at100[23], 0); // NIGHT
    EXPECT_NE(Bytes(at100.begin() + 13, at100.begin() + 17), Bytes(at0.begin() + 13, at0.begin() + 17))
        << "current level, gain and shutter drift";

    // The clock still stands at 100 s, where the position was night, so a 1 here comes from the
    // mode and not from the time.
    send(frame(0x82, {1})); // day/night mode "Day"
    EXPECT_EQ(statusBytes(0x84, 2, 1), (Bytes{1}));
}

TEST_F(CameraModelTest, MessageIsTextPaddedWithZeros)
{
    const Bytes message = query(0x0A);
    ASSERT_EQ(message.size(), 64u);
    // 62 bytes remain for text after the marker and code. Text that filled them all would have no
    // zero, and the padding check would then pass over an empty range.
    const std::string text(message.begin() + 2, std::find(message.begin() + 2, message.end(), 0));
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(std::all_of(message.begin() + 2 + static_cast<std::ptrdiff_t>(text.size()), message.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

} // namespace
