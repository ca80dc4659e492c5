#include "ui/ShapeWidget.h"

#include <QPainter>

namespace zerlok {

// Unchanged looks are not repainted: the status replies set the lamps again at every poll.
void ShapeWidget::setCircle(bool circle)
{
    if (circle == circle_)
        return;
    circle_ = circle;
    update();
}

void ShapeWidget::setBrushColor(const QColor& colour)
{
    if (colour == brush_)
        return;
    brush_ = colour;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(brush_);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    if (circle_) {
        painter.setRenderHint(QPainter::Antialiasing);
        const int side = std::min(box.width(), box.height());
        painter.drawEllipse(QRect(box.center().x() - side / 2, box.center().y() - side / 2, side, side));
    } else {
        painter.drawRect(box);
    }
}

} // namespace zerlok
