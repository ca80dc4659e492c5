#include <benchmark/benchmark.h>

#include <QBuffer>

#include <jpeglib.h>

#include "Comparisons.h"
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
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr err{};
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&cinfo);
        const std::size_t stride = std::size_t{cinfo.output_width} * 4;
        pixels.resize(stride * cinfo.output_height);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data() + cinfo.output_scanline * stride;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_JpegDecodeBare)->Unit(benchmark::kMicrosecond);

const bool registered = registerComparison(
    {"JPEG 752x480 q90 decode into the display image, ms (anchor: bare libjpeg-turbo decode; goal <= 1.1x)",
     millisecondsOf("BM_JpegDecodeDisplay"), millisecondsOf("BM_JpegDecodeBare")});

} // namespace

} // namespace zerlok::bench
