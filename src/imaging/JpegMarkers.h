#pragma once

#include <cstdint>
#include <span>

namespace zerlok {

// True when the data is at least 4 bytes long, starts with FF D8 and ends with FF D9: a JPEG
// photo whose markers are whole.
bool isValidJpeg(std::span<const std::uint8_t> data);

} // namespace zerlok
