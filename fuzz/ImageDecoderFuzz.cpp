// Arbitrary image data through the JPEG and BMP decoders: whole, as photos are decoded, and as
// video is shown, reduced and cropped.
#include <QImage>

#include <cstddef>
#include <cstdint>

#include "imaging/ImageDecoder.h"
#include "imaging/JpegDecoder.h"

namespace {

// Whole decodes of large pictures cost far more than their bytes; they are left to the smaller
// inputs, which run the same code, so that the fuzzer keeps its pace.
constexpr std::int64_t kWholeDecodeLimit = std::int64_t{1} << 21;

bool smallEnough(const zerlok::DecodeResult& result)
{
    return std::int64_t{result.pictureSize.width()} * result.pictureSize.height() <= kWholeDecodeLimit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (int format : {zerlok::kFormatJpeg, 0}) {
        QImage shown;
        const zerlok::DecodeResult cropped = zerlok::decodeImageForDisplay(format, bytes, false, shown);
        zerlok::decodeImageForDisplay(format, bytes, true, shown);
        if (smallEnough(cropped)) {
            QImage whole;
            zerlok::decodeImage(format, bytes, whole);
        }
    }
    return 0;
}
