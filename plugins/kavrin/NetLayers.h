#pragma once

// The layers the reader's networks are built of (CharacterNet.cpp, RowNet.cpp): 3 x 3 convolutions
// with ReLU, each with or without a 2 x 2 maximum after it, and dense layers, over activations
// stored channels last (pixel by pixel, each pixel's channels together), so that the innermost
// loops run over the output channels. Written for any register width: a network's top function is
// built once for AVX2 (eight floats) and once for SSE2 (four), and both give the same figures to
// the bit.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace kavrin::net {

// Activations with a border of one zero pixel on every side, so that a 3 x 3 convolution reads
// its neighbours without a test per tap.
template <int Channels>
struct Planes {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Planes(int w, int h) : width(w), height(h), values(static_cast<std::size_t>((w + 2) * (h + 2) * Channels), 0.0f) {}
    float* at(int y, int x) { return values.data() + static_cast<std::size_t>(((y + 1) * (width + 2) + x + 1) * Channels); }
    const float* at(int y, int x) const
    {
        return values.data() + static_cast<std::size_t>(((y + 1) * (width + 2) + x + 1) * Channels);
    }
};

// Channels side by side in a register: four (SSE2) or eight (AVX2). The layers keep a block of
// output channels' sums in such registers while they run over their inputs, and each sum takes its
// products in the same order as a plain loop over the inputs would, so that both widths give the
// same figures to the bit (without FMA each product is rounded before it is added).
// (GCC notes that passing eight-wide values changes the ABI; these functions are all inlined.)
#pragma GCC diagnostic push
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

// A 3 x 3 convolution with zero padding, then ReLU and (`Pooled`) a 2 x 2 maximum. The input's
// width is even.
template <typename V, int In, int Out, bool Pooled>
Planes<Out> convolved(const Planes<In>& in, const float* byTapKernels, const float* biases)
{
    constexpr int step = kBlock * kWidth<V>;
    static_assert(Out % kWidth<V> == 0);
    Planes<Out> out(Pooled ? in.width / 2 : in.width, Pooled ? in.height / 2 : in.height);
    float left[Out], right[Out];
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; x += 2) {
            int first = 0;
            if constexpr (Out >= step)
                for (; first + step <= Out; first += step)
                    convolvedPair<V, In, Out, kBlock>(in, byTapKernels, biases, y, x, first, left, right);
            if constexpr (Out % step != 0)
                convolvedPair<V, In, Out, Out % step / kWidth<V>>(in, byTapKernels, biases, y, x, first, left, right);
            if constexpr (Pooled) {
                float* dst = out.at(y / 2, x / 2);
                for (int o = 0; o < Out; ++o)
                    dst[o] = std::max(dst[o], std::max(left[o], right[o])); // starts at 0: the ReLU
            } else {
                float* dstLeft = out.at(y, x);
                float* dstRight = out.at(y, x + 1);
                for (int o = 0; o < Out; ++o) {
                    dstLeft[o] = std::max(left[o], 0.0f);
                    dstRight[o] = std::max(right[o], 0.0f);
                }
            }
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

inline int learnedInOrder(int i)
{
    return i;
}

// Where a first dense layer that reads `Channels` channels last over `pixels` pixels was learned
// to read its i-th input: over [channel][y][x].
template <int Channels>
int learnedAtChannelsLast(int i, int pixels)
{
    return i % Channels * pixels + i / Channels;
}

inline std::vector<float> paddedBiases(const float* biases, int outputs)
{
    std::vector<float> all(static_cast<std::size_t>(padded(outputs)), 0.0f);
    std::copy(biases, biases + outputs, all.begin());
    return all;
}

// The activations without their borders, in the order the dense layer reads them.
template <int Channels>
std::vector<float> flattened(const Planes<Channels>& planes)
{
    std::vector<float> flat;
    flat.reserve(static_cast<std::size_t>(Channels * planes.width * planes.height));
    for (int y = 0; y < planes.height; ++y)
        flat.insert(flat.end(), planes.at(y, 0), planes.at(y, 0) + planes.width * Channels);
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

// A network's logits for `input`, `logitsOf(input, std::type_identity<V>{})` eight channels at a time where the
// processor has AVX2 (asked once) and four where it has not; everything the layers call is built
// into the AVX2 function for it.
#if defined(__GNUC__) && defined(__x86_64__)
template <typename Input, typename LogitsOf>
[[gnu::target("avx2"), gnu::flatten]] std::vector<float> logitsWithAvx2(const Input& input, LogitsOf logitsOf)
{
    return logitsOf(input, std::type_identity<Lanes8>{});
}

template <typename Input, typename LogitsOf>
std::vector<float> widestLogits(const Input& input, LogitsOf logitsOf)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? logitsWithAvx2(input, logitsOf) : logitsOf(input, std::type_identity<Lanes4>{});
}
#else
template <typename Input, typename LogitsOf>
std::vector<float> widestLogits(const Input& input, LogitsOf logitsOf)
{
    return logitsOf(input, std::type_identity<Lanes4>{});
}
#endif
#pragma GCC diagnostic pop

// The softmax of `count` logits from `z`, into `p`.
inline void softmax(const float* z, int count, float* p)
{
    const float top = *std::max_element(z, z + count);
    float sum = 0;
    for (int i = 0; i < count; ++i)
        sum += p[i] = std::exp(z[i] - top);
    for (int i = 0; i < count; ++i)
        p[i] /= sum;
}

} // namespace kavrin::net
