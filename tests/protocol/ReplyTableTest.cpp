/*
 * Compares the reply table and the separate list of gated codes with a reference table, code by
 * code.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ProtocolReplyTable.h"
#include "protocol/ReplyTable.h"

using namespace zerlok;

namespace {

// The tool's reply table, which the parser and the simulator both use, against the protocol's.
TEST(ReplyTable, EveryCodeHasTheProtocolsLengthAndGating)
{
    // Equal sizes keep the table from holding extra codes, which the loop over the reference would
    // not notice.
    ASSERT_EQ(replyTable().size(), reference::kProtocolReplies.size());
    for (const reference::ProtocolReply& expected : reference::kProtocolReplies) {
        const ReplyEntry* entry = findReply(expected.code);
        ASSERT_NE(entry, nullptr) << "code " << int(expected.code);
        // A reference length of 0 marks an image reply, whose size comes in its own header.
        EXPECT_EQ(entry->image, expected.length == 0) << "code " << int(expected.code);
        EXPECT_EQ(entry->length, expected.length) << "code " << int(expected.code);
        EXPECT_EQ(entry->gated, expected.gated) << "code " << int(expected.code);
        // Counting to exactly one also catches a gated code listed twice.
        const bool listedGated = std::count(kGatedCodes.begin(), kGatedCodes.end(), expected.code) == 1;
        EXPECT_EQ(listedGated, expected.gated) << "code " << int(expected.code);
    }
}

} // namespace
