#pragma once

namespace kavrin {

// The least plate score (CharacterRecogniser) at which a reading is returned, chosen on photos of
// the tuning font families by tools/kavrin-train/kavrin-calibrate (plugins/kavrin/README.md) for
// the reader as it was before thin lines were erased from its search. Kept since: the calibration
// would now allow 0.633, and lower thresholds chosen on the tuning families have let the held-out
// road faces read wrong several times as often as the tuning ones (at 0.634, twice as many wrong
// plates as at this threshold on the second held-out set).
inline constexpr double kAcceptance = 0.756949;

} // namespace kavrin
