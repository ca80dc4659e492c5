#pragma once

#include <cstdint>
#include <span>

#include <QImage>

#include "imaging/DecodeResult.h"
#include "imaging/JpegMarkers.h"

namespace zerlok {

// Decodes a JPEG straight into `image` as QImage::Format_RGB32. When `image` already has the
// picture's size and format its buffer is reused (video decodes every frame into the same
// image); otherwise it is replaced. Broken data returns an error, never ends the process. If the
// header cannot be read `image` is left as it was; a failure further on may leave it partly
// overwritten. A picture over kMaxDecodedPixels (ImageLimits.h) is refused from its header.
DecodeResult decodeJpeg(std::span<const std::uint8_t> data, QImage& image);

// Decodes only what Image1 shows of the picture (shownRegion): with "Redimensionar" ticked the
// whole picture reduced by libjpeg's DCT scaling (and a box filter where the scale falls between
// two of libjpeg's), otherwise the middle part at full scale without decoding the rest. A
// picture that fits the image area is decoded whole. For video, whose frames are only shown.
DecodeResult decodeJpegForDisplay(std::span<const std::uint8_t> data, bool stretchChecked, QImage& image);

} // namespace zerlok
