#pragma once

#include <array>
#include <cstdint>

namespace zerlok::reference {

// The camera's replies as the protocol lists them, written down here rather than taken from the
// tool's own table, so that a wrong entry there (which the simulator builds its replies from)
// cannot pass unseen. Length is the whole reply, marker and code included; 0 marks an image,
// which carries its own length. Gated replies are accepted only while a query for them waits.
struct ProtocolReply {
    std::uint8_t code;
    int length;
    bool gated;
};

inline constexpr std::array<ProtocolReply, 46> kProtocolReplies = {{
    {0x01, 0, false},  {0x02, 0, false},  {0x0A, 64, false}, {0x0B, 0, false},  {0x10, 11, true},
    {0x15, 3, false},  {0x17, 3, false},  {0x18, 3, false},  {0x20, 20, true},  {0x23, 3, false},
    {0x30, 21, true},  {0x33, 3, false},  {0x35, 3, false},  {0x36, 3, false},  {0x3A, 3, false},
    {0x3B, 3, false},  {0x3D, 3, false},  {0x3F, 3, false},  {0x45, 3, false},  {0x48, 4, true},
    {0x4B, 3, true},   {0x4C, 3, false},  {0x4D, 3, true},   {0x4F, 18, true},  {0x56, 3, false},
    {0x57, 5, true},   {0x58, 3, false},  {0x59, 5, true},   {0x5A, 3, false},  {0x5B, 3, true},
    {0x61, 3, false},  {0x62, 3, true},   {0x63, 3, false},  {0x64, 3, true},   {0x65, 3, false},
    {0x66, 3, true},   {0x67, 3, false},  {0x68, 4, true},   {0x69, 3, false},  {0x6A, 6, true},
    {0x6B, 5, true},   {0x81, 3, true},   {0x83, 3, true},   {0x84, 3, true},   {0x92, 3, false},
    {0x93, 3, true},
}};

// The whole length of a fixed-length reply; 0 for an image or a code the protocol does not know.
constexpr int protocolReplyLength(std::uint8_t code)
{
    for (const ProtocolReply& entry : kProtocolReplies)
        if (entry.code == code)
            return entry.length;
    return 0;
}

} // namespace zerlok::reference
