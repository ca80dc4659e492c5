/*
 * Clamps a window frame's position to an area, working out each axis on its own.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

namespace zerlok {
namespace {

int clampStart(int start, int length, int areaStart, int areaLength)
{
    // Without the max, length 1200 in an area of 0 to 1000 gives -200, an upper bound below the
    // lower, undefined for std::clamp.
    const int lastStart = std::max(areaStart, areaStart + areaLength - length);
    return std::clamp(start, areaStart, lastStart);
}

} // namespace

QPoint placeInside(const QRect& frame, const QRect& available)
{
    return {clampStart(frame.x(), frame.width(), available.x(), available.width()),
            clampStart(frame.y(), frame.height(), available.y(), available.height())};
}

} // namespace zerlok
