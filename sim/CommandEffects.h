#pragma once

#include "sim/CameraSettings.h"
#include "sim/CommandDecoder.h"

namespace zerlok::sim {

// Applies a settings command to the settings, the way the camera keeps them: values beyond a
// setting's range are cut to the range, switches take any nonzero byte as on. Commands that are
// not settings (image requests, factory defaults, network) leave the settings alone.
void applyCommand(CameraSettings& settings, const Command& command);

// Applies a network command (0x21 to 0x24) to a configuration; others leave it alone.
void applyNetworkCommand(NetworkConfig& config, const Command& command);

// True for the network commands, which take effect only after a restart.
bool isNetworkCommand(std::uint8_t code);

} // namespace zerlok::sim
