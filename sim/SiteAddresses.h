#pragma once

#include "discovery/DiscoveryCodec.h"

namespace zerlok::sim {

// The cameras of a simulated site live on loopback from 127.0.1.1 on, 254 to a /24 network (the
// addresses ending in .0 and .255 are skipped): camera 254 is 127.0.1.254, camera 255 127.0.2.1,
// camera 1000 127.0.4.238, up to 127.0.255.254.
inline constexpr int kMaxSiteCameras = 255 * 254;

// The address of camera `number`, from 1 to kMaxSiteCameras.
constexpr Ipv4 siteCameraAddress(int number)
{
    const int index = number - 1;
    return {127, 0, static_cast<std::uint8_t>(1 + index / 254), static_cast<std::uint8_t>(1 + index % 254)};
}

} // namespace zerlok::sim
