#include <benchmark/benchmark.h>

#include <algorithm>

#include <jpeglib.h>

#include "Comparisons.h"
#include "PhotoSet.h"
#include "SceneFrames.h"
#include "imaging/DisplayFit.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {
namespace {

// Mean PSNR of the reduced decode of the 1600 x 1200 frames against their full decode smoothly
// scaled to the same size.
double reducedPsnr(const std::vector<Bytes>& frames)
{
    double sum = 0;
    for (const Bytes& frame : frames) {
        QImage reduced;
        QImage whole;
        decodeJpegForDisplay(frame, true, reduced);
        decodeJpeg(frame, whole);
        const QImage reference = whole.scaled(reduced.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        sum += psnr(reference, reduced.constBits(), reduced.bytesPerLine(), 4);
    }
    return sum / static_cast<double>(frames.size());
}

// The video decode alone, 1600 x 1200 frames into the 800 x 600 Image1 shows; the argument is
// "Redimensionar".
void BM_DisplayDecodeLargeVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(1600, 1200);
    const bool stretch = state.range(0) != 0;
    QImage display;
    std::size_t next = 0;
    for (auto _ : state) {
        if (!decodeJpegForDisplay(frames[next++ % frames.size()], stretch, display))
            state.SkipWithError("decode failed");
    }
    if (stretch)
        state.counters["PSNR"] = reducedPsnr(frames);
}
BENCHMARK(BM_DisplayDecodeLargeVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Entropy decoding alone of the rows of blocks down to `rows`: the part of a decode that neither
// DCT scaling nor cropping takes away. libjpeg skips whole rows of blocks by decoding their
// Huffman data and dropping the coefficients; told to skip to the bottom it decodes nothing, so
// the last row of blocks is always left out and the floor comes out a little low, never high.
void decodeEntropyOnly(const Bytes& frame, int rows)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, frame.data(), static_cast<unsigned long>(frame.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const int blockRows = cinfo.max_v_samp_factor * DCTSIZE;
    const int lastBlockRow = (static_cast<int>(cinfo.output_height) - 1) / blockRows * blockRows;
    const int skipped = std::min((rows + blockRows - 1) / blockRows * blockRows, lastBlockRow);
    jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(skipped));
    jpeg_abort_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// The floor of each display decode of the 1600 x 1200 frames: the entropy decoding of every row
// down to the last one Image1 shows. The argument is "Redimensionar" (0: down to the end of the
// middle part; 1: the whole frame, which the reduced decode needs).
void BM_EntropyDecodeLargeVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(1600, 1200);
    const int rows = shownRegion(QSize(1600, 1200), state.range(0) != 0).part.bottom() + 1;
    std::size_t next = 0;
    for (auto _ : state)
        decodeEntropyOnly(frames[next++ % frames.size()], rows);
}
BENCHMARK(BM_EntropyDecodeLargeVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::function<std::optional<double>()> fullSizeDecode()
{
    return millisecondsOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time");
}

const bool registered =
    registerComparison({"decode of a 1600x1200 video frame as Image1 shows it, \"Redimensionar\" not ticked, ms "
                        "(anchor: full-size decode only)",
                        millisecondsOf("BM_DisplayDecodeLargeVideo/0"), fullSizeDecode()}) &&
    registerComparison({"decode of a 1600x1200 video frame as Image1 shows it, \"Redimensionar\" ticked, ms "
                        "(anchor: full-size decode only)",
                        millisecondsOf("BM_DisplayDecodeLargeVideo/1"), fullSizeDecode()}) &&
    registerComparison({"entropy decoding alone of the rows down to the end of a 1600x1200 video frame's middle part, "
                        "the floor of the decode with \"Redimensionar\" not ticked, ms (anchor: full-size decode only)",
                        millisecondsOf("BM_EntropyDecodeLargeVideo/0"), fullSizeDecode()}) &&
    registerComparison({"entropy decoding alone of a whole 1600x1200 video frame, the floor of the decode with "
                        "\"Redimensionar\" ticked, ms (anchor: full-size decode only)",
                        millisecondsOf("BM_EntropyDecodeLargeVideo/1"), fullSizeDecode()}) &&
    registerGoal({"reduced 1600x1200 video frames, PSNR in dB against the full decode smoothly reduced",
                  counterOf("BM_DisplayDecodeLargeVideo/1", "PSNR"), ">= 35 dB"});

} // namespace
} // namespace zerlok::bench
