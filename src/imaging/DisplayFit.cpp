#include "imaging/DisplayFit.h"

#include <algorithm>
#include <cstdint>

namespace zerlok {

// The smallest d with width / d <= 800 is width / 801 + 1 (integer division), likewise for the
// height; the divisor that fits both is the larger of the two. Same result as counting d up.
int fitImageWidth(int width, int height)
{
    const int byWidth = std::max(width, 0) / (kDisplayWidth + 1) + 1;
    const int byHeight = std::max(height, 0) / (kDisplayHeight + 1) + 1;
    return width / std::max(byWidth, byHeight);
}

DisplayFit fitDisplay(QSize picture, bool stretchChecked)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w <= kDisplayWidth && h <= kDisplayHeight)
        return {picture, false};
    const int fitWidth = fitImageWidth(w, h);
    const auto fitHeight = static_cast<int>(std::int64_t{h} * fitWidth / w);
    return {QSize(fitWidth, fitHeight), stretchChecked};
}

ShownRegion shownRegion(QSize picture, bool stretchChecked)
{
    const DisplayFit fit = fitDisplay(picture, stretchChecked);
    if (fit.stretch || fit.size == picture)
        return {QRect(QPoint(0, 0), picture), fit.size};
    const QPoint corner((picture.width() - fit.size.width()) / 2, (picture.height() - fit.size.height()) / 2);
    return {QRect(corner, fit.size), fit.size};
}

} // namespace zerlok
