/*
 * Compresses RGB pixels to a JPEG in memory with libjpeg and turns the library's fatal errors into
 * an empty result. encodeJpeg owns the Compressor and compress drives the library over it; an
 * error jumps from leaveOnError back to the setjmp in compress. The Compressor's destructor then
 * cleans up on success and failure alike.
 */
#include "sim/JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace zerlok::sim {
namespace {

struct ErrorTrap {
    // Must stay the first member: cinfo->err points at it, and leaveOnError casts that pointer
    // back to the whole ErrorTrap.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void leaveOnError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1);
}

// The compressor's state and its output buffer, released whatever happens.
struct Compressor {
    jpeg_compress_struct cinfo{};
    ErrorTrap trap;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    Compressor()
    {
        cinfo.err = jpeg_std_error(&trap.manager);
        // The library's own error_exit would end the process.
        trap.manager.error_exit = leaveOnError;
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

// Runs the library; a library error comes back here through longjmp, with no C++ object of this
// function's frame alive in between.
bool compress(Compressor& c, const RgbImage& image, int quality, std::string_view comment)
{
    if (setjmp(c.trap.jump))
        return false;
    jpeg_create_compress(&c.cinfo);
    jpeg_mem_dest(&c.cinfo, &c.buffer, &c.size);
    c.cinfo.image_width = static_cast<JDIMENSION>(image.width);
    c.cinfo.image_height = static_cast<JDIMENSION>(image.height);
    c.cinfo.input_components = 3;
    c.cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and overwrite the quality tables, so this
    // call goes between the two.
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&c.cinfo, TRUE);
    // The library takes markers only after jpeg_start_compress and before the first scanline.
    if (!comment.empty())
        jpeg_write_marker(&c.cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                          static_cast<unsigned>(comment.size()));
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.at(0, static_cast<int>(c.cinfo.next_scanline)));
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    return true;
}

} // namespace

std::optional<Bytes> encodeJpeg(const RgbImage& image, int quality, std::string_view comment)
{
    Compressor c;
    if (image.width <= 0 || image.height <= 0 || !compress(c, image, quality, comment))
        return std::nullopt;
    // The bytes are copied out before c frees its buffer.
    return Bytes(c.buffer, c.buffer + c.size);
}

} // namespace zerlok::sim
