/*
 * Averages boxes of pixels while holding sums for just one row of boxes. Starting sets the target
 * and clears the sums; each added row then accumulates, and a full box height writes one target
 * row. The target is kept by pointer, so it must stay alive until the last source row is in.
 */
#include "imaging/BoxReducer.h"

#include <algorithm>
#include <cassert>

namespace zerlok {

QSize BoxReducer::reducedSize(QSize source, int factor)
{
    // Rounds up: width 5 at factor 2 gives 3 columns.
    return {(source.width() + factor - 1) / factor, (source.height() + factor - 1) / factor};
}

void BoxReducer::start(QSize source, int factor, QImage& target)
{
    assert(target.size() == reducedSize(source, factor));
    target_ = &target;
    source_ = source;
    factor_ = factor;
    sourceRow_ = 0;
    rowsSummed_ = 0;
    sums_.assign(static_cast<std::size_t>(target.width()) * 3, 0);
}

void BoxReducer::addRow(const std::uint8_t* bgrx)
{
    const auto width = static_cast<std::size_t>(source_.width());
    const auto factor = static_cast<std::size_t>(factor_);
    for (std::size_t x = 0; x < width; ++x) {
        std::uint32_t* sum = &sums_[3 * (x / factor)];
        sum[0] += bgrx[4 * x];
        sum[1] += bgrx[4 * x + 1];
        sum[2] += bgrx[4 * x + 2];
    }
    ++rowsSummed_;
    ++sourceRow_;
    // The second test flushes a bottom box cut short.
    if (rowsSummed_ == factor_ || sourceRow_ == source_.height())
        finishTargetRow();
}

void BoxReducer::finishTargetRow()
{
    // sourceRow_ is already advanced: after 4 rows at factor 2, (4 - 1) / 2 selects row 1.
    const int targetRow = (sourceRow_ - 1) / factor_;
    auto* out = reinterpret_cast<std::uint32_t*>(target_->scanLine(targetRow));
    const int targetWidth = target_->width();
    for (int x = 0; x < targetWidth; ++x) {
        // The last box may be narrower, so the divisor counts only real pixels.
        const int columns = std::min(factor_, source_.width() - x * factor_);
        const auto count = static_cast<std::uint32_t>(columns * rowsSummed_);
        const std::uint32_t* sum = &sums_[3 * static_cast<std::size_t>(x)];
        // Half the count rounds to nearest: 10 over 4 pixels gives 3.
        const std::uint32_t blue = (sum[0] + count / 2) / count;
        const std::uint32_t green = (sum[1] + count / 2) / count;
        const std::uint32_t red = (sum[2] + count / 2) / count;
        out[x] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    rowsSummed_ = 0;
}

} // namespace zerlok
