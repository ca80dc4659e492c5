#include "CharacterNet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CharacterWeights.h"

namespace kavrin {
namespace {

using namespace weights;

// Channels of side x side activations, each stored with a border of one zero on every side, so
// that a 3 x 3 convolution reads its neighbours without a test per tap.
struct Planes {
    int channels = 0;
    int side = 0;
    std::vector<float> values;

    Planes(int c, int s) : channels(c), side(s), values(static_cast<std::size_t>(c * (s + 2) * (s + 2)), 0.0f) {}
    int stride() const { return side + 2; }
    float* row(int c, int y) { return values.data() + static_cast<std::size_t>((c * stride() + y + 1) * stride() + 1); }
    const float* row(int c, int y) const
    {
        return values.data() + static_cast<std::size_t>((c * stride() + y + 1) * stride() + 1);
    }
};

// A 3 x 3 convolution with zero padding, then ReLU and a 2 x 2 maximum. The inner loops run
// along a row, where the compiler vectorises them.
Planes convolvedAndPooled(const Planes& in, const float* kernels, const float* biases, int outChannels)
{
    const int side = in.side;
    std::vector<float> sums(static_cast<std::size_t>(side * side));
    Planes out(outChannels, side / 2);
    for (int o = 0; o < outChannels; ++o) {
        std::fill(sums.begin(), sums.end(), biases[o]);
        for (int c = 0; c < in.channels; ++c) {
            const float* k = kernels + (o * in.channels + c) * 9;
            for (int y = 0; y < side; ++y) {
                float* sum = sums.data() + y * side;
                for (int dy = -1; dy <= 1; ++dy) {
                    const float* src = in.row(c, y + dy);
                    const float k0 = k[(dy + 1) * 3], k1 = k[(dy + 1) * 3 + 1], k2 = k[(dy + 1) * 3 + 2];
                    for (int x = 0; x < side; ++x)
                        sum[x] += k0 * src[x - 1] + k1 * src[x] + k2 * src[x + 1];
                }
            }
        }
        for (int y = 0; y < out.side; ++y) {
            const float* a = sums.data() + 2 * y * side;
            const float* b = a + side;
            float* dst = out.row(o, y);
            for (int x = 0; x < out.side; ++x)
                dst[x] = std::max({a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1], 0.0f});
        }
    }
    return out;
}

// The activations without their borders, channel by channel, as the dense layer reads them.
std::vector<float> flattened(const Planes& planes)
{
    std::vector<float> flat;
    flat.reserve(static_cast<std::size_t>(planes.channels * planes.side * planes.side));
    for (int c = 0; c < planes.channels; ++c)
        for (int y = 0; y < planes.side; ++y)
            flat.insert(flat.end(), planes.row(c, y), planes.row(c, y) + planes.side);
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

} // namespace

char classCharacter(int cls)
{
    return cls < 26 ? static_cast<char>('A' + cls) : cls < 36 ? static_cast<char>('0' + cls - 26) : '?';
}

std::array<float, kClassCount> classProbabilities(const GlyphCell& cell)
{
    static_assert(kCellWidth == kCellSide && kCellHeight == kCellSide);
    Planes input(1, kCellSide);
    for (int y = 0; y < kCellSide; ++y)
        std::transform(cell.begin() + y * kCellSide, cell.begin() + (y + 1) * kCellSide, input.row(0, y),
                       [](std::uint8_t v) { return v / 255.0f; });
    const Planes a = convolvedAndPooled(input, conv1, conv1Bias, kChannels1);
    const Planes b = convolvedAndPooled(a, conv2, conv2Bias, kChannels2);
    const Planes c = convolvedAndPooled(b, conv3, conv3Bias, kChannels3);
    const std::vector<float> hidden = dense(flattened(c), dense1, dense1Bias, kHidden, true);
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
