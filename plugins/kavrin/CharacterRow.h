#pragma once

#include <vector>

#include "BlobIndex.h"

namespace kavrin {

// A row of character blobs of like height, one after the other along a straight line: where a
// plate's text may be. `score` is higher for rows that look more like a plate's seven characters.
struct CharacterRow {
    std::vector<Blob> blobs; // left to right
    bool darkInk = true;
    double score = 0;

    double meanHeight() const;
    bool runTogether() const; // found among the pieces of a row that blur ran together
};

// The rows of four or more blobs found among the blobs of `index`, best first.
std::vector<CharacterRow> findCharacterRows(const BlobIndex& index, bool darkInk);

} // namespace kavrin
