/*
 * Gathers JPEGs that are costly or misleading to decode, has a separate process read each one, and
 * reports the worst CPU time and the worst peak memory against fixed goals. Some photos come from
 * seed files, one is random bytes behind a JPEG start, and the others are encoded here from noise
 * and cut short. The random generators have constant seeds, so the noise is the same in each run.
 */
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "Comparisons.h"
#include "VideoSession.h"

namespace zerlok::bench {
namespace {

// The limit applies to the encoded bytes, not to the picture size they claim.
constexpr std::size_t kLargestFile = 1 << 20;

struct HostilePhoto {
    std::string name;
    Bytes jpeg;
};

Bytes seed(const char* name)
{
    // A file that can't be opened gives empty bytes here, without an error.
    std::ifstream in(std::string(ZERLOK_KAVRIN_SEEDS) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A grey or colour picture of noise over a gradient, `scans` 1 (baseline), 10 (libjpeg's
// progressive script) or 100 (a DC scan, then 63 single-coefficient AC scans and 36 refinements,
// grey only), cut to at most kLargestFile bytes.
Bytes noisePhoto(int width, int height, int components, int scans)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer itself and replaces it as the data grows. `out` and `size` are
    // final only after jpeg_finish_compress, and the caller has to free the buffer.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = components;
    c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    std::vector<jpeg_scan_info> script;
    if (scans == 10)
        jpeg_simple_progression(&c);
    if (scans == 100) {
        // The entries are component count, component indexes, first and last coefficient, then the
        // previous and the current bit position. The DC scan sends its values in full. The 63 AC
        // scans leave out the lowest bit, which the refinement scans (1, 0) add for coefficients 1
        // to 36: 1 + 63 + 36 = 100.
        script.push_back({1, {0}, 0, 0, 0, 0});
        for (int k = 1; k <= 63; ++k)
            script.push_back({1, {0}, k, k, 0, 1});
        for (int k = 1; script.size() < 100; ++k)
            script.push_back({1, {0}, k, k, 1, 0});
        // libjpeg keeps only this pointer and reads it while compressing, so `script` must stay
        // unchanged until the compression is finished.
        c.scan_info = script.data();
        c.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&c, TRUE);
    std::mt19937 random(11);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width * components));
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (c.next_scanline < c.image_height) {
        // The gradient reaches at most 199 and the noise at most 55, so the sum of 254 never wraps
        // in a byte.
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<std::uint8_t>((i / 8 + c.next_scanline) % 200 + random() % 56);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    // Copied before the buffer is freed. A longer JPEG loses its tail, including the end marker,
    // so the reader meets data that stops in the middle of a scan.
    Bytes jpeg(out, out + std::min<std::size_t>(size, kLargestFile));
    std::free(out);
    jpeg_destroy_compress(&c);
    return jpeg;
}

std::vector<HostilePhoto> hostilePhotos()
{
    std::mt19937 random(5);
    Bytes noise(kLargestFile);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<std::uint8_t>(random()); });
    // FF D8 is the marker that opens a JPEG; without it the noise could be turned down at the
    // first bytes.
    noise[0] = 0xFF, noise[1] = 0xD8;
    return {
        {"646 B claiming 2048x6144", seed("claims-2048x6144.jpg")},
        {"3.6 KB progressive, 100 scans, claiming 2048x6144", seed("progressive-100-scans.jpg")},
        {"1 MB of noise after a JPEG start", noise},
        {"2048x1536 colour noise, baseline, cut at 1 MB", noisePhoto(2048, 1536, 3, 1)},
        {"2048x1536 colour noise, progressive, cut at 1 MB", noisePhoto(2048, 1536, 3, 10)},
        {"2048x1536 grey noise, 100 scans, cut at 1 MB", noisePhoto(2048, 1536, 1, 100)},
        {"4096x3072 colour noise, baseline, cut at 1 MB", noisePhoto(4096, 3072, 3, 1)},
    };
}

// Each hostile photo read by the plug-in in a process of its own (kavrin-read), as the tool would
// call it: CPU time of the call and peak resident memory of the whole process, the worst of each.
void BM_PlateReaderHostile(benchmark::State& state)
{
    const std::vector<HostilePhoto> photos = hostilePhotos();
    QTemporaryDir folder;
    double worstMs = 0, worstKb = 0;
    for (auto _ : state)
        for (std::size_t i = 0; i < photos.size(); ++i) {
            const QString file = folder.filePath(QString("photo-%1.jpg").arg(i));
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the reader process opens it.
            std::ofstream(file.toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(photos[i].jpeg.data()), static_cast<std::streamsize>(photos[i].jpeg.size()));
            QProcess reader;
            reader.start(programDirectory() + "/kavrin-read", {QStringLiteral(ZERLOK_PLUGIN_DIR "/libkavrinCore.so"), file});
            reader.waitForFinished(60000);
            double ms = 0, kb = 0;
            char plate[64] = {};
            // Two numbers are enough, because an empty plate leaves the third field unmatched.
            // Empty output gives a negative result and fails as well. The width 63 leaves room for
            // the terminating zero in `plate`.
            if (std::sscanf(reader.readAllStandardOutput().constData(), "%lf %lf %63s", &ms, &kb, plate) < 2) {
                state.SkipWithError("kavrin-read failed");
                return;
            }
            std::fprintf(stderr, "  %s: %.1f ms, %.1f MB, \"%s\"\n", photos[i].name.c_str(), ms, kb / 1024, plate);
            // The two maxima are kept apart and may come from different photos.
            worstMs = std::max(worstMs, ms);
            worstKb = std::max(worstKb, kb);
        }
    state.counters["worst_ms"] = worstMs;
    state.counters["peak_MB"] = worstKb / 1024;
}
BENCHMARK(BM_PlateReaderHostile)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    // Google Benchmark appends "/iterations:1" to the name when the iteration count is fixed, so
    // this text must follow the registration above.
    const std::string run = "BM_PlateReaderHostile/iterations:1";
    registerGoal({"plate reader on hostile JPEGs of at most 1 MB, worst CPU ms per photo", counterOf(run, "worst_ms"),
                  "<= 150 ms"});
    registerGoal({"plate reader on hostile JPEGs of at most 1 MB, worst peak resident MB of a process reading one",
                  counterOf(run, "peak_MB"), "<= 100 MB"});
    return true;
}();

} // namespace
} // namespace zerlok::bench
