#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "LineImage.h"
#include "RowNet.h"

namespace {

// Views of every kind the reader hands the network: noise, an even grey, and dark bars on light.
std::vector<kavrin::GreyImage> someViews()
{
    std::vector<kavrin::GreyImage> views;
    std::mt19937 random(5);
    for (int i = 0; i < 12; ++i) {
        kavrin::GreyImage view(kavrin::kRowWidth, kavrin::kRowHeight, 200);
        if (i % 3 == 0)
            for (auto& v : view.pixels)
                v = static_cast<std::uint8_t>(random() % 256);
        else if (i % 3 == 1)
            for (int bar = 0; bar < 7; ++bar)
                for (int y = kavrin::kRowMargin; y < kavrin::kRowMargin + kavrin::kRowCharHeight; ++y)
                    for (int x = 16 + bar * 14 + static_cast<int>(random() % 4), w = 0; w < 3; ++w)
                        view.row(y)[x + w] = 30;
        views.push_back(view);
    }
    return views;
}

} // namespace

// As the character network, the row network runs eight channels at a time where the processor has
// AVX2 and four where it has not: a plate must read the same on both.
TEST(RowNet, GivesTheSameProbabilitiesWhateverTheProcessorsWidth)
{
    for (const kavrin::GreyImage& view : someViews()) {
        const kavrin::PlaceProbabilities wide = kavrin::placeProbabilities(view);
        const kavrin::PlaceProbabilities narrow = kavrin::placeProbabilitiesFourWide(view);
        EXPECT_EQ(std::memcmp(wide.data(), narrow.data(), sizeof wide), 0);
        for (const auto& place : wide) {
            float sum = 0;
            for (float p : place)
                sum += p;
            EXPECT_NEAR(sum, 1.0f, 1e-4f);
        }
    }
}

// A view of another size than the network's (an empty one, where a row gave none) shows no plate.
TEST(RowNet, AViewOfAnotherSizeShowsNoCharacterAnywhere)
{
    for (const kavrin::GreyImage& view : {kavrin::GreyImage(), kavrin::GreyImage(kavrin::kRowWidth + 2, kavrin::kRowHeight, 128)})
        for (const auto& place : kavrin::placeProbabilities(view))
            EXPECT_EQ(place[kavrin::kNoCharacter], 1.0f);
}
