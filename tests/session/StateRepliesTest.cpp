#include <gtest/gtest.h>

#include "protocol/Frame.h"
#include "session/ImageRequestSettings.h"
#include "session/StateReplies.h"

using namespace zerlok;

namespace {

class StateReplies : public ::testing::Test {
protected:
    ReplyOutcome apply(std::uint8_t code, const Bytes& payload) { return applyReply(state, requests, code, payload); }

    CameraState state;
    ImageRequestSettings requests;
};

} // namespace

// The full status is asked for when the day/night position changes (and at the first one), and
// when the factory defaults were applied; not for a repeat or a refusal.
TEST_F(StateReplies, StatusPollIsWantedOnAChangeOfPositionOrTheFactoryDefaults)
{
    const struct {
        std::uint8_t code;
        Bytes payload;
        bool poll;
    } cases[] = {
        {0x84, {1}, true}, {0x84, {1}, false}, {0x84, {0}, true}, {0x84, {0}, false},
        {0x17, {1}, true}, {0x17, {0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(apply(c.code, c.payload).statusPollWanted, c.poll) << int(c.code) << " " << int(c.payload[0]);
    EXPECT_EQ(state.day, false);
}

// A nonzero acknowledgement clears its setting's mark; zero is a refusal and keeps it.
TEST_F(StateReplies, AcknowledgementsClearOrKeepTheMark)
{
    state.pending = {Setting::Shutter, Setting::Gamma};
    const ReplyOutcome refused = apply(0x36, {0});
    EXPECT_EQ(refused.refused, Setting::Shutter);
    EXPECT_TRUE(state.isPending(Setting::Shutter));
    const ReplyOutcome accepted = apply(0x35, {1});
    EXPECT_EQ(accepted.acknowledged, Setting::Shutter);
    EXPECT_FALSE(state.isPending(Setting::Shutter));
    EXPECT_TRUE(state.isPending(Setting::Gamma));
    EXPECT_FALSE(apply(0x4C, {1}).acknowledged); // rotation carries no mark
    EXPECT_FALSE(apply(0x92, {7}).field);        // accepted and ignored
}

// The modes take the last item for a value past it; the firmware chooses the format lists.
TEST_F(StateReplies, StatusRepliesKeepTheirValues)
{
    Bytes acquisition(19, 0);
    acquisition[1] = 5; // shutter mode past the last
    acquisition[6] = 1; // gain mode auto
    acquisition[17] = 6;
    EXPECT_EQ(apply(0x30, acquisition).field, Field::AcquisitionStatus);
    EXPECT_EQ(state.shutterMode, 2);
    EXPECT_EQ(state.gainMode, 1);

    EXPECT_EQ(apply(0x10, {11, 2, 1, 1, 1, 0, 0, 0, 0}).field, Field::GeneralStatus);
    EXPECT_EQ(state.model(), CameraModel::Zerlok77Extended);
    EXPECT_EQ(requests.formats(), ImageRequestSettings::kWithBmp24);

    EXPECT_EQ(apply(0x20, Bytes(18, 0x0F)).field, Field::NetworkSettings);
    EXPECT_EQ(state.macDigits(), "0F0F0F0F0F0F");
    EXPECT_EQ(apply(0x6A, {2, 10, 20, 30}).field, Field::AlternativeWhiteBalance);
    EXPECT_EQ(state.alternativeWhiteBalance->gains.blue, 30);
}

// A message without text changes nothing; one with text is kept and told.
TEST_F(StateReplies, MessagesAreKeptWhenTheyHaveText)
{
    EXPECT_FALSE(apply(0x0A, Bytes(62, 0)).message);
    Bytes text(62, 0);
    text[0] = 'O';
    text[1] = 'k';
    EXPECT_EQ(apply(0x0A, text).message, QString("Ok"));
    EXPECT_EQ(state.messages, QStringList{"Ok"});
}
