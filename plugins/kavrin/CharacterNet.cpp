/*
 * Turns one character cell into a probability for each class: the pixels pass through three
 * convolutions and two dense layers, and a softmax turns the resulting logits into probabilities.
 * The weights are rearranged once and then shared, read-only, by every call. Both probability
 * functions run the same template and differ only in how the register width is chosen.
 */
#include "CharacterNet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CharacterWeights.h"
#include "NetLayers.h"

namespace kavrin {
namespace {

using namespace weights;
using namespace net;

// The first dense layer reads the activations channels last; it was learned over [channel][y][x].
int learnedAtChannelsLast(int i)
{
    return net::learnedAtChannelsLast<kChannels3>(i, (kCellSide / 8) * (kCellSide / 8));
}

// The weights in the order the layers read them, arranged once.
struct Arranged {
    // The `weights::` prefix is needed, since each member hides the learned array of the same
    // name.
    std::vector<float> conv1 = byTap<1, kChannels1>(weights::conv1);
    std::vector<float> conv2 = byTap<kChannels1, kChannels2>(weights::conv2);
    std::vector<float> conv3 = byTap<kChannels2, kChannels3>(weights::conv3);
    std::vector<float> dense1 = byInput(weights::dense1, kFlat, kHidden, learnedAtChannelsLast);
    std::vector<float> dense1Bias = paddedBiases(weights::dense1Bias, kHidden);
    std::vector<float> dense2 = byInput(weights::dense2, kHidden, kClassCount, learnedInOrder);
    std::vector<float> dense2Bias = paddedBiases(weights::dense2Bias, kClassCount);
};

const Arranged& arranged()
{
    // Built on the first call; C++ makes later and concurrent callers wait for that one
    // construction.
    static const Arranged weights;
    return weights;
}

// The network's logits, its layers' registers `V` wide.
template <typename V>
std::vector<float> logitsOf(const GlyphCell& cell)
{
    // The fill below uses one side as both row length and row count, and the first dense layer
    // expects an eighth of it each way.
    static_assert(kCellWidth == kCellSide && kCellHeight == kCellSide && kCellSide % 8 == 0);
    const Arranged& w = arranged();
    Planes<1> input(kCellSide, kCellSide);
    for (int y = 0; y < kCellSide; ++y)
        std::transform(cell.begin() + y * kCellSide, cell.begin() + (y + 1) * kCellSide, input.at(y, 0),
                       [](std::uint8_t v) { return v / 255.0f; });
    const auto a = convolved<V, 1, kChannels1, true>(input, w.conv1.data(), conv1Bias);
    const auto b = convolved<V, kChannels1, kChannels2, true>(a, w.conv2.data(), conv2Bias);
    const auto c = convolved<V, kChannels2, kChannels3, true>(b, w.conv3.data(), conv3Bias);
    std::vector<float> hidden = dense<V>(flattened(c), w.dense1, w.dense1Bias, true);
    // Drops whatever padding the dense layer leaves past the real outputs, so the next layer gets
    // exactly kHidden values.
    hidden.resize(kHidden);
    std::vector<float> logits = dense<V>(hidden, w.dense2, w.dense2Bias, false);
    logits.resize(kClassCount);
    return logits;
}

// (The layers built for AVX2 pass eight-wide values among themselves, all inlined.)
#pragma GCC diagnostic ignored "-Wpsabi"
std::vector<float> logits(const GlyphCell& cell)
{
    // `lanes` carries no data here; only its type matters, choosing V.
    return widestLogits(cell, [](const auto& input, auto lanes) { return logitsOf<typename decltype(lanes)::type>(input); });
}

// The softmax of the logits.
std::array<float, kClassCount> probabilitiesOf(const std::vector<float>& z)
{
    std::array<float, kClassCount> p{};
    softmax(z.data(), kClassCount, p.data());
    return p;
}

} // namespace

char classCharacter(int cls)
{
    // 0 gives 'A', 25 'Z', 26 '0' and 35 '9'; from 36 on it is '?'.
    return cls < 26 ? static_cast<char>('A' + cls) : cls < 36 ? static_cast<char>('0' + cls - 26) : '?';
}

int characterClass(char c)
{
    // Expects A-Z or 0-9: '7' gives 7 + 26 = 33. Other characters are not checked for, so '?'
    // gives 41.
    return c >= 'A' && c <= 'Z' ? c - 'A' : c - '0' + 26;
}

std::array<float, kClassCount> classProbabilities(const GlyphCell& cell)
{
    return probabilitiesOf(logits(cell));
}

std::array<float, kClassCount> classProbabilitiesFourWide(const GlyphCell& cell)
{
    return probabilitiesOf(logitsOf<Lanes4>(cell));
}

} // namespace kavrin
