/*
 * Checks that a command decoder finds the same frames however a byte stream is cut and whatever
 * junk precedes them. Commands decoded from differently cut copies of one session are turned into
 * text and compared. Other cases put junk before a valid query, send one code with and without
 * arguments, and watch the buffer while random bytes go in. The random engines have fixed seeds,
 * so a failure repeats.
 */
#include <gtest/gtest.h>

#include <random>

#include "SimTestSupport.h"
#include "protocol/Polls.h"
#include "sim/CommandDecoder.h"
#include "sim/CommandTable.h"

using namespace zerlok;
using namespace zerlok::sim;
using zerlok::sim::test::concat;

namespace {

// Gives one line per command with decimal numbers, so that two runs compare as strings: code 0x3D
// with argument 7 becomes "61: 7".
std::string describe(const std::vector<Command>& commands)
{
    std::string text;
    for (const Command& c : commands) {
        text += std::to_string(c.code) + ":";
        for (std::uint8_t a : c.args)
            text += " " + std::to_string(a);
        text += "\n";
    }
    return text;
}

// Cycles through sizes until one decoder has had the whole stream, cutting the last piece to what
// is left: 7 bytes with sizes {3} go in as 3, 3 and 1. For a non-empty stream, sizes needs at
// least one entry and not only zeros, or the loop could not advance.
std::vector<Command> feedInChunks(const Bytes& stream, const std::vector<std::size_t>& sizes)
{
    CommandDecoder decoder;
    std::vector<Command> all;
    std::size_t pos = 0;
    for (std::size_t i = 0; pos < stream.size(); ++i) {
        const std::size_t n = std::min(sizes[i % sizes.size()], stream.size() - pos);
        for (Command& c : decoder.feed({stream.data() + pos, n}))
            all.push_back(std::move(c));
        pos += n;
    }
    return all;
}

// What a client sends in a session: polls, settings (one of them an acknowledgement code, one
// with 0xAA in its arguments), the weights, a photo request and the network frames.
Bytes sessionStream()
{
    Bytes poll;
    for (std::uint8_t code : kStatusPollCodes)
        appendFrame(poll, code);
    return concat({poll, frame(0x4A, {0}), frame(0x35, {0xAA, 0x07}), frame(0x3D, {7}),
                   frame(0x4E, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), frame(0x02, {1, 100}),
                   frame(0x4B), frame(0x21, {192, 168, 0, 2}), frame(0x24, {2, 0x5A, 0x4C, 0, 0, 9}), frame(0x17)});
}

TEST(CommandDecoder, AnyChunkingGivesTheSameFrames)
{
    const Bytes stream = sessionStream();
    const std::string whole = describe(feedInChunks(stream, {stream.size()}));
    // Nine frames follow the polls in the session, so 26 lines leave 17 for kStatusPollCodes; a
    // new poll code changes this number.
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 26) << whole;
    std::mt19937 random(7);
    std::vector<std::size_t> randomSizes(50);
    for (std::size_t& s : randomSizes)
        s = std::uniform_int_distribution<std::size_t>(1, 23)(random);
    for (const std::vector<std::size_t>& sizes : {std::vector<std::size_t>{1}, {2}, {3}, {5}, {7}, randomSizes})
        EXPECT_EQ(describe(feedInChunks(stream, sizes)), whole) << "first chunk size " << sizes[0];
}

TEST(CommandDecoder, JunkIsSkippedByteByByteUntilAValidFrame)
{
    Bytes badCrc = frame(0x3D, {7});
    badCrc.back() ^= 1;
    const Bytes query = frame(0x10);
    const std::vector<Bytes> junks = {
        {0xAA, 0x00, 0x00, 0x00, 0x00},           // code 0x00 with a zero argument and no CRC
        badCrc,                                   // a command whose CRC does not match
        {0x13, 0x37, 0xAA},                       // noise ending in a marker
        {0xAA, 0x4E, 0x01},                       // the start of a long frame that never comes
        {0xAA, 0xAA, 0xAA},
    };
    // With the cut-off 0x4E frame the decoder gets 3 + 4 = 7 bytes, fewer than the 20 of a marker,
    // a code, 16 arguments and a CRC. The query must still come out of this one call.
    for (const Bytes& junk : junks) {
        CommandDecoder decoder;
        const std::vector<Command> commands = decoder.feed(concat({junk, query}));
        ASSERT_EQ(commands.size(), 1u) << describe(commands);
        EXPECT_EQ(commands[0].code, 0x10);
        EXPECT_TRUE(commands[0].isQuery());
        EXPECT_EQ(decoder.buffered(), 0u);
    }
}

TEST(CommandDecoder, AnAcknowledgementCodeIsAQueryOrACommandByItsCrc)
{
    CommandDecoder decoder;
    const std::vector<Command> commands = decoder.feed(concat({frame(0x35), frame(0x35, {0xE8, 0x03})}));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_TRUE(commands[0].isQuery());
    EXPECT_EQ(commands[1].args, (Bytes{0xE8, 0x03}));
}

TEST(CommandDecoder, KeepsNoMoreThanOneFrameOfRandomBytes)
{
    std::mt19937 random(3);
    CommandDecoder decoder;
    for (int i = 0; i < 2000; ++i) {
        // Chunks hold 0 to 39 bytes, and forcing a quarter of them to 0xAA makes false frame
        // starts frequent.
        Bytes chunk(static_cast<std::size_t>(random() % 40));
        for (std::uint8_t& b : chunk)
            b = random() % 4 == 0 ? 0xAA : static_cast<std::uint8_t>(random());
        decoder.feed(chunk);
        ASSERT_LE(decoder.buffered(), kLongestFrame);
    }
}

} // namespace
