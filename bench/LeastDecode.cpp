/*
 * Decodes with bare libjpeg-turbo just what the display shows of a frame, as a lower bound for the
 * program's own decode. leastDisplayDecode opens the frame as a BareJpeg, asks shownRegion what is
 * shown, and picks the half-scale or the cropped decode. Both start the decompressor, size the
 * buffer from its output width and fill it through readRows.
 */
#include "LeastDecode.h"

#include <algorithm>
#include <memory>

#include <QSize>

#include "SceneFrames.h"
#include "imaging/DisplayFit.h"

namespace zerlok::bench {

namespace {

constexpr int kBytesPerPixel = 4;
constexpr JDIMENSION kRowsPerRead = 16;

std::size_t strideOf(const jpeg_decompress_struct& cinfo)
{
    return std::size_t{cinfo.output_width} * kBytesPerPixel;
}

bool decodeMiddlePart(BareJpeg& jpeg, QRect part, std::vector<std::uint8_t>& pixels)
{
    jpeg_decompress_struct& cinfo = jpeg.info();
    jpeg_start_decompress(&cinfo);
    auto left = static_cast<JDIMENSION>(part.x());
    auto width = static_cast<JDIMENSION>(part.width());
    // Cropping must come between the start and the first row read. It moves `left` down to a block
    // boundary and widens the output to match: with 16-pixel blocks, 404 and 800 become 400 and
    // 804. The stride below is therefore taken after it.
    jpeg_crop_scanline(&cinfo, &left, &width);
    pixels.resize(strideOf(cinfo) * static_cast<std::size_t>(part.height()));
    jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(part.y()));
    jpeg.readRows(pixels.data(), static_cast<JDIMENSION>(part.height()));
    // Rows below the part are still unread, and jpeg_finish_decompress would raise an error over
    // them.
    jpeg_abort_decompress(&cinfo);
    return true;
}

bool decodeHalfScale(BareJpeg& jpeg, QSize size, std::vector<std::uint8_t>& pixels)
{
    jpeg_decompress_struct& cinfo = jpeg.info();
    cinfo.scale_num = 1;
    cinfo.scale_denom = 2;
    jpeg_start_decompress(&cinfo);
    // The scaled size is known only once started; 1600 x 1200 gives 800 x 600. On a mismatch the
    // BareJpeg destructor releases the started decode.
    if (QSize(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height)) != size)
        return false;
    pixels.resize(strideOf(cinfo) * cinfo.output_height);
    jpeg.readRows(pixels.data(), cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

BareJpeg::BareJpeg(const Bytes& jpeg)
{
    // The error handler has to be in place before jpeg_create_decompress, which may already report
    // through it.
    cinfo_.err = jpeg_std_error(&errors_);
    jpeg_create_decompress(&cinfo_);
    // The data is not copied, so `jpeg` must outlive this object.
    jpeg_mem_src(&cinfo_, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo_, TRUE);
    // Set after the header is read, because jpeg_read_header fills in a default colour space.
    cinfo_.out_color_space = JCS_EXT_BGRX;
}

BareJpeg::~BareJpeg()
{
    jpeg_destroy_decompress(&cinfo_);
}

void BareJpeg::readRows(std::uint8_t* pixels, JDIMENSION rows)
{
    const std::size_t stride = strideOf(cinfo_);
    JSAMPROW batch[kRowsPerRead];
    for (JDIMENSION done = 0; done < rows;) {
        const JDIMENSION count = std::min(kRowsPerRead, rows - done);
        for (JDIMENSION i = 0; i < count; ++i)
            batch[i] = pixels + (done + i) * stride;
        // The library may return fewer rows than asked for, so the count it gives moves `done` on.
        done += jpeg_read_scanlines(&cinfo_, batch, count);
    }
}

bool leastDisplayDecode(const Bytes& frame, bool stretchChecked, std::vector<std::uint8_t>& pixels)
{
    BareJpeg jpeg(frame);
    const QSize picture(static_cast<int>(jpeg.info().image_width), static_cast<int>(jpeg.info().image_height));
    const ShownRegion region = shownRegion(picture, stretchChecked);
    if (region.reduced())
        return decodeHalfScale(jpeg, region.size, pixels);
    // A picture shown whole has nothing to crop and gives false.
    return region.part.size() != picture && decodeMiddlePart(jpeg, region.part, pixels);
}

FrameWork leastDecodesOfLargeVideo(bool stretchChecked, std::size_t first, std::chrono::milliseconds pause)
{
    // Shared, so that copies of the work use one buffer and it lives as long as they do.
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    return decoding(
        sceneFrames(1600, 1200), first,
        [pixels, stretchChecked](const Bytes& frame) { return leastDisplayDecode(frame, stretchChecked, *pixels); },
        pause);
}

} // namespace zerlok::bench
