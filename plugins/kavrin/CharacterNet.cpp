#include "CharacterNet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CharacterWeights.h"

namespace kavrin {
namespace {

using namespace weights;

// Activations stored channels last (pixel by pixel, each pixel's channels together), with a
// border of one zero pixel on every side, so that a 3 x 3 convolution reads its neighbours without
// a test per tap, and its innermost loop runs over the output channels, where it vectorises.
template <int Channels>
struct Planes {
    int side = 0;
    std::vector<float> values;

    explicit Planes(int s) : side(s), values(static_cast<std::size_t>((s + 2) * (s + 2) * Channels), 0.0f) {}
    float* at(int y, int x) { return values.data() + static_cast<std::size_t>(((y + 1) * (side + 2) + x + 1) * Channels); }
    const float* at(int y, int x) const
    {
        return values.data() + static_cast<std::size_t>(((y + 1) * (side + 2) + x + 1) * Channels);
    }
};

// A convolution's kernels rearranged as [tap][in][out] for the channels-last loops.
template <int In, int Out>
std::vector<float> byTap(const float* kernels)
{
    std::vector<float> arranged(static_cast<std::size_t>(9 * In * Out));
    for (int o = 0; o < Out; ++o)
        for (int c = 0; c < In; ++c)
            for (int t = 0; t < 9; ++t)
                arranged[static_cast<std::size_t>((t * In + c) * Out + o)] = kernels[(o * In + c) * 9 + t];
    return arranged;
}

// One output pixel of a 3 x 3 convolution, before its ReLU.
template <int In, int Out>
void convolvedPixel(const Planes<In>& in, const float* byTapKernels, const float* biases, int y, int x, float* sum)
{
    std::copy(biases, biases + Out, sum);
    for (int t = 0; t < 9; ++t) {
        const float* src = in.at(y + t / 3 - 1, x + t % 3 - 1);
        const float* k = byTapKernels + t * In * Out;
        for (int c = 0; c < In; ++c, k += Out)
            for (int o = 0; o < Out; ++o)
                sum[o] += src[c] * k[o];
    }
}

// A 3 x 3 convolution with zero padding, then ReLU and a 2 x 2 maximum.
template <int In, int Out>
Planes<Out> convolvedAndPooled(const Planes<In>& in, const float* byTapKernels, const float* biases)
{
    Planes<Out> out(in.side / 2);
    float sum[Out];
    for (int y = 0; y < in.side; ++y)
        for (int x = 0; x < in.side; ++x) {
            convolvedPixel<In, Out>(in, byTapKernels, biases, y, x, sum);
            float* dst = out.at(y / 2, x / 2);
            for (int o = 0; o < Out; ++o)
                dst[o] = std::max(dst[o], sum[o]); // starts at 0: the ReLU
        }
    return out;
}

// The first dense layer's matrix with its inputs reordered from [channel][y][x], as it was
// learned, to the channels-last order of the activations.
std::vector<float> denseByPixel()
{
    constexpr int side = kCellSide / 8;
    std::vector<float> arranged(static_cast<std::size_t>(kHidden * kFlat));
    for (int o = 0; o < kHidden; ++o)
        for (int c = 0; c < kChannels3; ++c)
            for (int p = 0; p < side * side; ++p)
                arranged[static_cast<std::size_t>(o * kFlat + p * kChannels3 + c)] = dense1[o * kFlat + c * side * side + p];
    return arranged;
}

// The activations without their borders, in the order the dense layer reads them.
template <int Channels>
std::vector<float> flattened(const Planes<Channels>& planes)
{
    std::vector<float> flat;
    flat.reserve(static_cast<std::size_t>(Channels * planes.side * planes.side));
    for (int y = 0; y < planes.side; ++y)
        flat.insert(flat.end(), planes.at(y, 0), planes.at(y, 0) + planes.side * Channels);
    return flat;
}

std::vector<float> dense(const std::vector<float>& in, const float* matrix, const float* biases, int outputs, bool relu)
{
    std::vector<float> out(static_cast<std::size_t>(outputs));
    for (int o = 0; o < outputs; ++o) {
        float sum = biases[o];
        const float* row = matrix + static_cast<std::size_t>(o) * in.size();
        for (std::size_t i = 0; i < in.size(); ++i)
            sum += row[i] * in[i];
        out[static_cast<std::size_t>(o)] = relu ? std::max(sum, 0.0f) : sum;
    }
    return out;
}

// The weights in the order the loops above read them, arranged once.
struct Arranged {
    std::vector<float> conv1 = byTap<1, kChannels1>(weights::conv1);
    std::vector<float> conv2 = byTap<kChannels1, kChannels2>(weights::conv2);
    std::vector<float> conv3 = byTap<kChannels2, kChannels3>(weights::conv3);
    std::vector<float> dense1 = denseByPixel();
};

const Arranged& arranged()
{
    static const Arranged weights;
    return weights;
}

} // namespace

char classCharacter(int cls)
{
    return cls < 26 ? static_cast<char>('A' + cls) : cls < 36 ? static_cast<char>('0' + cls - 26) : '?';
}

std::array<float, kClassCount> classProbabilities(const GlyphCell& cell)
{
    static_assert(kCellWidth == kCellSide && kCellHeight == kCellSide);
    const Arranged& w = arranged();
    Planes<1> input(kCellSide);
    for (int y = 0; y < kCellSide; ++y)
        std::transform(cell.begin() + y * kCellSide, cell.begin() + (y + 1) * kCellSide, input.at(y, 0),
                       [](std::uint8_t v) { return v / 255.0f; });
    const auto a = convolvedAndPooled<1, kChannels1>(input, w.conv1.data(), conv1Bias);
    const auto b = convolvedAndPooled<kChannels1, kChannels2>(a, w.conv2.data(), conv2Bias);
    const auto c = convolvedAndPooled<kChannels2, kChannels3>(b, w.conv3.data(), conv3Bias);
    const std::vector<float> hidden = dense(flattened(c), w.dense1.data(), dense1Bias, kHidden, true);
    const std::vector<float> logits = dense(hidden, dense2, dense2Bias, kClassCount, false);
    const float top = *std::max_element(logits.begin(), logits.end());
    std::array<float, kClassCount> p{};
    float sum = 0;
    for (int i = 0; i < kClassCount; ++i)
        sum += p[static_cast<std::size_t>(i)] = std::exp(logits[static_cast<std::size_t>(i)] - top);
    for (float& v : p)
        v /= sum;
    return p;
}

} // namespace kavrin
