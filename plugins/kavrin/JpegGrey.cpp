#include "JpegGrey.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <vector>

#include <jpeglib.h>

namespace kavrin {
namespace {

// libjpeg's error manager and progress monitor with a way back: error_exit jumps out instead of
// ending the process, warnings (corrupt or truncated data) are not printed, and a progressive
// photo past kMaxScans scans or kMaxScannedBlocks blocks is stopped.
struct Guards {
    jpeg_error_mgr errors; // first: libjpeg hands back its address as cinfo->err
    jpeg_progress_mgr progress;
    std::jmp_buf escape;
    int scan = 0;
    long long scannedBlocks = 0;
};

Guards& guardsOf(j_common_ptr cinfo)
{
    return *reinterpret_cast<Guards*>(cinfo->err);
}

[[noreturn]] void jumpOut(j_common_ptr cinfo)
{
    std::longjmp(guardsOf(cinfo).escape, 1);
}

void stayQuiet(j_common_ptr) {}

long long blocksInScan(const jpeg_decompress_struct& cinfo)
{
    long long blocks = 0;
    for (int i = 0; i < cinfo.comps_in_scan; ++i)
        blocks += static_cast<long long>(cinfo.cur_comp_info[i]->width_in_blocks) *
                  cinfo.cur_comp_info[i]->height_in_blocks;
    return blocks;
}

// Called by libjpeg as it reads the scans of a progressive photo: counts each new scan's blocks.
void limitScans(j_common_ptr common)
{
    const auto& cinfo = *reinterpret_cast<j_decompress_ptr>(common);
    Guards& guards = guardsOf(common);
    if (cinfo.input_scan_number == guards.scan)
        return;
    guards.scan = cinfo.input_scan_number;
    guards.scannedBlocks += blocksInScan(cinfo);
    if (guards.scan > kMaxScans || guards.scannedBlocks > kMaxScannedBlocks)
        jumpOut(common);
}

// libjpeg's decompressor for one decode. Every libjpeg call follows a setjmp on escape(); what
// must be freed after a jump is owned here, not by the frames the jump leaves.
class Decompressor {
public:
    Decompressor()
    {
        cinfo_.err = jpeg_std_error(&guards_.errors);
        guards_.errors.error_exit = jumpOut;
        guards_.errors.output_message = stayQuiet;
        guards_.progress.progress_monitor = limitScans;
        jpeg_create_decompress(&cinfo_);
        cinfo_.progress = &guards_.progress;
        // Beyond this libjpeg would need a backing store, which it has not: it stops with an error.
        cinfo_.mem->max_memory_to_use = kMaxDecoderMemory;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct& cinfo() { return cinfo_; }
    std::jmp_buf& escape() { return guards_.escape; }

private:
    jpeg_decompress_struct cinfo_{};
    Guards guards_{};
};

// Reads the header and asks for grey output. False when it is no JPEG or too large.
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

int scaleFor(unsigned width, unsigned height)
{
    int scale = 1;
    while (scale < 8 && static_cast<long long>(width / static_cast<unsigned>(scale)) *
                                (height / static_cast<unsigned>(scale)) > kMaxDecodedPixels)
        scale *= 2;
    return scale;
}

// Reads the image's rows straight into it; rows the data does not reach stay as they were.
void readRows(jpeg_decompress_struct& cinfo, GreyImage& image)
{
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.row(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
}

} // namespace

std::optional<GreyPhoto> decodeGrey(std::span<const std::uint8_t> jpeg)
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
    photo.scale = scaleFor(cinfo.image_width, cinfo.image_height);
    cinfo.scale_num = 1;
    cinfo.scale_denom = static_cast<unsigned>(photo.scale);
    jpeg_start_decompress(&cinfo);
    photo.image = GreyImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), 128);
    readRows(cinfo, photo.image);
    jpeg_abort_decompress(&cinfo);
    return photo;
}

} // namespace kavrin
