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

std::optional<char> asLetter(char c)
{
    if (isLetter(c))
        return c;
    for (const auto& [letter, digit] : kLookAlikes)
        if (c == digit)
            return letter;
    return std::nullopt;
}

std::optional<char> asDigit(char c)
{
    if (isDigit(c))
        return c;
    for (const auto& [letter, digit] : kLookAlikes)
        if (c == letter)
            return digit;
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
        const std::optional<char> fitted = i < 3 ? asLetter(plate[i])
                                           : i == 4 && (isLetter(plate[i]) || isDigit(plate[i])) ? plate[i]
                                                                                                 : asDigit(plate[i]);
        if (!fitted)
            return std::nullopt;
        plate[i] = *fitted;
    }
    return plate;
}

} // namespace kavrin
