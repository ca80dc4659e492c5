#pragma once

namespace kavrin {

// The least plate score (CharacterRecogniser) at which a reading is returned, chosen on photos of
// the tuning font families: the lowest at which they read no more wrong plates than reader 2.12 did
// (2). kavrin-calibrate's own choice, 0.848451, let the held-out faces read wrong twice as often as
// 2.12 (plugins/kavrin/README.md, Figures).
inline constexpr double kAcceptance = 0.984743;

} // namespace kavrin
