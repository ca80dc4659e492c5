#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Blobs.h"
#include "ThinLines.h"

// The plate search's first stage: ink marked against its surroundings, then grouped.

namespace {

struct Mask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink;
};

// '#' is ink.
Mask maskOf(const std::vector<std::string>& rows)
{
    Mask m{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
    for (const std::string& row : rows)
        for (const char c : row)
            m.ink.push_back(c == '#' ? 1 : 0);
    return m;
}

// The groups taken whole, without the pieces of those that may be characters run together.
std::vector<kavrin::Blob> blobsOf(const Mask& m)
{
    std::vector<kavrin::Blob> blobs = kavrin::characterBlobs(m.ink, m.width, m.height, 1, m.height);
    std::erase_if(blobs, [](const kavrin::Blob& b) { return b.piece; });
    return blobs;
}

// Every blob of characters two to four high, pieces too, left to right (a whole group before its
// pieces).
std::vector<kavrin::Blob> blobsLeftToRight(const Mask& m)
{
    std::vector<kavrin::Blob> blobs = kavrin::characterBlobs(m.ink, m.width, m.height, 2, 4);
    std::sort(blobs.begin(), blobs.end(), [](const auto& a, const auto& b) {
        return std::pair{a.box.left, -a.box.width()} < std::pair{b.box.left, -b.box.width()};
    });
    return blobs;
}

TEST(Blobs, GroupsInkThatTouchesAlsoCornerToCorner)
{
    // Two arms that meet only at their foot, a staircase touching only at corners, and a third arm
    // that joins a group already made of two: each one group, with its box and its ink counted.
    const Mask m = maskOf({"#.#..#....#.#.#",
                           "#.#...#...#.#.#",
                           "#.#....#..#.#.#",
                           "###.....#.#####"});
    std::vector<kavrin::Blob> blobs = blobsOf(m);
    ASSERT_EQ(blobs.size(), 3u);
    std::sort(blobs.begin(), blobs.end(), [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
    EXPECT_EQ(blobs[0].box.left, 0);
    EXPECT_EQ(blobs[0].box.right, 3);
    EXPECT_EQ(blobs[0].area, 9);
    EXPECT_EQ(blobs[1].box.left, 5);
    EXPECT_EQ(blobs[1].box.right, 9);
    EXPECT_EQ(blobs[1].area, 4);
    EXPECT_EQ(blobs[2].box.left, 10);
    EXPECT_EQ(blobs[2].box.right, 15);
    EXPECT_EQ(blobs[2].box.top, 0);
    EXPECT_EQ(blobs[2].box.bottom, 4);
    EXPECT_EQ(blobs[2].area, 14);
}

TEST(Blobs, KeepsOnlyGroupsOfACharactersHeightAndWidth)
{
    const Mask m = maskOf({"#...#########",
                           "#............",
                           "#...#........",
                           "#............"});
    // A bar four high, a flat run (wider than a plate's whole row of its height) and a speck.
    EXPECT_EQ(kavrin::characterBlobs(m.ink, m.width, m.height, 2, 4).size(), 1u);
    EXPECT_EQ(kavrin::characterBlobs(m.ink, m.width, m.height, 1, 4).size(), 2u);
}

TEST(Blobs, CharactersRunTogetherAreCutIntoPiecesThatFollowTheirInk)
{
    // A tilted row three times as wide as it is high, run together into one group: four pieces
    // at a character's pitch, each boxed around its own ink, so the row's tilt is kept. Then a
    // group one and a half times as wide as high beside one as wide as high: the first taken
    // whole, flagged as also cut, and cut into two pieces; the second one character, never cut.
    const std::vector<kavrin::Blob> row = blobsLeftToRight(maskOf({"######......",
                                                                   "############",
                                                                   "############",
                                                                   "......######"}));
    ASSERT_EQ(row.size(), 4u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_TRUE(row[i].piece);
        EXPECT_EQ(row[i].box.left, 3 * static_cast<int>(i));
        EXPECT_EQ(row[i].box.width(), 3);
        EXPECT_EQ(row[i].box.top, i < 2 ? 0 : 1);
        EXPECT_EQ(row[i].box.bottom, i < 2 ? 3 : 4);
        EXPECT_EQ(row[i].area, 9);
    }
    const std::vector<kavrin::Blob> pair = blobsLeftToRight(maskOf({"######..####",
                                                                    "######..####",
                                                                    "######..####",
                                                                    "######..####"}));
    ASSERT_EQ(pair.size(), 4u);
    EXPECT_TRUE(pair[0].cut && !pair[0].piece);
    EXPECT_EQ(pair[0].box.width(), 6);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(pair[i].piece);
        EXPECT_EQ(pair[i].box.width(), 3);
        EXPECT_EQ(pair[i].area, 12);
    }
    EXPECT_FALSE(pair[3].cut || pair[3].piece);
    EXPECT_EQ(pair[3].box.left, 8);
    EXPECT_FALSE(blobsOf(maskOf({"#", "#"})).front().piece);
}

TEST(Blobs, CharactersStandingOnAFramesLineArePartedFromIt)
{
    // Three characters four high standing on a frame's line, one pixel thick and a whole row long,
    // and below it a band as long but four thick. Joined by the line, the characters are one group
    // too wide for characters; with the line erased, three, each with the bit of line under its
    // stem. The short bar of the T and the band are no thin lines and stay.
    Mask m = maskOf({"..###...#.#...###.......",
                     "..#.....#.#....#........",
                     "..###...###....#........",
                     "..#.......#....#........",
                     "########################",
                     "........................",
                     "########################",
                     "########################",
                     "########################",
                     "########################"});
    EXPECT_TRUE(blobsOf(m).empty());
    const Mask before = m;
    kavrin::eraseThinLines(m.ink, m.width, m.height, 8);
    for (int x = 0; x < m.width; ++x) {
        const auto at = [&](int y) { return static_cast<std::size_t>(y * m.width + x); };
        EXPECT_EQ(m.ink[at(4)], x == 2 || x == 10 || x == 15 ? 1 : 0) << "line at " << x;
        for (int y = 0; y < m.height; ++y) {
            if (y != 4) {
                EXPECT_EQ(m.ink[at(y)], before.ink[at(y)]) << x << "," << y;
            }
        }
    }
    std::vector<kavrin::Blob> blobs = blobsOf(m);
    ASSERT_EQ(blobs.size(), 3u);
    std::sort(blobs.begin(), blobs.end(), [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
    const int lefts[] = {2, 8, 14};
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        EXPECT_EQ(blobs[i].box.left, lefts[i]);
        EXPECT_EQ(blobs[i].box.width(), 3);
        EXPECT_EQ(blobs[i].box.top, 0);
        EXPECT_EQ(blobs[i].box.bottom, 5);
    }
}

TEST(Blobs, MarksInkAgainstItsSurroundingsUpToThePicturesEdges)
{
    // A square of ink in the middle and one in a corner: dark on light, then light on dark.
    const auto square = [](int x, int y) { return (x >= 25 && x < 31 && y >= 15 && y < 21) || (x < 4 && y < 4); };
    for (const bool darkInk : {true, false}) {
        kavrin::GreyImage image{60, 40, static_cast<std::uint8_t>(darkInk ? 200 : 40)};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (square(x, y))
                    image.row(y)[x] = darkInk ? 40 : 200;
        const std::vector<std::uint8_t> ink = kavrin::markInk(image, {darkInk, 12, 12});
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                EXPECT_EQ(ink[static_cast<std::size_t>(y * 60 + x)], square(x, y) ? 1 : 0)
                    << (darkInk ? "dark" : "light") << " ink at " << x << "," << y;
        // Both kinds marked in one pass are each the same as marked alone.
        const kavrin::InkBothWays both = kavrin::markInkBothWays(image, 12, 12);
        EXPECT_EQ(darkInk ? both.dark : both.light, ink);
        EXPECT_EQ(darkInk ? both.light : both.dark, kavrin::markInk(image, {!darkInk, 12, 12}));
    }
}

} // namespace
