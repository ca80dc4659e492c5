// The plug-in's exports (plugins/kavrin_plugin.h): the reader behind a C interface that never
// lets an exception out and never writes past the result area.
#include <algorithm>
#include <cstring>
#include <string>

#include "PlateReader.h"
#include "CharacterRecogniser.h"
#include "kavrin_plugin.h"

#ifndef KAVRIN_VERSION
#define KAVRIN_VERSION "0"
#endif

namespace {

kavrin::PlateReader& reader()
{
    static kavrin::PlateReader instance;
    return instance;
}

} // namespace

extern "C" const char* kavrinBuildInfo(void)
{
    static const std::string info = std::string("kavrinCore plate reader " KAVRIN_VERSION ", OCR kavrin net ") +
                                    kavrin::CharacterRecogniser::version();
    return info.c_str();
}

extern "C" void lePlacaFromMemory(const unsigned char* jpeg, int32_t length, const int32_t* /*options*/, char* result)
{
    if (!result)
        return;
    result[0] = '\0';
    if (!jpeg || length <= 0)
        return;
    try {
        const std::string plate = reader().read({jpeg, static_cast<std::size_t>(length)});
        const std::size_t n = std::min(plate.size(), static_cast<std::size_t>(KAVRIN_RESULT_SIZE - 1));
        std::memcpy(result, plate.data(), n);
        result[n] = '\0';
    } catch (...) {
        result[0] = '\0';
    }
}
