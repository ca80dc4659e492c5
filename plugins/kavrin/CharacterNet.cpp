#include "CharacterNet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CharacterWeights.h"

namespace kavrin {
namespace {

// Channels x side x side activations.
struct Planes {
    int channels = 0;
    int side = 0;
    std::vector<float> values;

    float at(int c, int y, int x) const
    {
        return x < 0 || y < 0 || x >= side || y >= side ? 0.0f : values[static_cast<std::size_t>((c * side + y) * side + x)];
    }
};

// A 3 x 3 convolution with zero padding, then ReLU.
Planes convolved(const Planes& in, const float* kernels, const float* biases, int outChannels)
{
    Planes out{outChannels, in.side, std::vector<float>(static_cast<std::size_t>(outChannels * in.side * in.side))};
    for (int o = 0; o < outChannels; ++o)
        for (int y = 0; y < in.side; ++y)
            for (int x = 0; x < in.side; ++x) {
                float sum = biases[o];
                for (int c = 0; c < in.channels; ++c) {
                    const float* k = kernels + (o * in.channels + c) * 9;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            sum += k[(dy + 1) * 3 + dx + 1] * in.at(c, y + dy, x + dx);
                }
                out.values[static_cast<std::size_t>((o * in.side + y) * in.side + x)] = std::max(sum, 0.0f);
            }
    return out;
}

Planes pooled(const Planes& in)
{
    const int side = in.side / 2;
    Planes out{in.channels, side, std::vector<float>(static_cast<std::size_t>(in.channels * side * side))};
    for (int c = 0; c < in.channels; ++c)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                out.values[static_cast<std::size_t>((c * side + y) * side + x)] =
                    std::max({in.at(c, 2 * y, 2 * x), in.at(c, 2 * y, 2 * x + 1), in.at(c, 2 * y + 1, 2 * x),
                              in.at(c, 2 * y + 1, 2 * x + 1)});
    return out;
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

} // namespace

char classCharacter(int cls)
{
    return cls < 26 ? static_cast<char>('A' + cls) : cls < 36 ? static_cast<char>('0' + cls - 26) : '?';
}

std::array<float, kClassCount> classProbabilities(const GlyphCell& cell)
{
    static_assert(kCellWidth == 24 && kCellHeight == 24);
    Planes input{1, kCellWidth, std::vector<float>(cell.size())};
    std::transform(cell.begin(), cell.end(), input.values.begin(), [](std::uint8_t v) { return v / 255.0f; });
    const Planes a = pooled(convolved(input, weights::conv1, weights::conv1Bias, 8));
    const Planes b = pooled(convolved(a, weights::conv2, weights::conv2Bias, 16));
    const Planes c = pooled(convolved(b, weights::conv3, weights::conv3Bias, 32));
    const std::vector<float> hidden = dense(c.values, weights::dense1, weights::dense1Bias, 64, true);
    const std::vector<float> logits = dense(hidden, weights::dense2, weights::dense2Bias, kClassCount, false);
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
