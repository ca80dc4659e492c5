#pragma once

#include <cstdint>

namespace zerlok::sim {

// A 64-bit hash that scatters neighbouring numbers far apart: the simulator's reproducible
// randomness (plates, vehicles, each camera of a site).
constexpr std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace zerlok::sim
