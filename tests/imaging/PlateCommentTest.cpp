/*
 * Feeds hand-built bytes to parsePlateComment, which looks for plate, colour and count in a JPEG
 * comment, and to bmpPlateTrailer, which looks for a plate behind a BMP's stated size. Each test
 * walks a table of cases and compares the results with the expected values. Text is turned into
 * Bytes first, so zero bytes and cut-off markers reach the parsers unchanged.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "imaging/BmpTrailer.h"
#include "imaging/PlateComment.h"
#include "protocol/Frame.h"

using namespace zerlok;
using namespace std::string_literals;

namespace {

Bytes bytesOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// SOI, then a comment segment (marker and a 2-byte length) holding `text`, then EOI.
std::string withComment(const std::string& text)
{
    // The length stays 0x0020 whatever the size of `text`, and it does not bound the fields: the
    // first case's 38 characters overrun it, yet its count is expected. The s suffix keeps the
    // zero byte, which would end a plain literal.
    return "\xFF\xD8"s + "\xFF\xFE\x00\x20"s + text + "\xFF\xD9"s;
}

TEST(PlateComment, Fields)
{
    struct Case {
        const char* what;
        std::string data;
        std::string plate;
        int colour;
        std::int32_t count;
        bool found;
    };
    // A plate is seven characters taken by count, so a six-character one pulls in the semicolon,
    // and an empty one is expected as seven zeros. The count 1A gives 27 because 'A' lies 17 above
    // '0': 1 * 10 + 17.
    const Case cases[] = {
        {"all three fields", withComment(";Placa=ABC1234;CorPlaca=1;Contagem=12;"), "ABC1234", 1, 12, true},
        {"empty plate, colour 0", withComment(";Placa=;CorPlaca=0;"), "0000000", 0, 0, true},
        {"six characters take the semicolon", withComment(";Placa=ABC123;"), "ABC123;", 0, 0, true},
        {"plate without colour", withComment(";Placa=XYZ9876;"), "XYZ9876", 0, 0, true},
        {"colour other than 1", withComment(";CorPlaca=2;"), "", 0, 0, true},
        {"zero byte ends the plate", withComment(";Placa=AB\0CDEF;"s), "AB", 0, 0, true},
        {"count digits are not checked", withComment(";Contagem=1A;"), "", 0, 27, true},
        {"field right after the segment length", "\xFF\xFE\x00\x10;Placa=QRS5678"s, "QRS5678", 0, 0, true},
        {"comment without fields", withComment("hello"), "", 0, 0, false},
        {"fields outside a comment", "\xFF\xD8;Placa=ABC1234;CorPlaca=1;\xFF\xD9"s, "", 0, 0, false},
        {"scan stops at FF D9", "\xFF\xD8\xFF\xFE\x00\x08x\xFF\xD9;Placa=ABC1234;"s, "", 0, 0, false},
        {"comment marker in the last bytes", "\xFF\xD8\x01\x02\xFF\xFE"s, "", 0, 0, false},
        {"comment marker and half a length", "\xFF\xD8\xFF\xFE\x00"s, "", 0, 0, false},
        {"count without closing semicolon", "\xFF\xFE\x00\x10;Contagem=42"s, "", 0, 42, true},
        {"plate cut off by the end", "\xFF\xFE\x00\x10;Placa=AB"s, "", 0, 0, false},
        {"plate marker at the very end", "\xFF\xFE\x00\x10;Placa="s, "", 0, 0, false},
        {"colour marker at the very end", "\xFF\xFE\x00\x10;CorPlaca="s, "", 0, 0, false},
        {"field cut inside its name", "\xFF\xFE\x00\x10;Contag"s, "", 0, 0, false},
        {"later plate replaces earlier", withComment(";Placa=AAA1111;Placa=BBB2222;"), "BBB2222", 0, 0, true},
        {"empty data", "", "", 0, 0, false},
    };
    for (const Case& c : cases) {
        const Bytes data = bytesOf(c.data);
        const PlateComment got = parsePlateComment(data);
        EXPECT_EQ(got.plate, c.plate) << c.what;
        EXPECT_EQ(got.colour, c.colour) << c.what;
        EXPECT_EQ(got.count, c.count) << c.what;
        EXPECT_EQ(got.found, c.found) << c.what;
    }
}

// A BMP whose file-size field says 1000, with and without the 7 plate bytes after it.
TEST(BmpTrailer, PlateAfterTheFile)
{
    // `length` includes the tail, which overwrites the last bytes, so it must be at least 6 and no
    // less than the tail's size. The filler 0x55 is the letter U, so a plate read from the wrong
    // place shows up as text.
    auto bmp = [](std::uint32_t fileSize, std::size_t length, const std::string& tail) {
        Bytes data(length, 0x55);
        data[0] = 'B';
        data[1] = 'M';
        // Lowest byte first: 1000 is 0x3E8, stored as E8 03 00 00.
        for (int i = 0; i < 4; ++i)
            data[2 + i] = std::uint8_t(fileSize >> (8 * i));
        std::copy(tail.begin(), tail.end(), data.end() - std::ptrdiff_t(tail.size()));
        return data;
    };
    struct Case {
        Bytes data;
        const char* plate;
    };
    const Case cases[] = {
        {bmp(1000, 1007, "ABC1234"), "ABC1234"},
        {bmp(1000, 1000, ""), ""},
        {bmp(1000, 1008, "ABC1234"), ""},          // one byte too many
        {bmp(1000, 1007, "AB\0\0\0\0\0"s), "AB"},  // stops at a zero byte
        {Bytes{'B', 'M', 0}, ""},                  // too short for the size field
    };
    for (const Case& c : cases)
        EXPECT_EQ(bmpPlateTrailer(c.data), QString::fromLatin1(c.plate)) << c.data.size();
}

} // namespace
