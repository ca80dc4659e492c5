#pragma once

namespace kavrin {

// The least plate score (CharacterRecogniser) at which a reading is returned, chosen on photos of
// the tuning font families by tools/kavrin-train/calibrate (see plugins/kavrin/README.md).
inline constexpr double kAcceptance = 0.5;

} // namespace kavrin
