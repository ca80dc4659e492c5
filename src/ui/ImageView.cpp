#include "ui/ImageView.h"

#include <QPainter>

namespace zerlok {

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void ImageView::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
        return;
    }
    const QPoint origin((width() - image_.width()) / 2, (height() - image_.height()) / 2);
    painter.drawImage(origin, image_);
}

} // namespace zerlok
