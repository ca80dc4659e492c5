#pragma once

namespace kavrin::weights {

// The row network's shape (tools/kavrin-train/train_rows.py builds the same): a row's view 32 x 128,
// five 3 x 3 convolutions, all but the third halving both sides, a hidden layer, and 37 classes at
// each of a plate's seven places.
inline constexpr int kRowViewHeight = 32;
inline constexpr int kRowViewWidth = 128;
inline constexpr int kRowChannels1 = 24;
inline constexpr int kRowChannels2 = 48;
inline constexpr int kRowChannels3 = 64;
inline constexpr int kRowChannels4 = 96;
inline constexpr int kRowChannels5 = 96;
inline constexpr int kRowHidden = 256;
inline constexpr int kRowPlaces = 7;
inline constexpr int kRowClasses = 37;
inline constexpr int kRowFlatPixels = (kRowViewHeight / 16) * (kRowViewWidth / 16);
inline constexpr int kRowFlat = kRowChannels5 * kRowFlatPixels;

// Its learned weights (RowWeights.cpp, written by train_rows.py): convolutions as [out][in][3][3],
// with any normalisation folded in, dense layers as [out][in], each with its biases.
extern const float rowConv1[kRowChannels1 * 1 * 9];
extern const float rowConv1Bias[kRowChannels1];
extern const float rowConv2[kRowChannels2 * kRowChannels1 * 9];
extern const float rowConv2Bias[kRowChannels2];
extern const float rowConv3[kRowChannels3 * kRowChannels2 * 9];
extern const float rowConv3Bias[kRowChannels3];
extern const float rowConv4[kRowChannels4 * kRowChannels3 * 9];
extern const float rowConv4Bias[kRowChannels4];
extern const float rowConv5[kRowChannels5 * kRowChannels4 * 9];
extern const float rowConv5Bias[kRowChannels5];
extern const float rowDense1[kRowHidden * kRowFlat];
extern const float rowDense1Bias[kRowHidden];
extern const float rowDense2[kRowPlaces * kRowClasses * kRowHidden];
extern const float rowDense2Bias[kRowPlaces * kRowClasses];

} // namespace kavrin::weights
