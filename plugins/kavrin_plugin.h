/*
 * ABI of the plate-reader plug-in.
 *
 * The service tool loads the plug-in once at start from its own folder only, by absolute path:
 * "libkavrinCore.so" beside the executable file on Linux, symbolic links resolved (installed from
 * the package: /usr/lib/<multiarch>/zerlok-tool/, e.g. /usr/lib/x86_64-linux-gnu/zerlok-tool/),
 * "kavrinCore.dll" on Windows. A missing or unloadable file turns plate reading off;
 * `zerlok-tool --version` tells which file it loads.
 * Every export is looked up by name before each use, and a missing export is treated as giving
 * nothing (see below). All calls come from the tool's user-interface thread, one at a time.
 */
#ifndef KAVRIN_PLUGIN_H
#define KAVRIN_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define KAVRIN_EXPORT __declspec(dllexport)
#else
#define KAVRIN_EXPORT __attribute__((visibility("default")))
#endif

/* Size in bytes of the result area handed to lePlacaFromMemory. */
#define KAVRIN_RESULT_SIZE 256

/* Number of 32-bit values in the options record, and the values the tool passes. */
#define KAVRIN_OPTION_COUNT 2
#define KAVRIN_OPTION_0 3
#define KAVRIN_OPTION_1 0

/*
 * Build information of the plug-in: a NUL-terminated 8-bit text that stays valid while the
 * plug-in is loaded. The tool shows it in its window caption after "KBI: " (at most the first
 * 1024 bytes). Missing export or a null pointer: the tool shows an empty text there.
 */
KAVRIN_EXPORT const char* kavrinBuildInfo(void);
typedef const char* (*kavrin_build_info_fn)(void);

/*
 * Reads the licence plate in a JPEG photo.
 *   jpeg     the complete JPEG file as received from the camera
 *   length   its length in bytes
 *   options  KAVRIN_OPTION_COUNT values, always { KAVRIN_OPTION_0, KAVRIN_OPTION_1 }
 *   result   KAVRIN_RESULT_SIZE bytes, zero-filled by the tool before the call
 * The plug-in writes the plate text found, NUL-terminated, at the start of `result` (an empty
 * text when it finds none) and must not write past KAVRIN_RESULT_SIZE bytes. The tool reads the
 * text up to the first NUL and never beyond the area. Nothing returned is used. Missing export:
 * the tool treats every photo as one without a plate found.
 */
KAVRIN_EXPORT void lePlacaFromMemory(const unsigned char* jpeg, int32_t length, const int32_t* options,
                                     char* result);
typedef void (*kavrin_read_plate_fn)(const unsigned char* jpeg, int32_t length, const int32_t* options,
                                     char* result);

#ifdef __cplusplus
}
#endif

#endif /* KAVRIN_PLUGIN_H */
