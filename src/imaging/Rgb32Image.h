#pragma once

#include <QImage>

namespace zerlok {

// Makes `image` an RGB32 picture of `size`, reusing its buffer when it already is one (video
// decodes every frame into the same picture); false when there is no memory for it.
inline bool prepareRgb32(QImage& image, QSize size)
{
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    return !image.isNull();
}

} // namespace zerlok
