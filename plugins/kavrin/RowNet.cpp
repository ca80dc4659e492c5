/*
 * Turns a fixed-size grey view of a row into class probabilities for a plate's seven places. A
 * view that passes the size check is standardised, run through five convolutions and two dense
 * layers, and its scores are split by place for a softmax; a view of another size skips the
 * network. Both entry points share this path and one set of rearranged weights, and differ only in
 * how the register width is chosen.
 */
#include "RowNet.h"

#include <cmath>
#include <vector>

#include "LineImage.h"
#include "NetLayers.h"
#include "RowWeights.h"

namespace kavrin {
namespace {

using namespace weights;
using namespace net;

// The weight arrays are sized by one set of constants and the views and results by another; if
// they drifted apart, the layers would index the weights wrongly.
static_assert(kRowViewWidth == kRowWidth && kRowViewHeight == kRowHeight && kRowClasses == kClassCount && kRowPlaces == kPlaces);

// Fixes the channel and pixel counts, so that byInput can be handed a plain function of one index.
int learnedAtChannelsLast(int i)
{
    return net::learnedAtChannelsLast<kRowChannels5>(i, kRowFlatPixels);
}

// The weights in the order the layers read them, arranged once.
struct Arranged {
    std::vector<float> conv1 = byTap<1, kRowChannels1>(weights::rowConv1);
    std::vector<float> conv2 = byTap<kRowChannels1, kRowChannels2>(weights::rowConv2);
    std::vector<float> conv3 = byTap<kRowChannels2, kRowChannels3>(weights::rowConv3);
    std::vector<float> conv4 = byTap<kRowChannels3, kRowChannels4>(weights::rowConv4);
    std::vector<float> conv5 = byTap<kRowChannels4, kRowChannels5>(weights::rowConv5);
    std::vector<float> dense1 = byInput(weights::rowDense1, kRowFlat, kRowHidden, learnedAtChannelsLast);
    std::vector<float> dense1Bias = paddedBiases(weights::rowDense1Bias, kRowHidden);
    std::vector<float> dense2 = byInput(weights::rowDense2, kRowHidden, kPlaces * kClassCount, learnedInOrder);
    std::vector<float> dense2Bias = paddedBiases(weights::rowDense2Bias, kPlaces * kClassCount);
};

const Arranged& arranged()
{
    // Built on the first call, which pays for the rearranging; later calls share it read-only.
    static const Arranged weights;
    return weights;
}

// The view brought to mean 0 and deviation 1 (at least 4 grey levels, so that an even view is
// not blown up into noise), as the network learned it.
Planes<1> standardised(const GreyImage& view)
{
    double sum = 0, squares = 0;
    for (const std::uint8_t p : view.pixels) {
        sum += p / 255.0;
        squares += (p / 255.0) * (p / 255.0);
    }
    const double n = static_cast<double>(view.pixels.size());
    const double mean = sum / n;
    // Rounding can leave the variance of an even view just below 0, hence the inner maximum. A
    // view half 100 and half 102 deviates by 1 level, is divided by 4, and gives inputs of -0.25
    // and 0.25.
    const double deviation = std::max(std::sqrt(std::max(squares / n - mean * mean, 0.0)), 4.0 / 255);
    Planes<1> input(view.width, view.height);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            *input.at(y, x) = static_cast<float>((view.at(x, y) / 255.0 - mean) / deviation);
    return input;
}

// The network's logits, its layers' registers `V` wide.
template <typename V>
std::vector<float> logitsOf(const GreyImage& view)
{
    const Arranged& w = arranged();
    // Height x width goes from 32 x 128 to 16 x 64, 8 x 32, 8 x 32 (no maximum), 4 x 16 and 2 x 8,
    // so 96 channels flatten to 1536 values.
    const auto a = convolved<V, 1, kRowChannels1, true>(standardised(view), w.conv1.data(), rowConv1Bias);
    const auto b = convolved<V, kRowChannels1, kRowChannels2, true>(a, w.conv2.data(), rowConv2Bias);
    const auto c = convolved<V, kRowChannels2, kRowChannels3, false>(b, w.conv3.data(), rowConv3Bias);
    const auto d = convolved<V, kRowChannels3, kRowChannels4, true>(c, w.conv4.data(), rowConv4Bias);
    const auto e = convolved<V, kRowChannels4, kRowChannels5, true>(d, w.conv5.data(), rowConv5Bias);
    std::vector<float> hidden = dense<V>(flattened(e), w.dense1, w.dense1Bias, true);
    hidden.resize(kRowHidden);
    return dense<V>(hidden, w.dense2, w.dense2Bias, false);
}

// (The layers built for AVX2 pass eight-wide values among themselves, all inlined.)
#pragma GCC diagnostic ignored "-Wpsabi"
std::vector<float> logits(const GreyImage& view)
{
    return widestLogits(view, [](const auto& input, auto lanes) { return logitsOf<typename decltype(lanes)::type>(input); });
}

PlaceProbabilities probabilitiesOf(const std::vector<float>& z)
{
    PlaceProbabilities p{};
    for (int k = 0; k < kPlaces; ++k)
        softmax(z.data() + k * kClassCount, kClassCount, p[static_cast<std::size_t>(k)].data());
    return p;
}

// "No character" at every place: what a view of the wrong size shows.
PlaceProbabilities noPlate()
{
    PlaceProbabilities p{};
    for (auto& place : p)
        place[kNoCharacter] = 1;
    return p;
}

// Must hold before logitsOf runs, since the first dense layer's input count is fixed.
bool fits(const GreyImage& view)
{
    return view.width == kRowWidth && view.height == kRowHeight;
}

} // namespace

PlaceProbabilities placeProbabilities(const GreyImage& rowView)
{
    return fits(rowView) ? probabilitiesOf(logits(rowView)) : noPlate();
}

PlaceProbabilities placeProbabilitiesFourWide(const GreyImage& rowView)
{
    return fits(rowView) ? probabilitiesOf(logitsOf<Lanes4>(rowView)) : noPlate();
}

} // namespace kavrin
