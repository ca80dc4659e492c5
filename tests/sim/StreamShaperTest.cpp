/*
 * Checks how a list of replies becomes the bytes written to a client, with and without deliberate
 * stream faults. One fixed set of replies goes through the shaper under one fault at a time, and
 * the result is compared with the same replies simply joined together. For garbage, the tool's own
 * reply parser also has to read the same replies from both streams. The two faults that cut the
 * connection work once: shape clears their flag in the caller's StreamFaults, so that object must
 * be a variable that lives on between calls.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "protocol/Crc16.h"
#include "protocol/ReplyParser.h"
#include "sim/ReplyBuilders.h"
#include "sim/StreamShaper.h"

using namespace zerlok;
using namespace zerlok::sim;
using zerlok::sim::test::concat;
using zerlok::sim::test::le32;

namespace {

// Replies with 0xAA inside: an acknowledgement, a status reply, an image and a message.
std::vector<Reply> sampleReplies()
{
    // The image data is 8 bytes long, which with its header makes 15. Its AA AA 30 00 could pass
    // for the start of another reply if a reader searched inside the data.
    return {
        {{0xAA, 0x3D, 0x01}},
        {{0xAA, 0x48, 0xAA, 0x10}},
        {imageReply(0x02, 1, Bytes{0xFF, 0xD8, 0xAA, 0xAA, 0x30, 0x00, 0xFF, 0xD9}), true},
        {messageReply("Placa lida com sucesso")},
    };
}

Bytes plain(const std::vector<Reply>& replies)
{
    Bytes out;
    for (const Reply& r : replies)
        out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    return out;
}

// What the tool's parser makes of a stream, one line per reply.
std::vector<std::string> parsed(const Bytes& stream)
{
    // Copies what it is given into strings, so the result does not depend on the parser's buffers
    // after the call.
    struct Sink : ReplySink {
        std::vector<std::string> seen;
        void handleReply(std::uint8_t code, std::span<const std::uint8_t> payload) override
        {
            seen.push_back(std::to_string(code) + ":" + std::string(payload.begin(), payload.end()));
        }
        void handleImage(ImageReply& image) override
        {
            seen.push_back(std::to_string(image.code) + ":" + std::string(image.data.begin(), image.data.end()));
        }
    } sink;
    ReplyFlags flags;
    flags.resetForConnect();
    // The sample contains a status reply with this code, so it is announced before any bytes are
    // parsed.
    flags.expect(0x48);
    ReplyParser parser(flags, sink);
    parser.feed(stream);
    return sink.seen;
}

TEST(StreamShaper, WithoutFaultsTheStreamIsTheRepliesInOnePiece)
{
    StreamFaults faults;
    const ShapedWrite out = StreamShaper().shape(sampleReplies(), faults);
    EXPECT_EQ(out.bytes, plain(sampleReplies()));
    EXPECT_TRUE(out.pieces.empty());
    EXPECT_FALSE(out.closeAfter);
}

TEST(StreamShaper, ChunkingCutsTheSameBytesIntoPiecesOfOneToSeven)
{
    StreamFaults faults;
    faults.chunk = true;
    const ShapedWrite out = StreamShaper(5).shape(sampleReplies(), faults);
    EXPECT_EQ(out.bytes, plain(sampleReplies()));
    // The pieces are lengths, not copies of data, and must add up to the whole stream, or bytes
    // would be left unsent.
    std::size_t total = 0;
    for (std::uint8_t piece : out.pieces) {
        EXPECT_GE(piece, 1);
        EXPECT_LE(piece, 7);
        total += piece;
    }
    EXPECT_EQ(total, out.bytes.size());
}

TEST(StreamShaper, ReplyCrcFollowsEveryReply)
{
    StreamFaults faults;
    faults.replyCrc = true;
    Bytes expected;
    for (const Reply& r : sampleReplies()) {
        const std::uint16_t crc = crc16(r.bytes);
        // The CRC goes out low byte first, so 0x1234 would be sent as 34 12. It follows the last
        // reply as well.
        expected = concat({expected, r.bytes, {static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)}});
    }
    EXPECT_EQ(StreamShaper().shape(sampleReplies(), faults).bytes, expected);
}

TEST(StreamShaper, GarbageBetweenRepliesHasNoMarkerAndLeavesTheRepliesIntact)
{
    StreamFaults faults;
    faults.garbage = true;
    StreamShaper shaper(11);
    for (int round = 0; round < 50; ++round) {
        const Bytes out = shaper.shape(sampleReplies(), faults).bytes;
        // Walks through the output: each reply must appear whole at pos, and what follows up to
        // the next 0xAA is taken as garbage. This works only because garbage contains no marker.
        // With four replies, at least 4 inserted bytes are expected in a round.
        Bytes inserted;
        std::size_t pos = 0;
        for (const Reply& r : sampleReplies()) {
            ASSERT_TRUE(std::equal(r.bytes.begin(), r.bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(pos)));
            pos += r.bytes.size();
            while (pos < out.size() && out[pos] != 0xAA)
                inserted.push_back(out[pos++]);
        }
        EXPECT_EQ(pos, out.size());
        EXPECT_GE(inserted.size(), 4u);
        EXPECT_EQ(std::count(inserted.begin(), inserted.end(), 0xAA), 0);
        EXPECT_EQ(parsed(out), parsed(plain(sampleReplies())));
    }
}

TEST(StreamShaper, DropMidImageSendsHalfTheNextImageThenClosesOnce)
{
    StreamFaults faults;
    faults.dropMidImage = true;
    StreamShaper shaper;
    const std::vector<Reply> replies = sampleReplies();
    const ShapedWrite out = shaper.shape(replies, faults);
    EXPECT_TRUE(out.closeAfter);
    const Bytes& image = replies[2].bytes;
    // The stream stops after the 7 header bytes and 4 of the 8 data bytes; the message behind the
    // image is not sent.
    EXPECT_EQ(out.bytes, concat({replies[0].bytes, replies[1].bytes, Bytes(image.begin(), image.begin() + 7 + 4)}));
    EXPECT_FALSE(faults.dropMidImage);
    EXPECT_FALSE(shaper.shape(replies, faults).closeAfter);
}

TEST(StreamShaper, HugeLengthAnnouncesFarMoreThanItSendsThenClosesOnce)
{
    StreamFaults faults;
    faults.hugeLength = true;
    StreamShaper shaper;
    // The image is put first so that its length field is at offset 3 of the output. The total size
    // equals the image reply alone, so its data is sent in full and the acknowledgement after it
    // is dropped.
    const std::vector<Reply> replies{sampleReplies()[2], sampleReplies()[0]};
    const ShapedWrite out = shaper.shape(replies, faults);
    EXPECT_TRUE(out.closeAfter);
    EXPECT_EQ(le32(out.bytes, 3), kHugeImageLength);
    EXPECT_EQ(out.bytes.size(), replies[0].bytes.size());
    EXPECT_FALSE(faults.hugeLength);
}

} // namespace
