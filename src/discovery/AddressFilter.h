#pragma once

#include <QString>

namespace zerlok {

// What is left of a typed address and where the caret goes.
struct FilteredAddress {
    QString text;
    int caret = 0;

    bool operator==(const FilteredAddress&) const = default;
};

// Keeps only what fits the shape of a dotted IPv4 address: at most three digits a group, groups of
// at most 255 (once a group passes 255 its further digits are dropped up to the next dot), a dot
// only after a digit, at most three dots. Every other character is dropped. The caret stays where
// it was unless a character was dropped; then it goes to where the last dropped character stood,
// which for a character just typed is where the caret was before the key.
FilteredAddress filterAddress(const QString& text, int caret);

} // namespace zerlok
