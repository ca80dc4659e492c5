#pragma once

// ZERLOK_VECTOR_CLONES compiles a function for several instruction-set levels and picks the best
// one the processor has at run time; the loops inside stay plain C++ written for the
// auto-vectoriser. Functions it inlines into a clone are compiled for that clone's level.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZERLOK_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define ZERLOK_VECTOR_CLONES
#endif

#define ZERLOK_INLINE inline __attribute__((always_inline))
