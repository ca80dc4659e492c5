#include "ui/ImageView.h"

#include <QPainter>

namespace zerlok {

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    // The picture covers the control (Image1 is sized to it), so the window beneath need not be
    // painted first at every video frame; paintEvent fills whatever the picture leaves.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    QPainter painter(this);
    const QPoint origin((width() - image_.width()) / 2, (height() - image_.height()) / 2);
    if (image_.isNull() || (!stretch_ && !QRect(origin, image_.size()).contains(rect())))
        painter.fillRect(rect(), palette().window());
    if (image_.isNull())
        return;
    if (stretch_ && image_.size() != size()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
        return;
    }
    painter.drawImage(origin, image_);
}

} // namespace zerlok
