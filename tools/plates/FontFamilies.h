#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FontFace.h"

namespace zerlok::plates {

// What a typeface family is used for. Whole families (with the faces derived from them) are
// kept apart, so that the figures come from lettering the reader never saw.
enum class FamilyUse {
    Training, // characters the recogniser learns from (both networks)
    // Families added for the row network after the character network was fitted: only the row
    // network learns from them, so that the character network stays what its script remakes.
    RowTraining,
    Tuning,   // photos its acceptance threshold is chosen on
    HeldOut,  // photos the benchmark's figures come from, never used before
    // A second held-out set, added once the first had been measured across many trials and its
    // failures were known: a change made after one of them is measured here, never seen before.
    SecondHeldOut,
    // A third, fixed before the second had been read for a second decision: the clean one for
    // the next.
    ThirdHeldOut,
    // A fourth, fixed once the third had decided twice: the clean one for the next.
    FourthHeldOut,
    // A fifth, fixed once the fourth had decided 3.0: it judged the next candidate.
    FifthHeldOut,
    // A sixth, fixed once the fifth had judged: it judged 3.1.
    SixthHeldOut,
    // A seventh, fixed once the sixth had judged 3.1: it judged a change to the search.
    SeventhHeldOut,
};

struct FontFamily {
    std::string name;
    FamilyUse use;
    std::vector<std::string> files; // its upright faces, from Debian's font packages
};

// Every family, in a fixed order (scripts/install-bench-deps.sh installs them).
const std::vector<FontFamily>& fontFamilies();

std::vector<FontFamily> familiesFor(FamilyUse use);

const char* useName(FamilyUse use);

// A family's faces that could be loaded (none where its package is not installed).
struct LoadedFaces {
    std::vector<std::unique_ptr<FontFace>> owned;
    std::vector<const FontFace*> faces;
};
LoadedFaces loadFaces(const FontFamily& family);

} // namespace zerlok::plates
