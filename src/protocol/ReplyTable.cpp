/*
 * Holds the known reply codes with their lengths and finds an entry by code through an index with
 * one slot per byte value. The Gated marks must name the same codes as kGatedCodes: ReplyFlags
 * closes codes by that list, while the parser clears flags by the mark.
 */
#include "protocol/ReplyTable.h"

namespace zerlok {
namespace {

constexpr ReplyEntry fixed(std::uint8_t code, std::uint8_t length, bool gated = false)
{
    return {code, length, gated, false};
}
constexpr ReplyEntry image(std::uint8_t code)
{
    return {code, 0, false, true};
}
constexpr bool Gated = true;

// Lengths include marker and code, so 11 for 0x10 means 9 payload bytes. The array size must match
// the entries: a spare slot would be a default entry for code 0.
constexpr std::array<ReplyEntry, 46> kTable = {{
    image(0x01), image(0x02), fixed(0x0A, 64), image(0x0B),
    fixed(0x10, 11, Gated), fixed(0x15, 3), fixed(0x17, 3), fixed(0x18, 3),
    fixed(0x20, 20, Gated), fixed(0x23, 3),
    fixed(0x30, 21, Gated), fixed(0x33, 3), fixed(0x35, 3), fixed(0x36, 3),
    fixed(0x3A, 3), fixed(0x3B, 3), fixed(0x3D, 3), fixed(0x3F, 3),
    fixed(0x45, 3), fixed(0x48, 4, Gated), fixed(0x4B, 3, Gated), fixed(0x4C, 3),
    fixed(0x4D, 3, Gated), fixed(0x4F, 18, Gated),
    fixed(0x56, 3), fixed(0x57, 5, Gated), fixed(0x58, 3), fixed(0x59, 5, Gated),
    fixed(0x5A, 3), fixed(0x5B, 3, Gated),
    fixed(0x61, 3), fixed(0x62, 3, Gated), fixed(0x63, 3), fixed(0x64, 3, Gated),
    fixed(0x65, 3), fixed(0x66, 3, Gated), fixed(0x67, 3), fixed(0x68, 4, Gated),
    fixed(0x69, 3), fixed(0x6A, 6, Gated), fixed(0x6B, 5, Gated),
    fixed(0x81, 3, Gated), fixed(0x83, 3, Gated), fixed(0x84, 3, Gated),
    fixed(0x92, 3), fixed(0x93, 3, Gated),
}};

// Codes without an entry stay null. The pointers remain valid because kTable is static.
struct Index {
    std::array<const ReplyEntry*, 256> byCode{};
    Index()
    {
        for (const ReplyEntry& entry : kTable)
            byCode[entry.code] = &entry;
    }
};

} // namespace

const std::array<ReplyEntry, 46>& replyTable()
{
    return kTable;
}

const ReplyEntry* findReply(std::uint8_t code)
{
    static const Index index;
    return index.byCode[code];
}

} // namespace zerlok
