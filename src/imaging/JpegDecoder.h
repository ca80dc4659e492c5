#pragma once

#include <cstdint>
#include <span>

#include <QImage>

#include "imaging/DecodeResult.h"

namespace zerlok {

// True when the data is at least 4 bytes long, starts with FF D8 and ends with FF D9.
bool isValidJpeg(std::span<const std::uint8_t> data);

// Largest picture the decoders accept, in pixels, so that a forged header cannot make the
// program allocate without bound (64 Mpixel, 256 MiB as RGB32).
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t{64} << 20;

// Decodes a JPEG straight into `image` as QImage::Format_RGB32. When `image` already has the
// picture's size and format its buffer is reused (video decodes every frame into the same
// image); otherwise it is replaced. Broken data returns an error, never ends the process. If the
// header cannot be read `image` is left as it was; a failure further on may leave it partly
// overwritten.
DecodeResult decodeJpeg(std::span<const std::uint8_t> data, QImage& image);

} // namespace zerlok
