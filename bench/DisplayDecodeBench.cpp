#include <benchmark/benchmark.h>

#include <algorithm>

#include "AlternatingTurns.h"
#include "Comparisons.h"
#include "LeastDecode.h"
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

// The video decode alone, 1600 x 1200 frames into the 800 x 600 Image1 shows, against its bound;
// the argument is "Redimensionar".
void BM_DisplayDecodeLargeVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(1600, 1200);
    const bool stretch = state.range(0) != 0;
    QImage display;
    const FrameWork ours =
        decoding(frames, 0, [&](const Bytes& frame) { return decodeJpegForDisplay(frame, stretch, display).ok; });
    measureInTurns(state, 1, ours, leastDecodesOfLargeVideo(stretch, halfway(frames)));
    if (stretch)
        state.counters["PSNR"] = reducedPsnr(frames);
}
BENCHMARK(BM_DisplayDecodeLargeVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Entropy decoding alone of the rows of blocks down to `rows`: the part of a decode that neither
// DCT scaling nor cropping takes away. libjpeg skips whole rows of blocks by decoding their
// Huffman data and dropping the coefficients; told to skip to the bottom it decodes nothing, so
// the last row of blocks is always left out and the floor comes out a little low, never high.
bool decodeEntropyOnly(const Bytes& frame, int rows)
{
    BareJpeg jpeg(frame);
    jpeg_decompress_struct& cinfo = jpeg.info();
    jpeg_start_decompress(&cinfo);
    const int blockRows = cinfo.max_v_samp_factor * DCTSIZE;
    const int lastBlockRow = (static_cast<int>(cinfo.output_height) - 1) / blockRows * blockRows;
    const int skipped = std::min((rows + blockRows - 1) / blockRows * blockRows, lastBlockRow);
    jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(skipped));
    jpeg_abort_decompress(&cinfo);
    return true;
}

// The part of each bound that no decode of what Image1 shows can avoid: the entropy decoding of
// every row down to the last one shown, beside the bound itself. The argument is "Redimensionar"
// (0: down to the end of the middle part; 1: the whole frame, which the reduced decode needs).
void BM_EntropyDecodeLargeVideo(benchmark::State& state)
{
    const std::vector<Bytes>& frames = sceneFrames(1600, 1200);
    const bool stretch = state.range(0) != 0;
    const int rows = shownRegion(QSize(1600, 1200), stretch).part.bottom() + 1;
    const FrameWork ours = decoding(frames, 0, [rows](const Bytes& frame) { return decodeEntropyOnly(frame, rows); });
    measureInTurns(state, 1, ours, leastDecodesOfLargeVideo(stretch, halfway(frames)));
}
BENCHMARK(BM_EntropyDecodeLargeVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

std::string runOf(const char* benchmark, const char* stretch)
{
    return std::string(benchmark) + "/" + stretch + "/min_time:1.000";
}

const bool registered =
    registerComparison(inTurns("CPU ms to decode a 1600x1200 video frame as Image1 shows it, \"Redimensionar\" not "
                             "ticked (anchor: bare libjpeg-turbo decode of the middle part alone, cropped and "
                             "skipped; goal <= 1.1x)",
                             runOf("BM_DisplayDecodeLargeVideo", "0"), "cpu_ms")) &&
    registerComparison(inTurns("CPU ms to decode a 1600x1200 video frame as Image1 shows it, \"Redimensionar\" ticked "
                             "(anchor: bare libjpeg-turbo decode at DCT scale 1/2; goal <= 1.1x)",
                             runOf("BM_DisplayDecodeLargeVideo", "1"), "cpu_ms")) &&
    registerComparison(inTurns("CPU ms of the entropy decoding alone of the rows down to the end of a 1600x1200 "
                             "frame's middle part, the share of the bound no crop avoids (anchor: the bare cropped "
                             "and skipped decode)",
                             runOf("BM_EntropyDecodeLargeVideo", "0"), "cpu_ms")) &&
    registerComparison(inTurns("CPU ms of the entropy decoding alone of a whole 1600x1200 frame, the share of the "
                             "bound no DCT scaling avoids (anchor: the bare decode at DCT scale 1/2)",
                             runOf("BM_EntropyDecodeLargeVideo", "1"), "cpu_ms")) &&
    registerGoal({"reduced 1600x1200 video frames, PSNR in dB against the full decode smoothly reduced",
                  counterOf(runOf("BM_DisplayDecodeLargeVideo", "1"), "PSNR"), ">= 35 dB"});

} // namespace
} // namespace zerlok::bench
