#pragma once

#include <QImage>
#include <QWidget>

namespace zerlok {

// Shows one picture, centred in the control at full scale (the middle part when it is larger),
// or scaled into the control when stretching is on. The picture is held here and may be written in
// place (decoders write straight into image()); call imageChanged() afterwards.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    void imageChanged() { update(); }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool stretch_ = false;
};

} // namespace zerlok
