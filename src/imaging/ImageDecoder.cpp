/*
 * Picks a decoder by format code and handles the bitmap side itself. For display, shownRegion
 * decides how much of a bitmap is needed: a reduced picture goes through reduce, a middle part
 * through copyPart, and the rest through decodeBmp, which lets Qt load the whole file. The
 * reported picture size is that of the whole bitmap even when the image holds less.
 */
#include "imaging/ImageDecoder.h"

#include <limits>
#include <vector>

#include "imaging/BmpPixels.h"
#include "imaging/BoxReducer.h"
#include "imaging/DisplayFit.h"
#include "imaging/ImageLimits.h"
#include "imaging/JpegDecoder.h"
#include "imaging/Rgb32Image.h"

namespace zerlok {

namespace {

DecodeResult failure(const QString& error)
{
    DecodeResult result;
    result.error = error;
    return result;
}

// Also reports a failed prepareRgb32, so this text can appear for a picture within the pixel
// limit.
DecodeResult tooLarge(QSize picture)
{
    return failure(QStringLiteral("Bitmap grande demais: %1 x %2").arg(picture.width()).arg(picture.height()));
}

DecodeResult success(QSize picture)
{
    DecodeResult result;
    result.ok = true;
    result.pictureSize = picture;
    return result;
}

// The largest of the factors 1, 2, 4, 8 ... at which the picture still covers `size`.
int boxFactor(QSize picture, QSize size)
{
    // For 2048 x 1536 shown at 682 x 511, factor 2 leaves 1024 x 768 and is taken; factor 4 would
    // leave 512 columns, too few, so the loop stops at 2.
    int factor = 1;
    while (picture.width() / (2 * factor) >= size.width() && picture.height() / (2 * factor) >= size.height())
        factor *= 2;
    return factor;
}

// Boxes the picture down by the largest whole factor that keeps it at least `size`, then scales
// it smoothly the short rest of the way, if any (1600 x 1200 halves to 800 x 600 exactly).
bool reduce(const BmpPixels& bmp, QSize size, QImage& image)
{
    const int factor = boxFactor(bmp.size(), size);
    const QSize boxedSize = BoxReducer::reducedSize(bmp.size(), factor);
    QImage unfinished;
    // When boxing alone reaches the size, rows are averaged straight into the caller's image;
    // otherwise into a temporary, and the caller's image is replaced only after scaling.
    QImage& boxed = boxedSize == size ? image : unfinished;
    if (!prepareRgb32(boxed, boxedSize))
        return false;
    BoxReducer reducer;
    reducer.start(bmp.size(), factor, boxed);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(bmp.size().width()));
    for (int y = 0; y < bmp.size().height(); ++y) {
        bmp.row(y, 0, bmp.size().width(), row.data());
        reducer.addRow(reinterpret_cast<const std::uint8_t*>(row.data()));
    }
    if (!unfinished.isNull())
        image = unfinished.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

bool copyPart(const BmpPixels& bmp, QRect part, QImage& image)
{
    if (!prepareRgb32(image, part.size()))
        return false;
    // The part's offset applies to the source only. For 2048 x 1536 unstretched, image row 0 is
    // bitmap row 512 from column 683 on.
    for (int y = 0; y < part.height(); ++y)
        bmp.row(part.y() + y, part.x(), part.width(), reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return true;
}

} // namespace

DecodeResult decodeBmp(std::span<const std::uint8_t> data, QImage& image)
{
    // Checked from the header first, because loading makes Qt allocate the full picture.
    if (const auto claimed = bmpPictureSize(data); claimed && exceedsPixelLimit(claimed->width(), claimed->height()))
        return tooLarge(*claimed);
    QImage loaded;
    // The length is passed as an int; longer data skips the load and ends in the unreadable error
    // below.
    if (data.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        loaded.loadFromData(data.data(), static_cast<int>(data.size()), "BMP");
    if (loaded.isNull())
        return failure(QStringLiteral("Bitmap ilegível (%1 bytes)").arg(data.size()));
    // Moved only after a successful load, which is what keeps the caller's image intact on
    // failure.
    image = std::move(loaded);
    return success(image.size());
}

DecodeResult decodeBmpForDisplay(std::span<const std::uint8_t> data, bool stretchChecked, QImage& image)
{
    const std::optional<BmpPixels> bmp = BmpPixels::read(data);
    // decodeBmp repeats the limit check itself, so an oversized picture can be handed on as well
    // as an unsupported kind.
    if (!bmp || exceedsPixelLimit(bmp->size().width(), bmp->size().height()))
        return decodeBmp(data, image);
    const ShownRegion region = shownRegion(bmp->size(), stretchChecked);
    if (!region.reduced() && region.part.size() == bmp->size())
        return decodeBmp(data, image);
    // Both helpers return false only when no buffer could be prepared.
    const bool decoded = region.reduced() ? reduce(*bmp, region.size, image) : copyPart(*bmp, region.part, image);
    return decoded ? success(bmp->size()) : tooLarge(bmp->size());
}

DecodeResult decodeImage(int format, std::span<const std::uint8_t> data, QImage& image)
{
    return format == kFormatJpeg ? decodeJpeg(data, image) : decodeBmp(data, image);
}

DecodeResult decodeImageForDisplay(int format, std::span<const std::uint8_t> data, bool stretchChecked, QImage& image)
{
    return format == kFormatJpeg ? decodeJpegForDisplay(data, stretchChecked, image)
                                 : decodeBmpForDisplay(data, stretchChecked, image);
}

} // namespace zerlok
