#pragma once

#include <string>
#include <vector>

#include "FontFamilies.h"
#include "RoadPhoto.h"

namespace zerlok::plates {

// The conditions photos are made under. Base: plates 20-60 px high, within 3 degrees, JPEG
// quality 80-95, mild noise. Each other condition changes one thing from there.
enum class Condition {
    Base,
    Small,       // plate height 14-60 px
    Rotation,    // within 10 degrees
    Perspective, // one end up to 1.7 times as tall as the other, the plate foreshortened
    Blur,        // Gaussian, sigma 0.8-1.6 px
    Motion,      // horizontal, 3-7 px
    Noise,       // sigma 8-16 grey levels
    Jpeg,        // quality 30-95
    Night,       // the scene dark, the plate lit by the flash, no glare
    Dirt,        // mud spots on the plate
    Sticker,     // a sticker with text on the car
    Covered,     // one character half covered by a foreign blob: must read as nothing
    Windows,     // no plate: a facade with rows of windows fills the picture
    Stickers,    // no plate: a car with a sticker and its lettering
    Lettering,   // no plate: a car with its make and model lettering, a building behind
};

const char* conditionName(Condition condition);
// A plate is to be read in the photo (false for Covered and the plate-free conditions).
bool expectsPlate(Condition condition);
const std::vector<Condition>& allConditions();

// How one family's faces are set on plates: condensed and emboldened as road plates are.
Lettering letteringFor(const FontFace& face, std::uint64_t seed);

// A random plate text, ABC1234 or ABC1D23 as `mercosul`.
std::string plateText(std::uint64_t seed, bool mercosul);

// The recipe of photo `index` of `condition` in a face of `family`, 1600 x 1200 when `large` else
// 752 x 480. `faces` holds the family's faces, loaded.
PhotoRecipe photoRecipe(Condition condition, const std::vector<const FontFace*>& faces, int index, bool large);

// The index of the first photo the acceptance threshold is chosen on (kavrin-calibrate), which
// kavrin-diagnose and kavrin-time read too: far from the benchmark's indices and the training's.
inline constexpr int kTuningPhotoIndex = 2000000;

} // namespace zerlok::plates
