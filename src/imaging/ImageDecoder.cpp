#include "imaging/ImageDecoder.h"

#include <limits>

#include "imaging/JpegDecoder.h"

namespace zerlok {

DecodeResult decodeBmp(std::span<const std::uint8_t> data, QImage& image)
{
    DecodeResult result;
    QImage loaded;
    if (data.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()))
        loaded.loadFromData(data.data(), static_cast<int>(data.size()), "BMP");
    if (loaded.isNull()) {
        result.error = QStringLiteral("Bitmap ilegível (%1 bytes)").arg(data.size());
        return result;
    }
    image = std::move(loaded);
    result.ok = true;
    return result;
}

DecodeResult decodeImage(int format, std::span<const std::uint8_t> data, QImage& image)
{
    return format == kFormatJpeg ? decodeJpeg(data, image) : decodeBmp(data, image);
}

} // namespace zerlok
