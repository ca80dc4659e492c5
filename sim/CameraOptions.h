#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/ReplyBuilders.h"

namespace zerlok::sim {

// Picture size of the synthetic scene; raw Bayer frames are always 752 x 480.
enum class ImageSize { Small, Large }; // 752 x 480, 1600 x 1200

struct CameraOptions {
    FirmwareVersion version;
    ImageSize size = ImageSize::Small;
    std::vector<std::string> imageFiles; // served in turn instead of the synthetic scene when set
    std::uint8_t videoCode = 0x01;       // reply code of video frames: 0x01 or 0x0B
    bool bmpTrailer = false;             // BMP photos followed by the seven plate characters
    bool ackZero = false;                // acknowledgements (and 0x17, 0x23) with status 0
    bool badJpegEnd = false;             // JPEG photos end FF D0 instead of FF D9
    bool realisticPlates = false;        // plates in a real font, turned, blurred, noisy, some by night
    // 0: the lone camera, at the factory settings. From 1: one camera of a site, whose settings,
    // MAC, clock phase and plates are drawn from this number (CameraSeed.h). Read at construction.
    std::uint32_t seed = 0;
};

} // namespace zerlok::sim
