#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavrin {

// Fits a reading of seven characters to the plates the cameras see: three letters and four
// digits (ABC1234) or three letters, a digit, a letter and two digits (ABC1D23). Where the
// position calls for a letter a look-alike digit becomes it, and the other way round
// (O/0, I/1, B/8, S/5, Z/2, G/6); the fifth character may be either and stays as read. Nothing
// when the reading cannot be such a plate.
std::optional<std::string> fitPlate(std::string_view reading);

} // namespace kavrin
