/*
 * Compares the exact query bytes of the connect-time and the periodic poll, and checks the reply
 * flags they leave behind. StatusPoller and the test share one ReplyFlags: sending a query opens
 * the flag that lets its reply in. The periodic poll also holds a guard, which
 * acquisitionStatusEnded() releases.
 */
#include <gtest/gtest.h>

#include "protocol/Polls.h"

using namespace zerlok;

namespace {
const Bytes kFullStatusPoll = {
    0xAA, 0x20, 0xD7, 0xD6, 0xAA, 0x10, 0x84, 0xE0, 0xAA, 0x30, 0xE6, 0xC4, 0xAA, 0x83, 0x5E, 0x53,
    0xAA, 0x48, 0x79, 0x3B, 0xAA, 0x81, 0x1C, 0x73, 0xAA, 0x4B, 0x1A, 0x0B, 0xAA, 0x4D, 0xDC, 0x6B,
    0xAA, 0x4F, 0x9E, 0x4B, 0xAA, 0x57, 0xA7, 0xD8, 0xAA, 0x59, 0x69, 0x39, 0xAA, 0x5B, 0x2B, 0x19,
    0xAA, 0x62, 0x51, 0xBE, 0xAA, 0x64, 0x97, 0xDE, 0xAA, 0x66, 0xD5, 0xFE, 0xAA, 0x6A, 0x59, 0x3F,
    0xAA, 0x68, 0x1B, 0x1F};
const Bytes kPeriodicPoll = {
    0xAA, 0x10, 0x84, 0xE0, 0xAA, 0x30, 0xE6, 0xC4, 0xAA, 0x84, 0xB9, 0x23,
    0xAA, 0x6B, 0x78, 0x2F, 0xAA, 0x93, 0x6F, 0x41};
} // namespace

TEST(StatusPoll, SendsAllQueriesAndSetsTheirFlags)
{
    ReplyFlags flags;
    flags.resetForConnect();
    StatusPoller poller(flags);
    EXPECT_EQ(poller.statusPoll(false), kFullStatusPoll);
    for (std::uint8_t code : kGatedCodes) {
        // These three codes are queried by kPeriodicPoll and not by kFullStatusPoll, so their
        // flags stay closed here.
        const bool stillClosed = code == 0x6B || code == 0x84 || code == 0x93;
        EXPECT_EQ(flags.accepts(code), !stillClosed) << int(code);
    }
}

TEST(StatusPoll, LeavesOutTheNetworkQueryWhileTheNetworkDialogIsOpen)
{
    ReplyFlags flags;
    StatusPoller poller(flags);
    const Bytes sent = poller.statusPoll(true);
    // Each query takes four bytes, so skipping four drops exactly the leading 0x20 query.
    EXPECT_EQ(sent, Bytes(kFullStatusPoll.begin() + 4, kFullStatusPoll.end()));
    EXPECT_TRUE(flags.accepts(0x20)); // the flag is set all the same
}

TEST(PeriodicPoll, GuardHoldsUntilTheAcquisitionStatusEnds)
{
    ReplyFlags flags;
    StatusPoller poller(flags);
    // A call with false sends nothing and must not take the guard, or the next call with true
    // would be skipped.
    EXPECT_FALSE(poller.periodicPoll(false).has_value());
    EXPECT_FALSE(poller.awaitingAcquisitionStatus());

    EXPECT_EQ(poller.periodicPoll(true), kPeriodicPoll);
    EXPECT_TRUE(flags.accepts(0x84));
    EXPECT_FALSE(poller.periodicPoll(true).has_value()); // second tick before 0x30: skipped

    poller.acquisitionStatusEnded();
    EXPECT_EQ(poller.periodicPoll(true), kPeriodicPoll);
}
