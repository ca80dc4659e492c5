#pragma once

#include <vector>

#include "CharacterRow.h"

namespace kavrin {

// Whether a row of characters stands alone, as a plate's does, rather than among other rows of
// its kind: a plate holds one row of characters of its height (its frame, city line, band,
// screws and the car around it are no such row), where a building's windows or a grille have
// the next row of the same blobs just above or below. `blobs` are all the character-like blobs
// of the row's picture and ink.
bool standsAlone(const CharacterRow& row, const BlobIndex& blobs);

} // namespace kavrin
