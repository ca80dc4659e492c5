/*
 * Measures how fast the reply parser takes in a stream of image replies, beside a plain memcpy of
 * the same bytes in the same chunks. The stream is built once and shared by both benchmarks and by
 * the GB/s figure, which needs its size. A counting sink lets the parser run report an error when
 * images go missing.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "Comparisons.h"
#include "imaging/BayerLayout.h"
#include "protocol/ReplyParser.h"

namespace zerlok::bench {

namespace {

constexpr std::size_t kChunk = 64 * 1024; // one socket read
constexpr int kImages = 8;

// Video replies 0x01 carrying a 752 x 480 24-bit BMP each, data full of marker bytes.
const Bytes& imageStream()
{
    static const Bytes stream = [] {
        Bytes out;
        const auto n = static_cast<std::uint32_t>(bayer::kBmpSize);
        for (int i = 0; i < kImages; ++i) {
            // The header ends with the payload length, lowest byte first: a length of 0x012345
            // goes out as 45 23 01 00.
            out.insert(out.end(), {0xAA, 0x01, 0x00, std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16),
                                   std::uint8_t(n >> 24)});
            // Every seventh byte repeats the 0xAA that opens a reply, so the parser must go by the
            // length and not by searching for markers.
            for (std::size_t k = 0; k < n; ++k)
                out.push_back(std::uint8_t(k % 7 == 0 ? 0xAA : k * 31));
        }
        return out;
    }();
    return stream;
}

// Takes each image the way the window does, handing its old buffer back to the parser.
class KeepingSink : public ReplySink {
public:
    void handleReply(std::uint8_t, std::span<const std::uint8_t>) override {}
    // Swapping avoids a copy and gives the parser the buffer of the previous image; after the
    // first image it gets an empty one.
    void handleImage(ImageReply& image) override
    {
        kept_.swap(image.data);
        ++images;
    }
    int images = 0;

private:
    Bytes kept_;
};

// Chunks ignore where replies begin, so headers and images get split between calls. The last chunk
// is shorter when the size is no multiple of kChunk.
template <typename Consume>
void inChunks(const Bytes& stream, Consume consume)
{
    for (std::size_t at = 0; at < stream.size(); at += kChunk)
        consume(std::span<const std::uint8_t>(stream.data() + at, std::min(kChunk, stream.size() - at)));
}

void BM_ParserImageStream(benchmark::State& state)
{
    const Bytes& stream = imageStream();
    ReplyFlags flags;
    flags.resetForConnect();
    KeepingSink sink;
    ReplyParser parser(flags, sink);
    for (auto _ : state)
        inChunks(stream, [&](std::span<const std::uint8_t> chunk) { parser.feed(chunk); });
    // The sink lives through all iterations, so its count must reach eight images for each of
    // them.
    if (sink.images != kImages * static_cast<int>(state.iterations()))
        state.SkipWithError("parser lost images");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ParserImageStream);

void BM_MemcpyImageStream(benchmark::State& state)
{
    const Bytes& stream = imageStream();
    Bytes target(stream.size());
    for (auto _ : state) {
        std::size_t at = 0;
        inChunks(stream, [&](std::span<const std::uint8_t> chunk) {
            std::memcpy(target.data() + at, chunk.data(), chunk.size());
            at += chunk.size();
        });
        // These two keep the compiler from dropping a copy whose result is never read.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_MemcpyImageStream);

std::function<std::optional<double>()> gigabytesPerSecond(std::string benchmark)
{
    return [benchmark]() -> std::optional<double> {
        const auto ns = nsPerIteration(benchmark);
        // Bytes per nanosecond equal GB/s: 8,000,000 bytes in 1,000,000 ns are 8 GB/s.
        return ns ? std::optional<double>(static_cast<double>(imageStream().size()) / *ns) : std::nullopt;
    };
}

const bool registered = registerComparison(
    {"parser throughput in GB/s, 752x480 BMP replies in 64 KiB reads (anchor: memcpy; goal >= 0.5x)",
     gigabytesPerSecond("BM_ParserImageStream"), gigabytesPerSecond("BM_MemcpyImageStream")});

} // namespace

} // namespace zerlok::bench
