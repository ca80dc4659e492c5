#pragma once

namespace kavrin {

// The least plate score (CharacterRecogniser) at which a reading is returned, chosen on photos of
// the tuning font families by tools/kavrin-train/kavrin-calibrate (plugins/kavrin/README.md).
inline constexpr double kAcceptance = 0.756949;

} // namespace kavrin
