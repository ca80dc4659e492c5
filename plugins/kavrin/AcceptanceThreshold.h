#pragma once

namespace kavrin {

// The least plate score (CharacterRecogniser) at which a reading is returned, chosen on photos of
// the tuning font families by tools/kavrin-train/kavrin-calibrate (plugins/kavrin/README.md):
// the lowest at which they read no more than 2 wrong plates.
inline constexpr double kAcceptance = 0.889382;

} // namespace kavrin
