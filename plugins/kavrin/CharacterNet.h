#pragma once

#include <array>

#include "GlyphCell.h"

namespace kavrin {

// The classes of the character classifier: A-Z, 0-9 and "no character" (a window, a blob, a
// character cut or joined by something foreign).
inline constexpr int kClassCount = 37;
inline constexpr int kNoCharacter = 36;
char classCharacter(int cls);
int characterClass(char c); // A-Z or 0-9: classCharacter's inverse

// A small convolutional network over a character cell: three 3 x 3 convolutions (16, 32 and 64
// channels, each followed by ReLU and a 2 x 2 maximum), a hidden layer of 128 and the 37 classes.
// Its weights are learned by tools/kavrin-train/train.py from characters rendered in the
// training font families (CharacterWeights.cpp).
std::array<float, kClassCount> classProbabilities(const GlyphCell& cell);
// The same, four channels at a time as on a processor without AVX2, where classProbabilities runs
// eight: both give the same probabilities to the bit.
std::array<float, kClassCount> classProbabilitiesFourWide(const GlyphCell& cell);

} // namespace kavrin
