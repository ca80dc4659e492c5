#include "ui/ImageView.h"

#include <QPainter>

namespace zerlok {

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    repaintPacer_.setSingleShot(true);
    repaintPacer_.setInterval(kRepaintIntervalMs);
    connect(&repaintPacer_, &QTimer::timeout, this, [this] {
        if (repaintPending_) {
            repaintPending_ = false;
            update();
            repaintPacer_.start();
        }
    });
}

void ImageView::setImage(const QImage& image)
{
    image_ = image;
    imageChanged();
}

void ImageView::imageChanged()
{
    if (repaintPacer_.isActive()) {
        repaintPending_ = true;
        return;
    }
    update();
    repaintPacer_.start();
}

void ImageView::setStretch(bool stretch)
{
    if (stretch == stretch_)
        return;
    stretch_ = stretch;
    update();
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    if (stretch_ && image_.size() != size()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
        return;
    }
    const QPoint origin((width() - image_.width()) / 2, (height() - image_.height()) / 2);
    painter.drawImage(origin, image_);
}

} // namespace zerlok
