/*
 * Plate-reader plug-in for the tests. Its answer depends on the JPEG it is given, so a test can
 * tell which data reached it:
 *   - options other than { 3, 0 }:  "OPCOES"
 *   - the bytes "FILL" in the data: the whole result area filled with 'X', without a NUL
 *   - the bytes "LP=" in the data:  the up to 7 bytes after them, up to a ';' or the data's end
 *   - otherwise:                    no plate (empty text)
 * Built with KAVRIN_TEST_NO_READER or KAVRIN_TEST_NO_BUILD_INFO it lacks that export.
 */
#include <string.h>

#include "kavrin_plugin.h"

#ifndef KAVRIN_TEST_NO_BUILD_INFO
const char* kavrinBuildInfo(void)
{
    return "kavrin-test 1.0";
}
#endif

#ifndef KAVRIN_TEST_NO_READER
static const unsigned char* find(const unsigned char* data, int32_t length, const char* needle)
{
    const int32_t n = (int32_t)strlen(needle);
    for (int32_t i = 0; i + n <= length; ++i)
        if (memcmp(data + i, needle, (size_t)n) == 0)
            return data + i;
    return 0;
}

void lePlacaFromMemory(const unsigned char* jpeg, int32_t length, const int32_t* options, char* result)
{
    const unsigned char* end = jpeg + length;
    const unsigned char* plate;
    int i;
    if (options[0] != KAVRIN_OPTION_0 || options[1] != KAVRIN_OPTION_1) {
        strcpy(result, "OPCOES");
        return;
    }
    if (find(jpeg, length, "FILL")) {
        memset(result, 'X', KAVRIN_RESULT_SIZE);
        return;
    }
    plate = find(jpeg, length, "LP=");
    if (!plate)
        return;
    plate += 3;
    for (i = 0; i < 7 && plate + i < end && plate[i] != ';'; ++i)
        result[i] = (char)plate[i];
}
#endif
