#pragma once

#include <array>
#include <optional>

namespace zerlok::plates {

struct Point {
    double x = 0, y = 0;
};

// A plane projective map, x' = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), y' likewise with h3..h5.
struct Homography {
    std::array<double, 8> h{};
    Point operator()(Point p) const;
};

// The map taking `from[i]` to `to[i]`; nothing when the points are degenerate.
std::optional<Homography> homographyBetween(const std::array<Point, 4>& from, const std::array<Point, 4>& to);

} // namespace zerlok::plates
