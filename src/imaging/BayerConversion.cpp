/*
 * Turns raw sensor data into a BMP file inside a single buffer. The four public conversions differ
 * only in the demosaicing method and white balance they pass to one shared routine, which measures
 * the gains, demosaics and then adds the header. A further function copies raw data into a new
 * buffer and picks one of the four.
 */
#include "imaging/BayerConversion.h"

#include <algorithm>

#include "imaging/BmpHeader.h"
#include "imaging/Demosaic.h"

namespace zerlok {

namespace {

using bayer::kHeight;
using bayer::kWidth;

void convertInPlace(std::uint8_t* buffer, std::int32_t length, bayer::Method method, bool whiteBalance)
{
    // A negative length becomes 0 before the cast; cast directly, it would turn into a huge size
    // and pass as a full frame.
    const auto usable = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int32_t>(length, 0)),
                                              bayer::kRawSize);
    const std::span<const std::uint8_t> raw(buffer, usable);
    const bayer::Gains gains = whiteBalance ? bayer::grayWorldGains(raw, kWidth) : bayer::Gains{};
    // The demosaicing copies the raw data aside before it writes, so the output may overlay it.
    std::uint8_t* pixels = buffer + bayer::kBmpHeaderSize;
    const std::ptrdiff_t rowBytes = std::ptrdiff_t{kWidth} * 3;
    // Row 0 goes to the last file row, 479 * 2256 bytes in, and the negative stride walks back
    // towards the header.
    bayer::demosaic(raw, kWidth, kHeight, method, gains,
                    {pixels + (kHeight - 1) * rowBytes, -rowBytes, bayer::PixelLayout::Bgr24});
    // Written last because its 54 bytes replace the first raw samples.
    writeBmpHeader(buffer, kWidth, kHeight);
}

} // namespace

void processeBayer(std::uint8_t* buffer, std::int32_t length)
{
    convertInPlace(buffer, length, bayer::Method::GradientCorrected, true);
}

void processeBayerNoWB(std::uint8_t* buffer, std::int32_t length)
{
    convertInPlace(buffer, length, bayer::Method::GradientCorrected, false);
}

void processeBayerFast(std::uint8_t* buffer, std::int32_t length)
{
    convertInPlace(buffer, length, bayer::Method::Bilinear, true);
}

void processeBayerFastNoWB(std::uint8_t* buffer, std::int32_t length)
{
    convertInPlace(buffer, length, bayer::Method::Bilinear, false);
}

Bytes rawToBmp(std::span<const std::uint8_t> raw, int format, bool photo)
{
    Bytes buffer(bayer::kBmpSize);
    const auto length = static_cast<std::int32_t>(std::min(raw.size(), buffer.size()));
    std::copy_n(raw.begin(), length, buffer.begin());
    const bool whiteBalance = format == kFormatBayer;
    if (photo)
        (whiteBalance ? processeBayer : processeBayerNoWB)(buffer.data(), length);
    else
        (whiteBalance ? processeBayerFast : processeBayerFastNoWB)(buffer.data(), length);
    return buffer;
}

} // namespace zerlok
