/*
 * Samples an RGB picture at each sensor site by nearest pixel and keeps only the channel that the
 * site's colour filter passes, scaled by the sensor's response.
 */
#include "sim/BayerMosaic.h"

#include "imaging/BayerLayout.h"

namespace zerlok::sim {

Bytes mosaic(const RgbImage& image, SensorResponse response)
{
    Bytes raw(bayer::kRawSize);
    if (image.width <= 0 || image.height <= 0)
        return raw;
    // Gains are in 256ths, so 68 percent becomes 174 and a red level of 200 gives 200 * 174 >> 8 =
    // 135.
    const int gains[3] = {response.redPercent * 256 / 100, response.greenPercent * 256 / 100,
                          response.bluePercent * 256 / 100};
    std::uint8_t* out = raw.data();
    for (int y = 0; y < bayer::kHeight; ++y) {
        const int sy = y * image.height / bayer::kHeight;
        for (int x = 0; x < bayer::kWidth; ++x) {
            const int sx = x * image.width / bayer::kWidth;
            const auto channel = static_cast<int>(bayer::filterAt(x, y)); // 0 red, 1 green, 2 blue
            const int value = image.at(sx, sy)[channel] * gains[channel] >> 8;
            *out++ = static_cast<std::uint8_t>(value > 255 ? 255 : value);
        }
    }
    return raw;
}

} // namespace zerlok::sim
