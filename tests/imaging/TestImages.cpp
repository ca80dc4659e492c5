/*
 * Makes pictures for tests and encodes them in memory, JPEG through libjpeg and BMP through Qt.
 * Both JPEG entry points share compress, one passing a comment with the default layout, the other
 * a layout without a comment.
 */
#include "TestImages.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <QBuffer>

namespace zerlok::test {

namespace {

Bytes compress(const QImage& image, int quality, const std::string& comment, JpegLayout layout)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and leaves freeing it to
    // the caller.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The defaults sample luma 2x2 against chroma 1x1; luma at 1x1 leaves chroma at full
    // resolution.
    if (layout.fullChroma)
        cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    if (layout.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Markers must go in after jpeg_start_compress and before the first scanline.
    if (!comment.empty())
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()),
                          static_cast<unsigned>(comment.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // `out` and `size` are final only after jpeg_finish_compress; destroying cinfo does not free
    // the buffer.
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

} // namespace

Bytes encodeJpeg(const QImage& image, int quality, const std::string& comment)
{
    return compress(image, quality, comment, {});
}

Bytes encodeJpegAs(const QImage& image, JpegLayout layout, int quality)
{
    return compress(image, quality, {}, layout);
}

Bytes encodeBmp(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return Bytes(out.begin(), out.end());
}

QImage gradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The ramps stop short of 255: at width 100 the last column is 99 * 255 / 100 = 252.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

} // namespace zerlok::test
