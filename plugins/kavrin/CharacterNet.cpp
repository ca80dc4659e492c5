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
// a test per tap, and its innermost loop runs over the output channels.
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

// Channels side by side in a register: four (SSE2) or eight (AVX2). The layers keep a block of
// output channels' sums in such registers while they run over their inputs, and each sum takes its
// products in the same order as a plain loop over the inputs would, so that both widths give the
// same figures to the bit (without FMA each product is rounded before it is added).
// (GCC notes that passing eight-wide values changes the ABI; these functions are all inlined.)
#pragma GCC diagnostic ignored "-Wpsabi"
typedef float Lanes4 __attribute__((vector_size(16)));
typedef float Lanes8 __attribute__((vector_size(32)));
constexpr int kBlock = 4; // registers of sums per pixel

template <typename V>
constexpr int kWidth = sizeof(V) / sizeof(float);

// A register's worth of floats anywhere in a row of floats (aligned as a float only).
template <typename V>
struct Anywhere {
    typedef float Lanes __attribute__((vector_size(sizeof(V)), aligned(alignof(float))));
};

template <typename V>
V loaded(const float* from)
{
    return *reinterpret_cast<const typename Anywhere<V>::Lanes*>(from);
}

template <typename V>
void stored(float* to, V v)
{
    *reinterpret_cast<typename Anywhere<V>::Lanes*>(to) = v;
}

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

// The outputs `first` on (Blocks registers' worth) of a 3 x 3 convolution at the two neighbouring
// pixels (x, y) and (x + 1, y), before their ReLU: tap by tap, each tap's input channels in turn.
// Two pixels share each kernel load, and their sums are independent chains of additions.
template <typename V, int In, int Out, int Blocks>
void convolvedPair(const Planes<In>& in, const float* byTapKernels, const float* biases, int y, int x, int first,
                   float* left, float* right)
{
    constexpr int w = kWidth<V>;
    V a[Blocks], b[Blocks];
    for (int k = 0; k < Blocks; ++k)
        a[k] = b[k] = loaded<V>(biases + first + k * w);
    for (int t = 0; t < 9; ++t) {
        const float* srcA = in.at(y + t / 3 - 1, x + t % 3 - 1);
        const float* srcB = srcA + In;
        const float* kernel = byTapKernels + t * In * Out + first;
        for (int c = 0; c < In; ++c, kernel += Out)
            for (int k = 0; k < Blocks; ++k) {
                const V weight = loaded<V>(kernel + k * w);
                a[k] += srcA[c] * weight;
                b[k] += srcB[c] * weight;
            }
    }
    for (int k = 0; k < Blocks; ++k) {
        stored(left + first + k * w, a[k]);
        stored(right + first + k * w, b[k]);
    }
}

// A 3 x 3 convolution with zero padding, then ReLU and a 2 x 2 maximum.
template <typename V, int In, int Out>
Planes<Out> convolvedAndPooled(const Planes<In>& in, const float* byTapKernels, const float* biases)
{
    constexpr int step = kBlock * kWidth<V>;
    static_assert(Out % kWidth<V> == 0);
    Planes<Out> out(in.side / 2);
    float left[Out], right[Out];
    for (int y = 0; y < in.side; ++y)
        for (int x = 0; x < in.side; x += 2) {
            int first = 0;
            if constexpr (Out >= step)
                for (; first + step <= Out; first += step)
                    convolvedPair<V, In, Out, kBlock>(in, byTapKernels, biases, y, x, first, left, right);
            if constexpr (Out % step != 0)
                convolvedPair<V, In, Out, Out % step / kWidth<V>>(in, byTapKernels, biases, y, x, first, left, right);
            float* dst = out.at(y / 2, x / 2);
            for (int o = 0; o < Out; ++o)
                dst[o] = std::max(dst[o], std::max(left[o], right[o])); // starts at 0: the ReLU
        }
    return out;
}

// Outputs padded to whole registers of eight.
constexpr int padded(int outputs)
{
    return (outputs + 7) / 8 * 8;
}

// A dense layer's matrix as learned ([out][in]) turned to [in][padded out], its i-th row holding
// the weights of the input it was learned at `learnedAt(i)`, the padding zero.
template <typename LearnedAt>
std::vector<float> byInput(const float* matrix, int inputs, int outputs, LearnedAt learnedAt)
{
    const int stride = padded(outputs);
    std::vector<float> arranged(static_cast<std::size_t>(inputs * stride), 0.0f);
    for (int o = 0; o < outputs; ++o)
        for (int i = 0; i < inputs; ++i)
            arranged[static_cast<std::size_t>(i * stride + o)] = matrix[o * inputs + learnedAt(i)];
    return arranged;
}

std::vector<float> paddedBiases(const float* biases, int outputs)
{
    std::vector<float> all(static_cast<std::size_t>(padded(outputs)), 0.0f);
    std::copy(biases, biases + outputs, all.begin());
    return all;
}

// The first dense layer reads the activations channels last; it was learned over [channel][y][x].
int learnedAtChannelsLast(int i)
{
    constexpr int pixels = (kCellSide / 8) * (kCellSide / 8);
    return i % kChannels3 * pixels + i / kChannels3;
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

// The outputs `first` on (Blocks registers' worth) of a dense layer: each input in turn times its
// row of the [in][out] matrix.
template <typename V, int Blocks>
void denseBlock(const std::vector<float>& in, const float* byInputMatrix, const float* biases, std::size_t stride, int first,
                float* out)
{
    constexpr int w = kWidth<V>;
    V sum[Blocks];
    for (int k = 0; k < Blocks; ++k)
        sum[k] = loaded<V>(biases + first + k * w);
    const float* row = byInputMatrix + first;
    for (std::size_t i = 0; i < in.size(); ++i, row += stride)
        for (int k = 0; k < Blocks; ++k)
            sum[k] += in[i] * loaded<V>(row + k * w);
    for (int k = 0; k < Blocks; ++k)
        stored(out + first + k * w, sum[k]);
}

// A dense layer over `in`, its outputs as many as its padded biases, with ReLU if asked.
template <typename V>
std::vector<float> dense(const std::vector<float>& in, const std::vector<float>& byInputMatrix, const std::vector<float>& biases,
                         bool relu)
{
    constexpr int w = kWidth<V>;
    const std::size_t stride = biases.size();
    std::vector<float> out(stride);
    int first = 0;
    for (; first + kBlock * w <= static_cast<int>(stride); first += kBlock * w)
        denseBlock<V, kBlock>(in, byInputMatrix.data(), biases.data(), stride, first, out.data());
    for (; first < static_cast<int>(stride); first += w)
        denseBlock<V, 1>(in, byInputMatrix.data(), biases.data(), stride, first, out.data());
    if (relu)
        for (float& v : out)
            v = std::max(v, 0.0f);
    return out;
}

// The weights in the order the loops above read them, arranged once.
struct Arranged {
    std::vector<float> conv1 = byTap<1, kChannels1>(weights::conv1);
    std::vector<float> conv2 = byTap<kChannels1, kChannels2>(weights::conv2);
    std::vector<float> conv3 = byTap<kChannels2, kChannels3>(weights::conv3);
    std::vector<float> dense1 = byInput(weights::dense1, kFlat, kHidden, learnedAtChannelsLast);
    std::vector<float> dense1Bias = paddedBiases(weights::dense1Bias, kHidden);
    std::vector<float> dense2 = byInput(weights::dense2, kHidden, kClassCount, [](int i) { return i; });
    std::vector<float> dense2Bias = paddedBiases(weights::dense2Bias, kClassCount);
};

const Arranged& arranged()
{
    static const Arranged weights;
    return weights;
}

// The network's logits, its layers' registers `V` wide.
template <typename V>
std::vector<float> logitsOf(const GlyphCell& cell)
{
    static_assert(kCellWidth == kCellSide && kCellHeight == kCellSide && kCellSide % 8 == 0);
    const Arranged& w = arranged();
    Planes<1> input(kCellSide);
    for (int y = 0; y < kCellSide; ++y)
        std::transform(cell.begin() + y * kCellSide, cell.begin() + (y + 1) * kCellSide, input.at(y, 0),
                       [](std::uint8_t v) { return v / 255.0f; });
    const auto a = convolvedAndPooled<V, 1, kChannels1>(input, w.conv1.data(), conv1Bias);
    const auto b = convolvedAndPooled<V, kChannels1, kChannels2>(a, w.conv2.data(), conv2Bias);
    const auto c = convolvedAndPooled<V, kChannels2, kChannels3>(b, w.conv3.data(), conv3Bias);
    std::vector<float> hidden = dense<V>(flattened(c), w.dense1, w.dense1Bias, true);
    hidden.resize(kHidden);
    std::vector<float> logits = dense<V>(hidden, w.dense2, w.dense2Bias, false);
    logits.resize(kClassCount);
    return logits;
}

// Eight channels at a time where the processor has AVX2 (asked once); everything the layers call
// is built into this function for it.
#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2"), gnu::flatten]] std::vector<float> logitsWithAvx2(const GlyphCell& cell)
{
    return logitsOf<Lanes8>(cell);
}

std::vector<float> logits(const GlyphCell& cell)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? logitsWithAvx2(cell) : logitsOf<Lanes4>(cell);
}
#else
std::vector<float> logits(const GlyphCell& cell)
{
    return logitsOf<Lanes4>(cell);
}
#endif

// The softmax of the logits.
std::array<float, kClassCount> probabilitiesOf(const std::vector<float>& z)
{
    const float top = *std::max_element(z.begin(), z.end());
    std::array<float, kClassCount> p{};
    float sum = 0;
    for (int i = 0; i < kClassCount; ++i)
        sum += p[static_cast<std::size_t>(i)] = std::exp(z[static_cast<std::size_t>(i)] - top);
    for (float& v : p)
        v /= sum;
    return p;
}

} // namespace

char classCharacter(int cls)
{
    return cls < 26 ? static_cast<char>('A' + cls) : cls < 36 ? static_cast<char>('0' + cls - 26) : '?';
}

int characterClass(char c)
{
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
