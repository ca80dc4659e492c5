#pragma once

namespace kavrin::weights {

// The classifier's shape (tools/kavrin-train/train.py builds the same): a square cell, three
// 3 x 3 convolutions each halving the side, a hidden layer, 37 classes.
inline constexpr int kCellSide = 24;
inline constexpr int kChannels1 = 16;
inline constexpr int kChannels2 = 32;
inline constexpr int kChannels3 = 64;
inline constexpr int kHidden = 128;
inline constexpr int kOutputs = 37;
inline constexpr int kFlat = kChannels3 * (kCellSide / 8) * (kCellSide / 8);

// Its learned weights (CharacterWeights.cpp, written by train.py): convolutions as
// [out][in][3][3], with any normalisation folded in, dense layers as [out][in], each with its
// biases.
extern const float conv1[kChannels1 * 1 * 9];
extern const float conv1Bias[kChannels1];
extern const float conv2[kChannels2 * kChannels1 * 9];
extern const float conv2Bias[kChannels2];
extern const float conv3[kChannels3 * kChannels2 * 9];
extern const float conv3Bias[kChannels3];
extern const float dense1[kHidden * kFlat];
extern const float dense1Bias[kHidden];
extern const float dense2[kOutputs * kHidden];
extern const float dense2Bias[kOutputs];

} // namespace kavrin::weights
