#pragma once

#include <array>

#include "CharacterNet.h"
#include "GreyImage.h"

namespace kavrin {

// A plate's seven places, each with its class probabilities (CharacterNet.h's classes: A-Z, 0-9
// and "no character").
inline constexpr int kPlaces = 7;
using PlaceProbabilities = std::array<std::array<float, kClassCount>, kPlaces>;

// A convolutional network over a row's view (rowImage, LineImage.h) that reads the seven
// characters of a plate without parting them: a row that blur ran together, or whose characters
// touch, is read as it is, in grey. Five 3 x 3 convolutions (24, 48, 64, 96 and 96 channels, each
// followed by ReLU, all but the third by a 2 x 2 maximum), a hidden layer of 256, and the 37
// classes at each place; "no character" at every place where the row is no plate's. The view is
// brought to mean 0 and deviation 1 first, so that a dim or faint row reads as a bright one. Its
// weights are learned by tools/kavrin-train/train_rows.py from rows found in road photos of the
// training font families (RowWeights.cpp).
PlaceProbabilities placeProbabilities(const GreyImage& rowView);
// The same, four channels at a time as on a processor without AVX2: the same probabilities to the
// bit.
PlaceProbabilities placeProbabilitiesFourWide(const GreyImage& rowView);

} // namespace kavrin
