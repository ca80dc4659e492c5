#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace zerlok {

// Shows one picture, centred in the control at full scale (the middle part when it is larger),
// or scaled into the control when stretching is on (a picture already of the control's size, as
// a reduced video frame is, is drawn as it is). The picture is held here and may be written in
// place (decoders write straight into image()); call imageChanged() afterwards. Repaints are
// held to the screen's pace: video can deliver pictures faster than anyone can see them, and the
// time is better spent decoding. The latest picture is always the one painted.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    void imageChanged();

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kRepaintIntervalMs = 16; // about 60 pictures a second

    void repaintNow();

    QImage image_;
    QTimer repaintPacer_; // runs only while a repaint waits for its interval
    QElapsedTimer lastRepaint_;
    bool stretch_ = false;
};

} // namespace zerlok
