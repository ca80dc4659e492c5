/*
 * Drives ReplyParser with byte streams and compares what it hands to its sink, written as lines of
 * text. The parser keeps its place between feed() calls, so the way a stream is cut must not
 * change the result. ReplyFlags is shared with it: a gated reply passes only when its flag was
 * opened beforehand, and passing closes the flag. The remaining tests cover how the parser finds
 * its way back after stray markers, unknown codes, absurd image lengths and a reset.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "protocol/ReplyParser.h"

using namespace zerlok;

namespace {

// Records every reply as one line of text, so whole runs compare with ==.
class Recorder : public ReplySink {
public:
    std::vector<std::string> events;

    void handleReply(std::uint8_t code, std::span<const std::uint8_t> payload) override
    {
        events.push_back("reply " + hex(code) + ":" + hex(payload));
    }
    // The announced length and the data received are recorded separately because they can differ:
    // a length of 0 still comes with one byte, and an oversized image comes with none.
    void handleImage(ImageReply& image) override
    {
        events.push_back("image " + hex(image.code) + " format " + std::to_string(image.format) + " length " +
                         std::to_string(image.announcedLength) + (image.oversized ? " oversized" : "") + ":" +
                         hex(image.data));
    }

    static std::string hex(std::uint8_t b)
    {
        static const char digits[] = "0123456789ABCDEF";
        return {digits[b >> 4], digits[b & 15]};
    }
    // Each byte brings its own leading space, so an empty payload leaves the line ending at the
    // colon.
    static std::string hex(std::span<const std::uint8_t> bytes)
    {
        std::string s;
        for (std::uint8_t b : bytes)
            s += " " + hex(b);
        return s;
    }
};

Bytes imageReply(std::uint8_t code, std::uint8_t format, const Bytes& data)
{
    // The length goes out as four bytes, lowest first: 20 data bytes give 14 00 00 00. No CRC is
    // added, and empty data gives a bare seven-byte header.
    const auto n = static_cast<std::uint32_t>(data.size());
    Bytes out{0xAA, code, format, std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Status replies, noise, a camera message, two CRC bytes after a reply, and an image full of 0xAA.
Bytes recordedStream()
{
    Bytes message{0xAA, 0x0A};
    for (char c : std::string("Camera pronta"))
        message.push_back(std::uint8_t(c));
    // Pads the message to its fixed size: marker, code and 62 payload bytes. If it were shorter,
    // the parser would take the start of the next reply as message text.
    message.resize(64, 0);
    // The lone 0x7E serves as the data byte of the zero-length image. Without it that image would
    // take the next 0xAA, and the 0x92 reply would be lost.
    return concat({
        {0x00, 0x13, 0x55},                                         // noise before the first marker
        {0xAA, 0x10, 10, 3, 1, 2, 1, 0, 3, 0xE8, 0x03},             // general status
        {0xAA, 0x18, 0x01, 0x12, 0x34},                             // ack followed by two CRC bytes
        message,
        imageReply(0x02, 1, {0xFF, 0xD8, 0xAA, 0x10, 0xAA, 0xAA, 0x30, 0xFF, 0xD9}),
        {0xAA, 0x30, 1, 0, 0x10, 0, 0x20, 0, 0, 5, 6, 0, 30, 31, 32, 0x34, 0x12, 0, 9, 1, 90},
        imageReply(0x01, 0, {}),                                    // length 0 still takes one byte
        {0x7E},
        {0xAA, 0x92, 0x00},
    });
}

void acceptAll(ReplyFlags& flags)
{
    // Opens each gated code for one reply. A stream that repeated a gated code would lose the
    // second one.
    flags.resetForConnect();
    for (std::uint8_t code : kGatedCodes)
        flags.expect(code);
}

std::vector<std::string> parseInChunks(const Bytes& stream, const std::vector<std::size_t>& cuts)
{
    // Flags and parser are new for each run, because parsing uses the flags up. The cuts are
    // ascending offsets within the stream: {3, 10} feeds bytes 0 to 2, then 3 to 9, then the rest.
    // No cuts feeds everything at once.
    ReplyFlags flags;
    acceptAll(flags);
    Recorder recorder;
    ReplyParser parser(flags, recorder);
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        parser.feed(std::span(stream).subspan(from, cut - from));
        from = cut;
    }
    parser.feed(std::span(stream).subspan(from));
    return recorder.events;
}

} // namespace

TEST(ReplyParser, RecordedStreamGivesTheSameRepliesInEveryChunking)
{
    const Bytes stream = recordedStream();
    const auto whole = parseInChunks(stream, {});
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(whole.size(), 7u);
    EXPECT_EQ(whole[0], "reply 10: 0A 03 01 02 01 00 03 E8 03");
    EXPECT_EQ(whole[1], "reply 18: 01");
    EXPECT_EQ(whole[3], "image 02 format 1 length 9: FF D8 AA 10 AA AA 30 FF D9");
    EXPECT_EQ(whole[5], "image 01 format 0 length 0: 7E");
    EXPECT_EQ(whole[6], "reply 92: 00");

    // Tries each split into two pieces, including those between marker and code and inside an
    // image's length bytes.
    for (std::size_t cut = 1; cut < stream.size(); ++cut)
        ASSERT_EQ(parseInChunks(stream, {cut}), whole) << "split at " << cut;

    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i < stream.size(); ++i)
        everyByte.push_back(i);
    EXPECT_EQ(parseInChunks(stream, everyByte), whole);

    // The fixed seed repeats the same cuts on each run of the test, so a failing run number can be
    // reproduced. Chunks are 1 to 9 bytes long.
    std::mt19937 random(7);
    for (int run = 0; run < 50; ++run) {
        std::vector<std::size_t> cuts;
        for (std::size_t at = 1 + random() % 9; at < stream.size(); at += 1 + random() % 9)
            cuts.push_back(at);
        ASSERT_EQ(parseInChunks(stream, cuts), whole) << "run " << run;
    }
}

TEST(ReplyParser, GatedReplyNeedsItsFlagAndClearsItBeforeTheHandlerRuns)
{
    ReplyFlags flags;
    flags.resetForConnect();
    Recorder recorder;
    ReplyParser parser(flags, recorder);

    // The payload holds no 0xAA, so a dropped reply cannot seem to open another one.
    const Bytes weights = concat({{0xAA, 0x4F}, Bytes(16, 0x0F)});
    parser.feed(weights); // no query yet: dropped with its payload
    EXPECT_TRUE(recorder.events.empty());

    flags.expect(0x4F);
    parser.feed(weights);
    parser.feed(weights); // second reply without a new query: dropped
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_FALSE(flags.accepts(0x4F));
}

TEST(ReplyParser, Resynchronisation)
{
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<std::string> expected;
    };
    // In the first case the second 0xAA is taken as an unknown code, so 18 01 is passed over until
    // the next marker. In the last, 00 00 00 80 is 0x80000000, which is negative as a signed
    // 32-bit number; 0x42 is then taken as data and the parser is back in step.
    const Case cases[] = {
        {"double marker loses the reply that follows", {0xAA, 0xAA, 0x18, 0x01, 0xAA, 0x33, 0x01}, {"reply 33: 01"}},
        {"unknown code is skipped", {0xAA, 0x99, 0xAA, 0x15, 0x01}, {"reply 15: 01"}},
        {"trailing bytes that look like a reply open one", {0xAA, 0x18, 0x01, 0xAA, 0x17, 0x00}, {"reply 18: 01", "reply 17: 00"}},
        {"negative length takes one data byte", {0xAA, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x42, 0xAA, 0x15, 0x01},
         {"image 01 format 0 length -2147483648: 42", "reply 15: 01"}},
    };
    for (const Case& c : cases) {
        ReplyFlags flags;
        flags.resetForConnect();
        Recorder recorder;
        ReplyParser parser(flags, recorder);
        parser.feed(c.stream);
        EXPECT_EQ(recorder.events, c.expected) << c.name;
    }
}

// A header announcing more than any camera sends is a start found inside image data after a lost
// reply: it is handed on alone at once, and the replies right behind it are read.
TEST(ReplyParser, OversizedImageHeaderIsDroppedAtOnce)
{
    ReplyFlags flags;
    flags.resetForConnect();
    Recorder recorder;
    // With a limit of 8, the announced 20 bytes are too many and the 3 are not. The twenty 0x11
    // bytes are then skipped as noise, as none is a marker.
    ReplyParser parser(flags, recorder, /*imageLimit=*/8);
    parser.feed(concat({imageReply(0x01, 1, Bytes(20, 0x11)), imageReply(0x01, 1, Bytes(3, 0x22))}));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"image 01 format 1 length 20 oversized:",
                                                         "image 01 format 1 length 3: 22 22 22"}));
    EXPECT_TRUE(parser.betweenReplies());
}

// A single stray 0xAA before a video frame costs that frame; a start found inside its JPEG data
// that announces an absurd length must not swallow the frames that follow.
TEST(ReplyParser, StrayMarkerBeforeAFrameLosesOnlyThatFrame)
{
    ReplyFlags flags;
    flags.resetForConnect();
    Recorder recorder;
    ReplyParser parser(flags, recorder);
    // The stray 0xAA makes the real marker look like an unknown code, so the frame's header is
    // skipped. The next marker is the one inside this data: code 01, format 07, length F0 00 00
    // 35, which is 0x350000F0 or 889192688.
    const Bytes jpegWithFalseStart = {0xFF, 0xD8, 0x12, 0xAA, 0x01, 0x07, 0xF0, 0x00, 0x00, 0x35, 0x44, 0xFF, 0xD9};
    parser.feed(concat({{0xAA}, imageReply(0x01, 1, jpegWithFalseStart), imageReply(0x01, 1, Bytes(4, 0x33))}));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0], "image 01 format 7 length 889192688 oversized:");
    EXPECT_EQ(recorder.events[1], "image 01 format 1 length 4: 33 33 33 33");
}

TEST(ReplyParser, ResetDropsAHalfReadReply)
{
    ReplyFlags flags;
    flags.resetForConnect();
    Recorder recorder;
    ReplyParser parser(flags, recorder);
    // The header announces 10 27 00 00, or 10000 bytes, and only two follow, so the parser is left
    // waiting inside the image.
    parser.feed(Bytes{0xAA, 0x02, 0x01, 0x10, 0x27, 0x00, 0x00, 0x01, 0x02});
    EXPECT_EQ(parser.currentCode(), 0x02);
    EXPECT_TRUE(parser.readingImage());
    parser.reset();
    EXPECT_TRUE(parser.betweenReplies());
    EXPECT_FALSE(parser.readingImage());
    // Without the reset these three bytes would be taken as more image data.
    parser.feed(Bytes{0xAA, 0x15, 0x01});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"reply 15: 01"}));
}
