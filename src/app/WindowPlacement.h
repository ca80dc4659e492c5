#pragma once

#include <QPoint>
#include <QRect>

namespace zerlok {

// Where a window's frame goes so that it lies inside `available` (the screen less its panels).
// A frame larger than the area keeps its top-left corner inside, where the connection controls are.
QPoint placeInside(const QRect& frame, const QRect& available);

} // namespace zerlok
