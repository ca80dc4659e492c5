#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zerlok {

// What the camera wrote about plates into a JPEG comment.
struct PlateComment {
    std::string plate;      // up to 7 bytes as sent; "0000000" for an empty plate field
    int colour = 0;         // 1 for the second plate colour, 0 otherwise
    std::int32_t count = 0;
    bool found = false;     // any of the three fields was read
};

// Scans a JPEG for the camera's fields ";Placa=", ";CorPlaca=" and ";Contagem=". The scan walks
// the data one byte at a time, stops at the first FF D9 and reads fields only after a comment
// marker FF FE (which it skips with its 2-byte length). It never reads past the data: a field
// whose text would run past the end is ignored, and a count without its closing ";" ends there.
PlateComment parsePlateComment(std::span<const std::uint8_t> jpeg);

} // namespace zerlok
