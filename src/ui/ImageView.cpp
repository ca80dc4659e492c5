#include "ui/ImageView.h"

#include <QPainter>

namespace zerlok {

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    // The picture covers the control (Image1 is sized to it), so the window beneath need not be
    // painted first at every video frame; paintEvent fills whatever the picture leaves.
    setAttribute(Qt::WA_OpaquePaintEvent);
    repaintPacer_.setSingleShot(true);
    connect(&repaintPacer_, &QTimer::timeout, this, &ImageView::repaintNow);
}

void ImageView::setImage(const QImage& image)
{
    image_ = image;
    imageChanged();
}

// A picture that comes a repaint interval or more after the last repaint is painted at once; one
// that comes sooner is painted when the interval is over, or the one that replaced it meanwhile.
// Video slower than the screen thus runs no timer at all.
void ImageView::imageChanged()
{
    if (repaintPacer_.isActive())
        return;
    const qint64 sinceRepaint = lastRepaint_.isValid() ? lastRepaint_.elapsed() : kRepaintIntervalMs;
    if (sinceRepaint >= kRepaintIntervalMs)
        repaintNow();
    else
        repaintPacer_.start(static_cast<int>(kRepaintIntervalMs - sinceRepaint));
}

void ImageView::repaintNow()
{
    lastRepaint_.start();
    update();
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
