#include <benchmark/benchmark.h>

#include <cmath>

#include "Comparisons.h"
#include "SceneFrames.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {
namespace {

constexpr double kPsnrGoalDb = 35;

double psnr(const QImage& a, const QImage& b)
{
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const double dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            squares += dr * dr + dg * dg + db * db;
        }
    const double mse = squares / (3.0 * a.width() * a.height());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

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
        sum += psnr(reduced, whole.scaled(reduced.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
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

const bool registered =
    registerComparison({"decode of a 1600x1200 video frame as Image1 shows it, \"Redimensionar\" not ticked, ms "
                        "(anchor: full-size decode only)",
                        millisecondsOf("BM_DisplayDecodeLargeVideo/0"),
                        millisecondsOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time")}) &&
    registerComparison({"decode of a 1600x1200 video frame as Image1 shows it, \"Redimensionar\" ticked, ms "
                        "(anchor: full-size decode only)",
                        millisecondsOf("BM_DisplayDecodeLargeVideo/1"),
                        millisecondsOf("BM_DecodeOnlyLargeVideo/min_time:1.000/real_time")}) &&
    registerComparison({"reduced 1600x1200 video frames, PSNR in dB against the full decode smoothly reduced "
                        "(anchor: goal 35 dB)",
                        counterOf("BM_DisplayDecodeLargeVideo/1", "PSNR"), constant(kPsnrGoalDb)});

} // namespace
} // namespace zerlok::bench
