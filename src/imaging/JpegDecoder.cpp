#include "imaging/JpegDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "imaging/DisplayFit.h"
#include "imaging/ImageLimits.h"
#include "imaging/JpegErrorText.h"
#include "imaging/Rgb32Image.h"

namespace zerlok {

namespace {

// A progressive picture is read scan by scan, each scan over the whole picture; real ones have
// about ten. A few bytes can add a scan, so without a limit a small file could hold the window
// for seconds.
constexpr int kMaxScans = 100;

constexpr int kBytesPerPixel = 4;

// libjpeg's error manager and progress monitor with a way back: error_exit jumps to the decoder
// instead of ending the process, warnings are counted into the result instead of printed, and a
// picture with more scans than kMaxScans is stopped.
struct Guards {
    jpeg_error_mgr errors{}; // first: libjpeg hands back its address as cinfo->err
    jpeg_progress_mgr progress{};
    std::jmp_buf escape{};
    char lastWarning[JMSG_LENGTH_MAX] = {};
    bool tooManyScans = false;
};

Guards& guardsOf(j_common_ptr cinfo)
{
    return *reinterpret_cast<Guards*>(cinfo->err);
}

[[noreturn]] void jumpOut(j_common_ptr cinfo)
{
    std::longjmp(guardsOf(cinfo).escape, 1);
}

// Level -1 is a warning about damaged data that was read anyway; higher levels are trace
// messages, which are dropped.
void countWarning(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    Guards& guards = guardsOf(cinfo);
    ++guards.errors.num_warnings;
    guards.errors.format_message(cinfo, guards.lastWarning);
}

void limitScans(j_common_ptr cinfo)
{
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans)
        return;
    guardsOf(cinfo).tooManyScans = true;
    jumpOut(cinfo);
}

QString messageOf(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX] = {};
    cinfo->err->format_message(cinfo, text);
    return QString::fromLocal8Bit(text);
}

QSize outputSize(const jpeg_decompress_struct& cinfo)
{
    return {static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height)};
}

// Scratch memory of one decode. It lives outside the calls that libjpeg may jump out of, so that
// a jump skips no destructor; the functions below keep no object with one across a libjpeg call.
struct Workspace {
    std::vector<std::uint8_t> row;
    QImage scaled;
};

std::uint8_t* scratchRow(Workspace& work, JDIMENSION width)
{
    work.row.resize(std::size_t{width} * kBytesPerPixel);
    return work.row.data();
}

// Reads the next `count` rows into rows `stride` bytes apart from `first` on, up to 16 a call
// (libjpeg returns fewer at the end of a row of blocks). Data that ends early reads as grey rows,
// never as none, so every call moves on.
void readRows(jpeg_decompress_struct& cinfo, uchar* first, std::size_t stride, JDIMENSION count)
{
    constexpr JDIMENSION kRowsPerCall = 16;
    JSAMPROW rows[kRowsPerCall];
    for (JDIMENSION done = 0; done < count;) {
        const JDIMENSION batch = std::min(kRowsPerCall, count - done);
        for (JDIMENSION i = 0; i < batch; ++i)
            rows[i] = first + (done + i) * stride;
        const JDIMENSION read = jpeg_read_scanlines(&cinfo, rows, batch);
        done += std::max<JDIMENSION>(read, 1);
    }
}

void readScanlines(jpeg_decompress_struct& cinfo, QImage& image)
{
    // bits() detaches a shared image before any row is written
    readRows(cinfo, image.bits(), static_cast<std::size_t>(image.bytesPerLine()), cinfo.output_height);
}

bool decodeWhole(jpeg_decompress_struct& cinfo, QImage& image)
{
    jpeg_start_decompress(&cinfo);
    if (!prepareRgb32(image, outputSize(cinfo)))
        return false;
    readScanlines(cinfo, image);
    jpeg_finish_decompress(&cinfo);
    return true;
}

// The smallest of libjpeg's DCT scalings 1/8, 1/4, 1/2 whose output still covers `size`, or
// none: the IDCT then computes only the coefficients that survive the reduction. The scales in
// between (3/8, 5/8 ...) are left out: their small IDCTs alias sharp edges (a plate's characters)
// more than a 1/2 decode smoothly finished does.
void chooseScale(jpeg_decompress_struct& cinfo, QSize size)
{
    cinfo.scale_denom = 8;
    for (cinfo.scale_num = 1; cinfo.scale_num < 8; cinfo.scale_num *= 2) {
        jpeg_calc_output_dimensions(&cinfo);
        if (cinfo.output_width >= JDIMENSION(size.width()) && cinfo.output_height >= JDIMENSION(size.height()))
            return;
    }
}

// The whole picture at `size`: decoded at the DCT scale just above it, and when that is not the
// size already, smoothly scaled the short rest of the way (1600 x 1200 at 1/2 is 800 x 600;
// 2048 x 1536 at 1/2 is 1024 x 768, finished to 682 x 511).
bool decodeScaled(jpeg_decompress_struct& cinfo, QSize size, QImage& image, Workspace& work)
{
    chooseScale(cinfo, size);
    jpeg_start_decompress(&cinfo);
    const bool exact = outputSize(cinfo) == size;
    if (!prepareRgb32(exact ? image : work.scaled, outputSize(cinfo)))
        return false;
    readScanlines(cinfo, exact ? image : work.scaled);
    jpeg_finish_decompress(&cinfo);
    if (!exact) // libjpeg is done: no jump can skip the temporaries of a smooth finish
        image = work.scaled.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

// Makes `image` an RGB32 picture of `size` whose rows are `width` pixels apart, reusing its buffer
// when it already is one. A detached picture owns height x bytesPerLine bytes, however it was made.
bool prepareLongRows(QImage& image, QSize size, JDIMENSION width)
{
    const auto stride = static_cast<qsizetype>(width) * kBytesPerPixel;
    if (image.size() == size && image.format() == QImage::Format_RGB32 && image.bytesPerLine() == stride &&
        image.isDetached())
        return true;
    void* buffer = std::malloc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height()));
    if (buffer == nullptr)
        return false;
    image = QImage(static_cast<uchar*>(buffer), size.width(), size.height(), stride, QImage::Format_RGB32,
                   [](void* memory) { std::free(memory); }, buffer);
    return true;
}

// Only `part` at full scale: libjpeg skips the rows above it, decodes its columns widened to
// whole blocks, and stops after its last row. The columns asked for reach one pixel beyond the
// part on either side: libjpeg upsamples the colour at the edge of what it decodes as at the
// picture's edge, so the part's own edge pixels then come out as a full decode gives them.
// `image` gets rows as long as the decoded ones, so each decoded row goes straight into its row,
// the columns left of the part falling into the unused end of the row above; only the first row,
// which has none above it, is decoded aside and copied.
bool decodeCropped(jpeg_decompress_struct& cinfo, QRect part, QImage& image, Workspace& work)
{
    jpeg_start_decompress(&cinfo);
    const int first = std::max(part.left() - 1, 0);
    const int last = std::min(part.right() + 1, static_cast<int>(cinfo.output_width) - 1);
    auto left = static_cast<JDIMENSION>(first);
    auto width = static_cast<JDIMENSION>(last - first + 1);
    jpeg_crop_scanline(&cinfo, &left, &width);
    if (!prepareLongRows(image, part.size(), width))
        return false;
    if (part.y() > 0)
        jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(part.y()));
    uchar* base = image.bits();
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    const std::size_t lead = (static_cast<std::size_t>(part.x()) - left) * kBytesPerPixel;
    auto rows = static_cast<JDIMENSION>(part.height());
    if (lead > 0) {
        JSAMPROW row = scratchRow(work, width);
        jpeg_read_scanlines(&cinfo, &row, 1);
        std::memcpy(base, row + lead, static_cast<std::size_t>(part.width()) * kBytesPerPixel);
        base += stride;
        --rows;
    }
    readRows(cinfo, base - lead, stride, rows);
    jpeg_abort_decompress(&cinfo);
    return true;
}

bool decodeRegion(jpeg_decompress_struct& cinfo, const ShownRegion& region, QImage& image, Workspace& work)
{
    const QSize picture(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
    if (region.reduced())
        return decodeScaled(cinfo, region.size, image, work);
    if (region.part.size() != picture)
        return decodeCropped(cinfo, region.part, image, work);
    return decodeWhole(cinfo, image);
}

DecodeResult failure(jpeg_decompress_struct& cinfo, const Guards& guards)
{
    DecodeResult result;
    if (guards.tooManyScans)
        result.error = QStringLiteral("JPEG progressivo com mais de %1 varreduras").arg(kMaxScans);
    else
        result.error = QStringLiteral("JPEG ilegível: %1")
                           .arg(jpegErrorText(cinfo.err->msg_code, messageOf(reinterpret_cast<j_common_ptr>(&cinfo))));
    return result;
}

DecodeResult tooLarge(QSize picture)
{
    DecodeResult result;
    result.error = QStringLiteral("JPEG grande demais: %1 x %2").arg(picture.width()).arg(picture.height());
    result.pictureSize = picture;
    return result;
}

using RegionOf = ShownRegion (*)(QSize picture, bool stretchChecked);

ShownRegion wholePicture(QSize picture, bool)
{
    return {QRect(QPoint(0, 0), picture), picture};
}

// Reads the header, refuses a picture over the pixel limit before anything is allocated, and
// decodes the region `regionOf` picks. Everything that lives across the setjmp is either
// volatile or not touched after a jump.
DecodeResult decompress(std::span<const std::uint8_t> data, QImage& image, RegionOf regionOf, bool stretchChecked)
{
    jpeg_decompress_struct cinfo{};
    Guards guards;
    Workspace work;
    cinfo.err = jpeg_std_error(&guards.errors);
    guards.errors.error_exit = jumpOut;
    guards.errors.emit_message = countWarning;
    guards.progress.progress_monitor = limitScans;

    if (setjmp(guards.escape)) {
        DecodeResult result = failure(cinfo, guards);
        jpeg_destroy_decompress(&cinfo);
        return result;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &guards.progress;
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX; // the byte order of Format_RGB32 in memory
    const QSize picture(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
    if (exceedsPixelLimit(picture.width(), picture.height())) {
        jpeg_destroy_decompress(&cinfo);
        return tooLarge(picture);
    }
    const bool decoded = decodeRegion(cinfo, regionOf(picture, stretchChecked), image, work);
    jpeg_destroy_decompress(&cinfo);
    if (!decoded)
        return tooLarge(picture);

    DecodeResult result;
    result.ok = true;
    result.pictureSize = picture;
    result.warnings = static_cast<int>(guards.errors.num_warnings);
    result.lastWarning = QString::fromLocal8Bit(guards.lastWarning);
    return result;
}

} // namespace

DecodeResult decodeJpeg(std::span<const std::uint8_t> data, QImage& image)
{
    return decompress(data, image, wholePicture, false);
}

DecodeResult decodeJpegForDisplay(std::span<const std::uint8_t> data, bool stretchChecked, QImage& image)
{
    return decompress(data, image, shownRegion, stretchChecked);
}

} // namespace zerlok
