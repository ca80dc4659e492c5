/*
 * Computes the red and blue gains that bring both channels to the green mean. Each row is summed
 * in byte pairs, even and odd columns apart, and added to the totals of the two filter colours it
 * holds. After the last row the totals become means and then fixed-point gains.
 */
#include "imaging/WhiteBalance.h"

#include <algorithm>
#include <cstring>

#include "imaging/BayerLayout.h"
#include "imaging/VectorClones.h"

namespace zerlok::bayer {

namespace {

struct ChannelSums {
    std::uint64_t sum[3] = {};   // by FilterColour
    std::uint64_t count[3] = {};
};

// Sums of one row only: 32 bits hold about 16 million samples of 255 per column parity, and the
// running totals are 64-bit.
struct PairSums {
    std::uint32_t even = 0;
    std::uint32_t odd = 0;
};

// Sums the even and the odd samples of a row, one 16-bit word (a pair) at a time.
ZERLOK_VECTOR_CLONES PairSums sumPairs(const std::uint8_t* row, std::size_t pairs)
{
    std::uint32_t even = 0;
    std::uint32_t odd = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        std::uint16_t word;
        // memcpy reads the pair at any alignment. On a little-endian machine bytes 10 and 20 give
        // 0x140A, so the low byte is the even column.
        std::memcpy(&word, row + 2 * i, 2);
        even += word & 0xFFu;
        odd += word >> 8u;
    }
    return {even, odd};
}

// Adds one row: even columns hold the row's first colour, odd columns its second.
void addRow(const std::uint8_t* row, std::size_t length, FilterColour even, FilterColour odd, ChannelSums& sums)
{
    const std::size_t pairs = length / 2;
    const PairSums pairSums = sumPairs(row, pairs);
    std::uint32_t evenSum = pairSums.even;
    const std::uint32_t oddSum = pairSums.odd;
    // An odd length leaves one last sample in an even column: length 5 has 2 pairs but 3 even
    // samples.
    if (length % 2)
        evenSum += row[length - 1];
    sums.sum[int(even)] += evenSum;
    sums.count[int(even)] += (length + 1) / 2;
    sums.sum[int(odd)] += oddSum;
    sums.count[int(odd)] += pairs;
}

std::uint32_t gainTowards(std::uint64_t sum, std::uint64_t count, double greenMean)
{
    // Also covers a channel with no samples, so the division below never has a zero divisor.
    if (sum == 0 || greenMean <= 0)
        return kGainOne;
    // The green mean divided by the channel's mean: 100 against 80 gives 1.25, stored as 320.
    const double gain = greenMean * static_cast<double>(count) / static_cast<double>(sum);
    // The upper limit is applied before the cast, because converting a double too large for the
    // integer type is undefined; the clamp then enforces the lower limit.
    const auto fixed = static_cast<std::uint32_t>(std::min(gain * kGainOne + 0.5, double(kMaxGain)));
    return std::clamp(fixed, kMinGain, kMaxGain);
}

} // namespace

Gains grayWorldGains(std::span<const std::uint8_t> raw, int width)
{
    ChannelSums sums;
    const auto w = static_cast<std::size_t>(width);
    for (std::size_t start = 0, y = 0; start < raw.size(); start += w, ++y) {
        const std::size_t length = std::min(w, raw.size() - start);
        // The row's parity is enough to choose its two colours, as the filter pattern repeats
        // every two rows.
        addRow(raw.data() + start, length, filterAt(0, int(y & 1)), filterAt(1, int(y & 1)), sums);
    }
    const auto green = int(FilterColour::Green);
    const double greenMean =
        sums.count[green] ? static_cast<double>(sums.sum[green]) / static_cast<double>(sums.count[green]) : 0.0;
    Gains gains;
    gains.red = gainTowards(sums.sum[int(FilterColour::Red)], sums.count[int(FilterColour::Red)], greenMean);
    gains.blue = gainTowards(sums.sum[int(FilterColour::Blue)], sums.count[int(FilterColour::Blue)], greenMean);
    return gains;
}

} // namespace zerlok::bayer
