/*
 * Computes the checksum a byte at a time: a table holds the effect of each possible top byte, so
 * crc16 needs one lookup per input byte.
 */
#include "protocol/Crc16.h"

namespace zerlok {
namespace {

std::array<std::uint16_t, 256> buildCrcTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        unsigned crc = 0;
        unsigned d = i << 8;
        for (int bit = 0; bit < 8; ++bit) {
            // The polynomial goes in when the top bits of crc and d differ. For i = 1 the set bit
            // gets there only in the eighth round, so entry 1 is 0x1021.
            crc = ((crc ^ d) & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
            crc &= 0xFFFF;
            d <<= 1;
        }
        table[i] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

} // namespace

const std::array<std::uint16_t, 256>& crcTable()
{
    static const std::array<std::uint16_t, 256> table = buildCrcTable(); // once-only guard
    return table;
}

std::uint16_t crc16(const std::uint8_t* data, std::size_t count)
{
    const auto& table = crcTable();
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < count; ++i)
        crc = static_cast<std::uint16_t>(table[(data[i] ^ (crc >> 8)) & 0xFF] ^ (crc << 8));
    return crc;
}

} // namespace zerlok
