// Arbitrary image data through the JPEG and BMP decoders and the Bayer conversion.
#include <QImage>

#include <cstddef>
#include <cstdint>

#include "imaging/BayerConversion.h"
#include "imaging/ImageDecoder.h"
#include "imaging/JpegDecoder.h"

// Gives the whole input to both decoders and, if its first byte is below 8, to the raw conversions
// too. Bit 0 picks format 2 or 3, bit 1 the flag of rawToBmp(): byte 3 means format 3, flag set.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    QImage image;
    zerlok::decodeJpeg(bytes, image);
    zerlok::decodeBmp(bytes, image);
    if (size > 0 && data[0] < 8) {
        const zerlok::Bytes bmp = zerlok::rawToBmp(bytes, 2 + (data[0] & 1), data[0] & 2);
        zerlok::rawToDisplay(bytes, 2 + (data[0] & 1), image);
        return static_cast<int>(bmp.size() & 0);
    }
    return 0;
}
