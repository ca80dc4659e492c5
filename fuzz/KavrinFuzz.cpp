// Arbitrary bytes as a photo through the plate reader's exported entry, as the tool calls it:
// whatever they are, it returns a NUL-terminated text within the result area.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kavrin_plugin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    char result[KAVRIN_RESULT_SIZE] = {};
    const std::int32_t options[KAVRIN_OPTION_COUNT] = {KAVRIN_OPTION_0, KAVRIN_OPTION_1};
    lePlacaFromMemory(data, static_cast<std::int32_t>(size), options, result);
    if (!std::memchr(result, '\0', sizeof result))
        std::abort();
    return 0;
}
