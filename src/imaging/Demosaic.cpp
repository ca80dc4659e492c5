#include "imaging/Demosaic.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <vector>

#include "imaging/VectorClones.h"


// The filters read the raw rows and write a separate scratch row; saying so spares the
// vectoriser its overlap checks.
#if defined(__GNUC__) && !defined(__clang__)
#define ZERLOK_NO_OVERLAP _Pragma("GCC ivdep")
#else
#define ZERLOK_NO_OVERLAP
#endif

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

// An output row; it never overlaps the rows it is computed from.
using OutRow = std::uint8_t* __restrict;

// A white-balanced copy of the raw frame with a mirrored margin of kPad pixels left and right;
// rows above and below the frame are mirrored by pointer. Reused between frames of one thread.
class PaddedFrame {
public:
    void fill(std::span<const std::uint8_t> raw, int width, int height, const Gains& gains);
    Rows rows(int y) const;
    // One row of 32-bit pixels on its way to the picture.
    std::uint32_t* scratchRow() { return scratch_.data(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    const std::uint8_t* row(int y) const;
    std::uint8_t* mutableRow(int y) { return data_.data() + static_cast<std::size_t>(y) * stride_ + kPad; }

    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint32_t> scratch_;
};

// Scales one raw row by the gains of its two colours, a pair of samples (one 16-bit word) at a
// time.
ZERLOK_VECTOR_CLONES void copyScaled(const std::uint8_t* __restrict src, std::uint8_t* __restrict dst, std::size_t n,
                                     std::uint32_t evenGain, std::uint32_t oddGain)
{
    constexpr std::uint32_t half = kGainOne / 2;
    const std::size_t pairs = n / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        std::uint16_t word;
        std::memcpy(&word, src + 2 * i, 2);
        const std::uint32_t even = std::min<std::uint32_t>(255, ((word & 0xFFu) * evenGain + half) >> kGainShift);
        const std::uint32_t odd = std::min<std::uint32_t>(255, ((word >> 8) * oddGain + half) >> kGainShift);
        const auto scaledWord = static_cast<std::uint16_t>(even | odd << 8);
        std::memcpy(dst + 2 * i, &scaledWord, 2);
    }
    if (n % 2)
        dst[n - 1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (src[n - 1] * evenGain + half) >> kGainShift));
}

void copyRow(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, std::uint32_t evenGain, std::uint32_t oddGain)
{
    if (evenGain == kGainOne && oddGain == kGainOne)
        std::memcpy(dst, src, n);
    else
        copyScaled(src, dst, n, evenGain, oddGain);
}

void PaddedFrame::fill(std::span<const std::uint8_t> raw, int width, int height, const Gains& gains)
{
    assert(width >= 4 && height >= 4 && width % 2 == 0 && height % 2 == 0);
    width_ = width;
    height_ = height;
    stride_ = static_cast<std::size_t>(width) + 2 * kPad;
    data_.resize(stride_ * static_cast<std::size_t>(height));
    scratch_.resize(static_cast<std::size_t>(width));
    const auto w = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * w;
        const std::size_t n = start < raw.size() ? std::min(w, raw.size() - start) : 0;
        std::uint8_t* dst = mutableRow(y);
        const bool redRow = (y & 1) == 0;
        if (n > 0)
            copyRow(raw.data() + start, dst, n, redRow ? gains.red : gains.green, redRow ? gains.green : gains.blue);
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

static_assert(std::endian::native == std::endian::little, "pixels are assembled from little-endian words");

// The raw samples around a pair of columns 2i (even) and 2i + 1 (odd) of one row, read as 16-bit
// words so that the loop over pairs loads contiguously and has no branch on the filter colour.
struct PairSamples {
    std::uint16_t evenPrev, oddPrev, even, odd, evenNext, oddNext;
};

ZERLOK_INLINE PairSamples pairAt(const std::uint8_t* row, int i)
{
    std::uint16_t prev, here, next;
    std::memcpy(&prev, row + 2 * i - 2, 2);
    std::memcpy(&here, row + 2 * i, 2);
    std::memcpy(&next, row + 2 * i + 2, 2);
    return {static_cast<std::uint16_t>(prev & 0xFF), static_cast<std::uint16_t>(prev >> 8),
            static_cast<std::uint16_t>(here & 0xFF), static_cast<std::uint16_t>(here >> 8),
            static_cast<std::uint16_t>(next & 0xFF), static_cast<std::uint16_t>(next >> 8)};
}

// Sums around one pixel: c the pixel, h1/v1 its horizontal/vertical neighbours, h2/v2 the
// pixels two away, d the four diagonal ones.
struct Neighbourhood {
    std::int16_t c, h1, v1, h2, v2, d;
};

struct PairNeighbourhoods {
    Neighbourhood even, odd;
};

ZERLOK_INLINE std::int16_t sum(int a, int b)
{
    return static_cast<std::int16_t>(a + b);
}

ZERLOK_INLINE PairNeighbourhoods neighbourhoodsAt(const Rows& s, int i)
{
    const PairSamples u2 = pairAt(s.up2, i), u1 = pairAt(s.up1, i), c = pairAt(s.centre, i);
    const PairSamples d1 = pairAt(s.down1, i), d2 = pairAt(s.down2, i);
    return {{static_cast<std::int16_t>(c.even), sum(c.oddPrev, c.odd), sum(u1.even, d1.even), sum(c.evenPrev, c.evenNext),
             sum(u2.even, d2.even), sum(sum(u1.oddPrev, u1.odd), sum(d1.oddPrev, d1.odd))},
            {static_cast<std::int16_t>(c.odd), sum(c.even, c.evenNext), sum(u1.odd, d1.odd), sum(c.oddPrev, c.oddNext),
             sum(u2.odd, d2.odd), sum(sum(u1.even, u1.evenNext), sum(d1.even, d1.evenNext))}};
}

// The three colours of one pixel: `own` is its row's colour (red in red rows, blue in blue
// rows), `other` the third one.
struct Colours {
    std::int16_t own, green, other;
};

ZERLOK_INLINE std::int16_t toByte(int sixteenths)
{
    return static_cast<std::int16_t>(std::clamp((sixteenths + 8) >> 4, 0, 255));
}

// Gradient-corrected filters, in sixteenths:
//   green at own:       8c + 4(h1 + v1) - 2(h2 + v2)
//   other at own:       12c + 4d - 3(h2 + v2)           (the diagonal neighbours are other)
//   own at green:       10c + 8h1 - 2h2 - 2d + v2       (the horizontal neighbours are own)
//   other at green:     10c + 8v1 - 2v2 - 2d + h2       (the vertical neighbours are other)
struct GradientCorrected {
    static ZERLOK_INLINE Colours atOwn(const Neighbourhood& n)
    {
        return {n.c, toByte(8 * n.c + 4 * (n.h1 + n.v1) - 2 * (n.h2 + n.v2)), toByte(12 * n.c + 4 * n.d - 3 * (n.h2 + n.v2))};
    }
    static ZERLOK_INLINE Colours atGreen(const Neighbourhood& n)
    {
        return {toByte(10 * n.c + 8 * n.h1 - 2 * n.h2 - 2 * n.d + n.v2), n.c,
                toByte(10 * n.c + 8 * n.v1 - 2 * n.v2 - 2 * n.d + n.h2)};
    }
};

// Bilinear: green at own from the four neighbours, other from the four diagonals; at green the
// own colour from left and right, the other from above and below.
struct Bilinear {
    static ZERLOK_INLINE Colours atOwn(const Neighbourhood& n)
    {
        return {n.c, static_cast<std::int16_t>((n.h1 + n.v1 + 2) >> 2), static_cast<std::int16_t>((n.d + 2) >> 2)};
    }
    static ZERLOK_INLINE Colours atGreen(const Neighbourhood& n)
    {
        return {static_cast<std::int16_t>((n.h1 + 1) >> 1), n.c, static_cast<std::int16_t>((n.v1 + 1) >> 1)};
    }
};

// Pixel x of a B, G, R, 0xFF row, as one little-endian 32-bit word.
using PixelRow = std::uint32_t* __restrict;

template <bool RedRow>
ZERLOK_INLINE void putPixel(PixelRow pixels, int x, const Colours& colours)
{
    const std::uint32_t red = static_cast<std::uint16_t>(RedRow ? colours.own : colours.other);
    const std::uint32_t blue = static_cast<std::uint16_t>(RedRow ? colours.other : colours.own);
    const std::uint32_t green = static_cast<std::uint16_t>(colours.green);
    pixels[x] = 0xFF000000u | red << 16 | green << 8 | blue;
}

// One output row, a pair of columns at a time. Red rows have red at even columns and green at
// odd ones; blue rows green at even columns and blue at odd ones.
template <typename Filter, bool RedRow>
ZERLOK_INLINE void filterRow(const Rows& s, int width, PixelRow bgrx)
{
    ZERLOK_NO_OVERLAP
    for (int i = 0; i < width / 2; ++i) {
        const PairNeighbourhoods n = neighbourhoodsAt(s, i);
        putPixel<RedRow>(bgrx, 2 * i, RedRow ? Filter::atOwn(n.even) : Filter::atGreen(n.even));
        putPixel<RedRow>(bgrx, 2 * i + 1, RedRow ? Filter::atGreen(n.odd) : Filter::atOwn(n.odd));
    }
}

// B, G, R, X pixels to B, G, R: four pixels per 16-byte shuffle. Each store writes 4 spare bytes
// that the next one overwrites; the last pixels go one by one so nothing lands past the row.
using Vector16 = std::uint8_t __attribute__((vector_size(16)));

ZERLOK_INLINE void packBgr24(const std::uint8_t* __restrict bgrx, int width, OutRow bgr)
{
    int x = 0;
    for (; x + 8 <= width; x += 4) {
        Vector16 four;
        std::memcpy(&four, bgrx + 4 * x, 16);
        const Vector16 packed = __builtin_shufflevector(four, four, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 15, 15, 15);
        std::memcpy(bgr + 3 * x, &packed, 16);
    }
    for (; x < width; ++x)
        std::memcpy(bgr + 3 * x, bgrx + 4 * x, 3);
}

// Each row is filtered into a scratch row of 32-bit pixels, then copied into a 32-bit picture or
// packed into a 24-bit one. Rows come in pairs: a red row, then a blue row.
template <typename Filter>
ZERLOK_INLINE void frameLoop(PaddedFrame& frame, const OutputImage& out)
{
    std::uint32_t* scratch = frame.scratchRow();
    const int width = frame.width();
    for (int y = 0; y < frame.height(); ++y) {
        if ((y & 1) == 0)
            filterRow<Filter, true>(frame.rows(y), width, scratch);
        else
            filterRow<Filter, false>(frame.rows(y), width, scratch);
        std::uint8_t* target = out.topRow + y * out.stride;
        if (out.layout == PixelLayout::Bgrx32)
            std::memcpy(target, scratch, 4 * static_cast<std::size_t>(width));
        else
            packBgr24(reinterpret_cast<const std::uint8_t*>(scratch), width, target);
    }
}

ZERLOK_VECTOR_CLONES void gradientCorrectedFrame(PaddedFrame& frame, const OutputImage& out)
{
    frameLoop<GradientCorrected>(frame, out);
}

ZERLOK_VECTOR_CLONES void bilinearFrame(PaddedFrame& frame, const OutputImage& out)
{
    frameLoop<Bilinear>(frame, out);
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
