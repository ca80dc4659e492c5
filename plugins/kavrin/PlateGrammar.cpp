#include "PlateGrammar.h"

#include <array>
#include <utility>

namespace kavrin {
namespace {

constexpr std::array<std::pair<char, char>, 6> kLookAlikes{{
    {'O', '0'}, {'I', '1'}, {'B', '8'}, {'S', '5'}, {'Z', '2'}, {'G', '6'},
}};

bool isLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The character itself where it is a digit (`digit`) or a letter as wanted, else its look-alike
// of that kind.
std::optional<char> as(char c, bool digit)
{
    if (digit ? isDigit(c) : isLetter(c))
        return c;
    for (const auto& [letter, figure] : kLookAlikes)
        if (c == (digit ? letter : figure))
            return digit ? figure : letter;
    return std::nullopt;
}

} // namespace

std::optional<std::string> fitPlate(std::string_view reading)
{
    if (reading.size() != 7)
        return std::nullopt;
    std::string plate(reading);
    for (std::size_t i = 0; i < plate.size(); ++i) {
        // Position 4 is a digit on the older plates and a letter on the newer: both are fine.
        const std::optional<char> fitted = i == 4 && (isLetter(plate[i]) || isDigit(plate[i]))
                                               ? std::optional<char>(plate[i])
                                               : as(plate[i], i >= 3);
        if (!fitted)
            return std::nullopt;
        plate[i] = *fitted;
    }
    return plate;
}

} // namespace kavrin
