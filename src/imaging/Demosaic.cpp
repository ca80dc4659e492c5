#include "imaging/Demosaic.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <vector>

// The row loops are compiled for several instruction sets and the best one the processor has is
// picked at run time; the loops themselves are plain C++ written for the auto-vectoriser.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZERLOK_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define ZERLOK_VECTOR_CLONES
#endif
#define ZERLOK_INLINE inline __attribute__((always_inline))

namespace zerlok::bayer {

namespace {

constexpr int kPad = 2; // the widest filter reaches two pixels beyond the one it computes

// The five raw rows around an output row, each readable from x = -2 to width + 1.
struct Rows {
    const std::uint8_t* __restrict up2;
    const std::uint8_t* __restrict up1;
    const std::uint8_t* __restrict centre;
    const std::uint8_t* __restrict down1;
    const std::uint8_t* __restrict down2;
};

// The colour rows a filter writes; they never overlap the raw rows or each other.
using OutRow = std::uint8_t* __restrict;

// A white-balanced copy of the raw frame with a mirrored margin of kPad pixels left and right;
// rows above and below the frame are mirrored by pointer. Reused between frames of one thread.
class PaddedFrame {
public:
    void fill(std::span<const std::uint8_t> raw, int width, int height, const Gains& gains);
    Rows rows(int y) const;
    std::uint8_t* plane(int index) { return planes_.data() + static_cast<std::size_t>(index) * width_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    const std::uint8_t* row(int y) const;
    std::uint8_t* mutableRow(int y) { return data_.data() + static_cast<std::size_t>(y) * stride_ + kPad; }

    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t> planes_; // three colour rows between filter and output
};

ZERLOK_INLINE std::uint8_t scaled(std::uint8_t value, std::uint32_t gain)
{
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (value * gain + kGainOne / 2) >> kGainShift));
}

void copyScaled(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, std::uint32_t evenGain, std::uint32_t oddGain)
{
    if (evenGain == kGainOne && oddGain == kGainOne) {
        std::memcpy(dst, src, n);
        return;
    }
    const std::size_t pairs = n / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        dst[2 * i] = scaled(src[2 * i], evenGain);
        dst[2 * i + 1] = scaled(src[2 * i + 1], oddGain);
    }
    if (n % 2)
        dst[n - 1] = scaled(src[n - 1], evenGain);
}

void PaddedFrame::fill(std::span<const std::uint8_t> raw, int width, int height, const Gains& gains)
{
    assert(width >= 4 && height >= 4 && width % 2 == 0 && height % 2 == 0);
    width_ = width;
    height_ = height;
    stride_ = static_cast<std::size_t>(width) + 2 * kPad;
    data_.resize(stride_ * static_cast<std::size_t>(height));
    planes_.resize(3 * static_cast<std::size_t>(width));
    const auto w = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * w;
        const std::size_t n = start < raw.size() ? std::min(w, raw.size() - start) : 0;
        std::uint8_t* dst = mutableRow(y);
        const bool redRow = (y & 1) == 0;
        copyScaled(raw.data() + start, dst, n, redRow ? gains.red : gains.green, redRow ? gains.green : gains.blue);
        std::memset(dst + n, 0, w - n);
        dst[-1] = dst[1];
        dst[-2] = dst[2];
        dst[width] = dst[width - 2];
        dst[width + 1] = dst[width - 3];
    }
}

// Mirroring about the first and last row keeps each row's filter colours (row -1 is row 1).
const std::uint8_t* PaddedFrame::row(int y) const
{
    if (y < 0)
        y = -y;
    else if (y >= height_)
        y = 2 * (height_ - 1) - y;
    return data_.data() + static_cast<std::size_t>(y) * stride_ + kPad;
}

Rows PaddedFrame::rows(int y) const
{
    return {row(y - 2), row(y - 1), row(y), row(y + 1), row(y + 2)};
}

ZERLOK_INLINE std::uint8_t toByte(int sixteenths)
{
    return static_cast<std::uint8_t>(std::clamp((sixteenths + 8) >> 4, 0, 255));
}

// One output row. The row's own colour (red in red rows, blue in blue rows) sits at the columns
// of parity `OwnParity`, green at the others; `own` and `other` receive the row's colour and
// the third one. Every filter is evaluated at every column and the right one is selected, so the
// loop has no branch on the column's colour. Filters are in sixteenths:
//   green at own:       8c + 4(h1 + v1) - 2(h2 + v2)
//   other at own:       12c + 4d - 3(h2 + v2)           (diagonal neighbours)
//   own at green:       10c + 8h1 - 2h2 - 2d + v2       (horizontal neighbours)
//   other at green:     10c + 8v1 - 2v2 - 2d + h2       (vertical neighbours)
// with h1/v1 the two horizontal/vertical neighbours, h2/v2 those two pixels away, d the four
// diagonal ones.
template <int OwnParity>
ZERLOK_INLINE void gradientCorrectedRow(Rows s, int width, OutRow own, OutRow green, OutRow other)
{
    for (int x = 0; x < width; ++x) {
        const std::int16_t c = s.centre[x];
        const std::int16_t h1 = static_cast<std::int16_t>(s.centre[x - 1] + s.centre[x + 1]);
        const std::int16_t v1 = static_cast<std::int16_t>(s.up1[x] + s.down1[x]);
        const std::int16_t h2 = static_cast<std::int16_t>(s.centre[x - 2] + s.centre[x + 2]);
        const std::int16_t v2 = static_cast<std::int16_t>(s.up2[x] + s.down2[x]);
        const std::int16_t d = static_cast<std::int16_t>(s.up1[x - 1] + s.up1[x + 1] + s.down1[x - 1] + s.down1[x + 1]);
        const std::int16_t greenAtOwn = static_cast<std::int16_t>(8 * c + 4 * (h1 + v1) - 2 * (h2 + v2));
        const std::int16_t otherAtOwn = static_cast<std::int16_t>(12 * c + 4 * d - 3 * (h2 + v2));
        const std::int16_t ownAtGreen = static_cast<std::int16_t>(10 * c + 8 * h1 - 2 * h2 - 2 * d + v2);
        const std::int16_t otherAtGreen = static_cast<std::int16_t>(10 * c + 8 * v1 - 2 * v2 - 2 * d + h2);
        const bool atOwn = (x & 1) == OwnParity;
        own[x] = atOwn ? static_cast<std::uint8_t>(c) : toByte(ownAtGreen);
        green[x] = atOwn ? toByte(greenAtOwn) : static_cast<std::uint8_t>(c);
        other[x] = toByte(atOwn ? otherAtOwn : otherAtGreen);
    }
}

// Bilinear: green at own from the four neighbours, the other colour from the four diagonals,
// at green pixels the own colour from left and right and the other from above and below.
template <int OwnParity>
ZERLOK_INLINE void bilinearRow(Rows s, int width, OutRow own, OutRow green, OutRow other)
{
    for (int x = 0; x < width; ++x) {
        const std::uint16_t c = s.centre[x];
        const std::uint16_t h1 = static_cast<std::uint16_t>(s.centre[x - 1] + s.centre[x + 1]);
        const std::uint16_t v1 = static_cast<std::uint16_t>(s.up1[x] + s.down1[x]);
        const std::uint16_t d =
            static_cast<std::uint16_t>(s.up1[x - 1] + s.up1[x + 1] + s.down1[x - 1] + s.down1[x + 1]);
        const auto horizontal = static_cast<std::uint8_t>((h1 + 1) >> 1);
        const auto vertical = static_cast<std::uint8_t>((v1 + 1) >> 1);
        const auto cross = static_cast<std::uint8_t>((h1 + v1 + 2) >> 2);
        const auto diagonal = static_cast<std::uint8_t>((d + 2) >> 2);
        const auto centre = static_cast<std::uint8_t>(c);
        const bool atOwn = (x & 1) == OwnParity;
        own[x] = atOwn ? centre : horizontal;
        green[x] = atOwn ? cross : centre;
        other[x] = atOwn ? diagonal : vertical;
    }
}

static_assert(std::endian::native == std::endian::little, "Bgrx32 pixels are stored as one 32-bit word");

ZERLOK_INLINE void storeRow(const std::uint8_t* __restrict r, const std::uint8_t* __restrict g,
                            const std::uint8_t* __restrict b, int width, PixelLayout layout, OutRow out)
{
    if (layout == PixelLayout::Bgr24) {
        for (int x = 0; x < width; ++x) {
            out[3 * x] = b[x];
            out[3 * x + 1] = g[x];
            out[3 * x + 2] = r[x];
        }
    } else {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = 0xFF000000u | std::uint32_t{r[x]} << 16 | std::uint32_t{g[x]} << 8 | b[x];
            std::memcpy(out + 4 * x, &pixel, 4); // little-endian: B, G, R, 0xFF in memory
        }
    }
}

template <Method M>
ZERLOK_INLINE void frameLoop(PaddedFrame& frame, const OutputImage& out)
{
    const int w = frame.width();
    std::uint8_t* r = frame.plane(0);
    std::uint8_t* g = frame.plane(1);
    std::uint8_t* b = frame.plane(2);
    for (int y = 0; y < frame.height(); ++y) {
        const Rows s = frame.rows(y);
        const bool redRow = (y & 1) == 0;
        if constexpr (M == Method::GradientCorrected) {
            if (redRow)
                gradientCorrectedRow<0>(s, w, r, g, b);
            else
                gradientCorrectedRow<1>(s, w, b, g, r);
        } else {
            if (redRow)
                bilinearRow<0>(s, w, r, g, b);
            else
                bilinearRow<1>(s, w, b, g, r);
        }
        storeRow(r, g, b, w, out.layout, out.topRow + y * out.stride);
    }
}

ZERLOK_VECTOR_CLONES void gradientCorrectedFrame(PaddedFrame& frame, const OutputImage& out)
{
    frameLoop<Method::GradientCorrected>(frame, out);
}

ZERLOK_VECTOR_CLONES void bilinearFrame(PaddedFrame& frame, const OutputImage& out)
{
    frameLoop<Method::Bilinear>(frame, out);
}

} // namespace

void demosaic(std::span<const std::uint8_t> raw, int width, int height, Method method, const Gains& gains,
              const OutputImage& out)
{
    thread_local PaddedFrame frame;
    frame.fill(raw, width, height, gains);
    if (method == Method::GradientCorrected)
        gradientCorrectedFrame(frame, out);
    else
        bilinearFrame(frame, out);
}

} // namespace zerlok::bayer
