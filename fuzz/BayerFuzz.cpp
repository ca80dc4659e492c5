// Arbitrary raw sensor data through the Bayer conversions; the first byte picks the format and
// whether the reply is a photo or a video frame.
#include <QImage>

#include <cstddef>
#include <cstdint>

#include "imaging/BayerConversion.h"
#include "imaging/RawDisplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::span<const std::uint8_t> raw(data + 1, size - 1);
    const int format = data[0] & 1 ? zerlok::kFormatBayerNoWB : zerlok::kFormatBayer;
    if (data[0] & 2) {
        QImage image;
        zerlok::rawToDisplay(raw, format, image);
        return 0;
    }
    const zerlok::Bytes bmp = zerlok::rawToBmp(raw, format, (data[0] & 4) != 0);
    return static_cast<int>(bmp.size() & 0);
}
