#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "CharacterNet.h"

namespace {

// Cells of every kind the reader hands the network: noise, and strokes of ink on an empty cell.
std::vector<kavrin::GlyphCell> someCells()
{
    std::vector<kavrin::GlyphCell> cells;
    std::mt19937 random(3);
    for (int i = 0; i < 40; ++i) {
        kavrin::GlyphCell cell{};
        if (i % 2 == 0)
            for (auto& v : cell)
                v = static_cast<std::uint8_t>(random() % 256);
        else
            for (int stroke = 0; stroke < 4; ++stroke) {
                const int x = static_cast<int>(random() % 20), y = static_cast<int>(random() % 20);
                const bool upright = random() % 2 == 0;
                for (int k = 0; k < 12 && (upright ? y + k : x + k) < kavrin::kCellWidth; ++k)
                    cell[static_cast<std::size_t>((upright ? y + k : y) * kavrin::kCellWidth + (upright ? x : x + k))] = 255;
            }
        cells.push_back(cell);
    }
    return cells;
}

} // namespace

// A processor with AVX2 runs the network eight channels at a time, one without it four: a plate
// must read the same on both, so every probability must be the same to the bit.
TEST(CharacterNet, GivesTheSameProbabilitiesWhateverTheProcessorsWidth)
{
    for (const kavrin::GlyphCell& cell : someCells()) {
        const auto wide = kavrin::classProbabilities(cell);
        const auto narrow = kavrin::classProbabilitiesFourWide(cell);
        EXPECT_EQ(std::memcmp(wide.data(), narrow.data(), sizeof wide), 0);
        float sum = 0;
        for (float p : wide)
            sum += p;
        EXPECT_NEAR(sum, 1.0f, 1e-4f);
    }
}
