#include "JpegGrey.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <vector>

#include <jpeglib.h>

namespace kavrin {
namespace {

// libjpeg's error manager with a way back: error_exit jumps out instead of ending the process,
// and warnings (corrupt or truncated data) are not printed.
struct Errors {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void jumpOut(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->escape, 1);
}

void stayQuiet(j_common_ptr) {}

// libjpeg's decompressor for one decode. Every libjpeg call follows a setjmp on escape(); what
// must be freed after a jump is owned here, not by the frames the jump leaves.
class Decompressor {
public:
    Decompressor()
    {
        cinfo_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = jumpOut;
        errors_.base.output_message = stayQuiet;
        jpeg_create_decompress(&cinfo_);
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct& cinfo() { return cinfo_; }
    std::jmp_buf& escape() { return errors_.escape; }
    // Scanline buffer, owned here so that a jump out of libjpeg leaks nothing.
    std::vector<std::uint8_t> line;

private:
    jpeg_decompress_struct cinfo_{};
    Errors errors_{};
};

// Reads the header and asks for grey output at 1/scale. False when it is no JPEG or too large.
bool openGrey(jpeg_decompress_struct& cinfo, std::span<const std::uint8_t> jpeg)
{
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    const long long pixels = static_cast<long long>(cinfo.image_width) * cinfo.image_height;
    if (pixels <= 0 || pixels > kMaxPixels)
        return false;
    cinfo.out_color_space = JCS_GRAYSCALE;
    cinfo.dct_method = JDCT_ISLOW;
    return true;
}

int scaleFor(unsigned width, int maxWidth)
{
    int scale = 1;
    while (scale < 8 && static_cast<int>(width / static_cast<unsigned>(scale)) > maxWidth)
        scale *= 2;
    return scale;
}

// Reads image.height rows, each from `skipLeft` on, through the decompressor's line buffer.
void readRows(Decompressor& d, GreyImage& image, int skipLeft)
{
    jpeg_decompress_struct& cinfo = d.cinfo();
    d.line.resize(cinfo.output_width);
    for (int y = 0; y < image.height && cinfo.output_scanline < cinfo.output_height; ++y) {
        JSAMPROW row = d.line.data();
        jpeg_read_scanlines(&cinfo, &row, 1);
        std::copy_n(d.line.begin() + skipLeft, image.width, image.row(y));
    }
}

} // namespace

std::optional<GreyPhoto> decodeGrey(std::span<const std::uint8_t> jpeg, int maxWidth)
{
    if (jpeg.empty())
        return std::nullopt;
    Decompressor d;
    jpeg_decompress_struct& cinfo = d.cinfo();
    GreyPhoto photo; // not touched between a jump and the return
    if (setjmp(d.escape()))
        return std::nullopt;
    if (!openGrey(cinfo, jpeg))
        return std::nullopt;
    photo.fullWidth = static_cast<int>(cinfo.image_width);
    photo.fullHeight = static_cast<int>(cinfo.image_height);
    photo.scale = scaleFor(cinfo.image_width, maxWidth);
    cinfo.scale_num = 1;
    cinfo.scale_denom = static_cast<unsigned>(photo.scale);
    jpeg_start_decompress(&cinfo);
    photo.image = GreyImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), 128);
    readRows(d, photo.image, 0);
    jpeg_abort_decompress(&cinfo);
    return photo;
}

std::optional<GreyImage> decodeGreyRegion(std::span<const std::uint8_t> jpeg, Box region)
{
    if (jpeg.empty())
        return std::nullopt;
    Decompressor d;
    jpeg_decompress_struct& cinfo = d.cinfo();
    GreyImage image;
    if (setjmp(d.escape()))
        return std::nullopt;
    if (!openGrey(cinfo, jpeg))
        return std::nullopt;
    const int width = static_cast<int>(cinfo.image_width);
    const int height = static_cast<int>(cinfo.image_height);
    region = {std::clamp(region.left, 0, width), std::clamp(region.top, 0, height), std::clamp(region.right, 0, width),
              std::clamp(region.bottom, 0, height)};
    if (region.width() <= 0 || region.height() <= 0)
        return std::nullopt;
    jpeg_start_decompress(&cinfo);
    // The crop widens to whole blocks: remember how far its left edge moved.
    JDIMENSION x = static_cast<JDIMENSION>(region.left);
    JDIMENSION w = static_cast<JDIMENSION>(region.width());
    jpeg_crop_scanline(&cinfo, &x, &w);
    jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(region.top));
    image = GreyImage(region.width(), region.height(), 128);
    readRows(d, image, region.left - static_cast<int>(x));
    jpeg_abort_decompress(&cinfo);
    return image;
}

} // namespace kavrin
