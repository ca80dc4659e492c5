#pragma once

#include <QRect>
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

// What of a picture `Image1` shows: `part` of it (in its pixels) at `size`. A picture that fits is
// shown whole at its own size; a larger one, stretched, whole at the fitted size; not stretched,
// its middle part at full scale, centred as `Image1` centres a picture larger than itself.
struct ShownRegion {
    QRect part;
    QSize size;

    bool reduced() const { return part.size() != size; }
};

ShownRegion shownRegion(QSize picture, bool stretchChecked);

} // namespace zerlok
