#pragma once

#include <QSize>

namespace zerlok {

// Largest frame the image area shows a picture in.
inline constexpr int kDisplayWidth = 800;
inline constexpr int kDisplayHeight = 600;

// Width at which a picture larger than the image area is shown: its width divided by the
// smallest whole divisor at which both sides fit (1600 x 1200 -> 800, 2048 x 1536 -> 682).
int fitImageWidth(int width, int height);

// Size of `Image1` for a picture and whether the picture is scaled into it.
struct DisplayFit {
    QSize size;
    bool stretch = false;
};

// A picture that fits the area is shown at its own size, never stretched. A larger one gets the
// frame of `fitImageWidth` with the height in proportion, stretched only when the user asked for
// it ("Redimensionar"); otherwise its middle part is shown at full scale.
DisplayFit fitDisplay(QSize picture, bool stretchChecked);

} // namespace zerlok
