/*
 * Compares the program's JPEG decode into a display image with a bare libjpeg-turbo decode of the
 * same bytes. Both benchmarks take the photograph from photoJpeg, which encodes it once, and the
 * closing line divides their times.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>

#include "Comparisons.h"
#include "LeastDecode.h"
#include "PhotoSet.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {

namespace {

// A 752 x 480 photograph as a quality-90 JPEG.
const Bytes& photoJpeg()
{
    static const Bytes jpeg = [] {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        timingPhoto().truth.save(&buffer, "JPEG", 90);
        return Bytes(out.begin(), out.end());
    }();
    return jpeg;
}

void BM_JpegDecodeDisplay(benchmark::State& state)
{
    // Fetched before the loop, so that the encoding on first use is not timed.
    const Bytes& jpeg = photoJpeg();
    QImage display;
    for (auto _ : state) {
        if (!decodeJpeg(jpeg, display))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(display.constBits());
    }
}
BENCHMARK(BM_JpegDecodeDisplay)->Unit(benchmark::kMicrosecond);

// The least a decode can do: libjpeg-turbo into a plain buffer of the same pixel layout.
void BM_JpegDecodeBare(benchmark::State& state)
{
    const Bytes& jpeg = photoJpeg();
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        // Setting up the decompressor, reading the header and tearing it down are part of every
        // timed decode.
        BareJpeg bare(jpeg);
        jpeg_decompress_struct& cinfo = bare.info();
        jpeg_start_decompress(&cinfo);
        // The output size is known only after jpeg_start_decompress. 752 x 480 takes 752 * 4 * 480
        // = 1443840 bytes, and later iterations reuse the allocation.
        pixels.resize(std::size_t{cinfo.output_width} * 4 * cinfo.output_height);
        bare.readRows(pixels.data(), cinfo.output_height);
        jpeg_finish_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_JpegDecodeBare)->Unit(benchmark::kMicrosecond);

// Display time over bare time: 2.2 ms against 2 ms prints as 1.1x.
const bool registered = registerComparison(
    {"JPEG 752x480 q90 decode into the display image, ms (anchor: bare libjpeg-turbo decode; goal <= 1.1x)",
     millisecondsOf("BM_JpegDecodeDisplay"), millisecondsOf("BM_JpegDecodeBare")});

} // namespace

} // namespace zerlok::bench
