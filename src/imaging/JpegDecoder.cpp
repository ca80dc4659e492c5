#include "imaging/JpegDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace zerlok {

bool isValidJpeg(std::span<const std::uint8_t> data)
{
    const std::size_t n = data.size();
    return n >= 4 && data[0] == 0xFF && data[1] == 0xD8 && data[n - 2] == 0xFF && data[n - 1] == 0xD9;
}

namespace {

// libjpeg's error manager with a way back: error_exit jumps to the decoder instead of ending the
// process, and warnings are counted into the result instead of printed.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf escape{};
    char lastWarning[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void jumpOut(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(manager->escape, 1);
}

// Level -1 is a warning about damaged data that was read anyway; higher levels are trace
// messages, which are dropped.
void countWarning(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    ++manager->base.num_warnings;
    manager->base.format_message(cinfo, manager->lastWarning);
}

QString messageOf(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX] = {};
    cinfo->err->format_message(cinfo, text);
    return QString::fromLocal8Bit(text);
}

// Makes `image` an RGB32 picture of the header's size, reusing its buffer when it fits.
bool prepareImage(const jpeg_decompress_struct& cinfo, QImage& image)
{
    const auto w = static_cast<int>(cinfo.output_width);
    const auto h = static_cast<int>(cinfo.output_height);
    if (std::int64_t{w} * h > kMaxDecodedPixels)
        return false;
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
        image = QImage(w, h, QImage::Format_RGB32);
    return !image.isNull();
}

void readScanlines(jpeg_decompress_struct& cinfo, QImage& image)
{
    uchar* base = image.bits(); // detaches a shared image before any row is written
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    JSAMPROW rows[16];
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(16, cinfo.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = base + (first + i) * stride;
        jpeg_read_scanlines(&cinfo, rows, count);
    }
}

} // namespace

// Everything that lives across the setjmp is either volatile or not touched after a jump.
DecodeResult decodeJpeg(std::span<const std::uint8_t> data, QImage& image)
{
    DecodeResult result;
    jpeg_decompress_struct cinfo{};
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOut;
    errors.base.emit_message = countWarning;

    if (setjmp(errors.escape)) {
        result.error = QStringLiteral("JPEG ilegível: %1").arg(messageOf(reinterpret_cast<j_common_ptr>(&cinfo)));
        jpeg_destroy_decompress(&cinfo);
        return result;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX; // the byte order of Format_RGB32 in memory
    jpeg_start_decompress(&cinfo);
    if (!prepareImage(cinfo, image)) {
        result.error = QStringLiteral("JPEG grande demais: %1 x %2").arg(cinfo.output_width).arg(cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        return result;
    }
    readScanlines(cinfo, image);
    jpeg_finish_decompress(&cinfo);
    result.ok = true;
    result.warnings = static_cast<int>(errors.base.num_warnings);
    result.lastWarning = QString::fromLocal8Bit(errors.lastWarning);
    jpeg_destroy_decompress(&cinfo);
    return result;
}

} // namespace zerlok
