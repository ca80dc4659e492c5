#pragma once

namespace kavrin::weights {

// The classifier's learned weights (CharacterWeights.cpp, written by tools/kavrin-train/train.py):
// convolutions as [out][in][3][3], dense layers as [out][in], each with its biases.
extern const float conv1[8 * 1 * 9];
extern const float conv1Bias[8];
extern const float conv2[16 * 8 * 9];
extern const float conv2Bias[16];
extern const float conv3[32 * 16 * 9];
extern const float conv3Bias[32];
extern const float dense1[64 * 288];
extern const float dense1Bias[64];
extern const float dense2[37 * 64];
extern const float dense2Bias[37];

} // namespace kavrin::weights
