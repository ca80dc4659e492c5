#pragma once

#include <QColor>
#include <QWidget>

namespace zerlok {

// A filled circle or rectangle with a one-pixel outline: input lamps and grid lines.
class ShapeWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool circle READ isCircle WRITE setCircle)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

public:
    explicit ShapeWidget(QWidget* parent = nullptr) : QWidget(parent) {}

    bool isCircle() const { return circle_; }
    void setCircle(bool circle);
    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool circle_ = false;
    QColor brush_ = Qt::white;
};

} // namespace zerlok
