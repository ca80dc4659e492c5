#pragma once

#include <cstdint>
#include <vector>

#include <QImage>

namespace zerlok {

// Shrinks a picture handed over row by row, top to bottom, by a whole factor: each target pixel
// is the mean of a factor x factor box of source pixels (the boxes at the right and bottom edge
// may be cut short). At factor 2 this is what a smooth downscale by half gives.
class BoxReducer {
public:
    // Size of a picture of `source` reduced by `factor`: every source pixel falls in a box.
    static QSize reducedSize(QSize source, int factor);

    // Starts a picture of `source` into `target`, which already has reducedSize(source, factor).
    void start(QSize source, int factor, QImage& target);
    // The next source row: source.width() pixels as B, G, R, X bytes.
    void addRow(const std::uint8_t* bgrx);

private:
    void finishTargetRow();

    QImage* target_ = nullptr;
    QSize source_;
    int factor_ = 1;
    int sourceRow_ = 0;
    int rowsSummed_ = 0;
    std::vector<std::uint32_t> sums_; // B, G, R sums per target column
};

} // namespace zerlok
