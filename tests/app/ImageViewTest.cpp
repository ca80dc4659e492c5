#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QList>
#include <QTest>

#include "ui/ImageView.h"

using zerlok::ImageView;

namespace {

// Records the colour of the picture the view holds at each of its paints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(ImageView& view) : view_(view) { view.installEventFilter(this); }

    QList<QRgb> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.append(view_.image().pixel(0, 0));
        return false;
    }

private:
    ImageView& view_;
};

QImage filled(QRgb colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Repaints are held to the screen's pace: a picture after a quiet spell is painted at the next turn
// of the event loop, and of pictures that follow each other quickly the latest is painted.
TEST(ImageView, PaintsAPictureAfterAQuietSpellAtOnceAndTheLatestOfAQuickSeries)
{
    ImageView view;
    view.resize(8, 8);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintRecorder recorder(view);
    QTest::qWait(50);

    view.setImage(filled(qRgb(255, 0, 0)));
    QCoreApplication::processEvents();
    ASSERT_FALSE(recorder.painted.isEmpty());
    EXPECT_EQ(recorder.painted.last(), qRgb(255, 0, 0));

    view.setImage(filled(qRgb(0, 255, 0)));
    view.setImage(filled(qRgb(0, 0, 255)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.painted.last() == qRgb(0, 0, 255); }, 1000));
}
