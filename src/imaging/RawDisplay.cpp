/*
 * Converts one raw sensor frame into a display picture, demosaicing straight into the image's own
 * pixel buffer.
 */
#include "imaging/RawDisplay.h"

#include <algorithm>

#include "imaging/BayerConversion.h"
#include "imaging/Demosaic.h"
#include "imaging/Rgb32Image.h"

namespace zerlok {

void rawToDisplay(std::span<const std::uint8_t> raw, int format, QImage& image)
{
    using bayer::kHeight;
    using bayer::kWidth;
    if (!prepareRgb32(image, QSize(kWidth, kHeight)))
        return;
    // first() must not be asked for more than the span holds, hence the minimum; bytes beyond one
    // frame are dropped.
    const std::span<const std::uint8_t> frame = raw.first(std::min(raw.size(), bayer::kRawSize));
    // Other formats take the default gains, which leave the colours unscaled.
    const bayer::Gains gains = format == kFormatBayer ? bayer::grayWorldGains(frame, kWidth) : bayer::Gains{};
    bayer::demosaic(frame, kWidth, kHeight, bayer::Method::Bilinear, gains,
                    {image.bits(), image.bytesPerLine(), bayer::PixelLayout::Bgrx32});
}

} // namespace zerlok
