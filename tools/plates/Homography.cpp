/*
 * Applies a plane projective map to a point, and finds the map between two sets of four points by
 * fixing its ninth coefficient at 1 and solving for the other eight.
 */
#include "Homography.h"

#include <cmath>
#include <utility>

namespace zerlok::plates {

Point Homography::operator()(Point p) const
{
    // On the line where w is 0 the map has no finite image, so callers should keep points away
    // from it.
    const double w = h[6] * p.x + h[7] * p.y + 1;
    return {(h[0] * p.x + h[1] * p.y + h[2]) / w, (h[3] * p.x + h[4] * p.y + h[5]) / w};
}

std::optional<Homography> homographyBetween(const std::array<Point, 4>& from, const std::array<Point, 4>& to)
{
    // Eight equations in h0..h7, solved by Gaussian elimination with partial pivoting.
    double a[8][9] = {};
    for (int i = 0; i < 4; ++i) {
        const double x = from[i].x, y = from[i].y, u = to[i].x, v = to[i].y;
        // Multiplying u by its denominator makes the equation linear, which moves u into the h6
        // and h7 columns with a minus sign.
        const double rowU[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        const double rowV[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
        for (int j = 0; j < 9; ++j) {
            a[2 * i][j] = rowU[j];
            a[2 * i + 1][j] = rowV[j];
        }
    }
    for (int col = 0; col < 8; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 8; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        // A pair given twice, for instance, yields equal rows that cancel to zero and leave no
        // pivot.
        if (std::abs(a[pivot][col]) < 1e-12)
            return std::nullopt;
        std::swap(a[col], a[pivot]);
        // Rows above the pivot are cleared too, so no back-substitution is needed.
        for (int r = 0; r < 8; ++r) {
            if (r == col)
                continue;
            const double f = a[r][col] / a[col][col];
            for (int j = col; j < 9; ++j)
                a[r][j] -= f * a[col][j];
        }
    }
    Homography result;
    for (int i = 0; i < 8; ++i)
        result.h[static_cast<std::size_t>(i)] = a[i][8] / a[i][i];
    return result;
}

} // namespace zerlok::plates
