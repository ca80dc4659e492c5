#pragma once

#include <vector>

#include "GreyImage.h"

namespace kavrin {

// A connected group of ink pixels: a character candidate.
struct Blob {
    Box box;
    int area = 0;
    bool piece = false; // cut from characters that blur or foreshortening ran together
    bool cut = false;   // a group also cut into pieces: taken whole only where pieces are not

    int centreX2() const { return box.left + box.right; } // twice the centre, to stay in integers
    double centreX() const { return (box.left + box.right) / 2.0; }
    double centreY() const { return (box.top + box.bottom) / 2.0; }
};

// The ink of a picture: pixels darker (`darkInk`) or brighter than the mean of the square around
// them by more than `offset`, in one byte per pixel (1 ink, 0 not).
struct InkOptions {
    bool darkInk = true;
    int radius = 12;
    int offset = 12;
};
std::vector<std::uint8_t> markInk(const GreyImage& image, const InkOptions& options);
// The ink of both kinds, as markInk marks each, from one pass over the picture's squares.
struct InkBothWays {
    std::vector<std::uint8_t> dark;
    std::vector<std::uint8_t> light;
};
InkBothWays markInkBothWays(const GreyImage& image, int radius, int offset);

// The 8-connected groups of ink of a picture with one byte per pixel (nonzero: ink), as runs of
// ink along its rows, each run numbered with its group (groups numbered 0, 1, ... in the order
// of their first pixels, row by row).
struct InkRun {
    int y, left, right; // columns [left, right) of row y
    int group;
};
struct InkGroups {
    std::vector<InkRun> runs;
    int count = 0;

    std::vector<Box> boxes() const; // by group number
};
InkGroups inkGroups(const std::vector<std::uint8_t>& ink, int width, int height);

// Widths of groups of ink, in heights. A group no wider than kWidestCharacter is one character;
// one no wider than kMaxBlobWidth is still taken whole (two small characters that ran together)
// but may hold narrow characters that blur or foreshortening ran together, and is also cut into
// pieces at kCharacterPitch; a wider one, up to a plate's whole row, only cut.
inline constexpr double kWidestCharacter = 1.2;
inline constexpr double kMaxBlobWidth = 2.1;
inline constexpr double kMaxRunTogether = 7.5;
inline constexpr double kCharacterPitch = 0.7;

// The 8-connected groups of ink whose height lies in [minHeight, maxHeight] and that are no
// wider than two characters (small characters run together), in no particular order. A group
// wider than a character but no wider than a plate's row may be characters that blur or
// foreshortening ran together: it is also (`cut`), or only where wider than two characters, cut
// into pieces a character's pitch wide (each piece's box its own ink's), so that their row is
// still found among the pieces.
std::vector<Blob> characterBlobs(const std::vector<std::uint8_t>& ink, int width, int height, int minHeight,
                                 int maxHeight);

} // namespace kavrin
