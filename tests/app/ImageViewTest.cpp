#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QTest>

#include "ui/ImageView.h"

using zerlok::ImageView;

namespace {

// The pace ImageView holds its repaints to: about 60 a second.
constexpr int kRepaintIntervalMs = 16;

// Records the colour of the picture the view holds at each of its paints (0 without one), and when
// it last painted.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(ImageView& view) : view_(view)
    {
        view.installEventFilter(this);
        lastPaint_.start();
    }

    QList<QRgb> painted;

    // Turns the event loop until a repaint interval has passed since the last paint.
    void waitForAQuietSpell() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return lastPaint_.elapsed() > kRepaintIntervalMs; }, 1000));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted.append(view_.image().isNull() ? QRgb(0) : view_.image().pixel(0, 0));
            lastPaint_.start();
        }
        return false;
    }

private:
    ImageView& view_;
    QElapsedTimer lastPaint_;
};

QImage filled(QRgb colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class ImageViewPacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(8, 8);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    ImageView view;
    PaintRecorder recorder{view};
};

} // namespace

// Video slower than the screen: every picture is painted at the next turn of the event loop, none
// waits for a timer.
TEST_F(ImageViewPacing, APictureAfterAQuietSpellIsPaintedAtOnce)
{
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
        recorder.waitForAQuietSpell();
        view.setImage(filled(colour));
        QCoreApplication::processEvents();
        ASSERT_FALSE(recorder.painted.isEmpty());
        EXPECT_EQ(recorder.painted.last(), colour);
    }
}

// Pictures faster than the screen, each given a turn of the event loop as video frames are: the
// repaints keep to the screen's pace (a plain update() would paint every one), and the latest
// picture is the one painted in the end.
TEST_F(ImageViewPacing, AQuickSeriesIsPaintedAtTheScreensPaceEndingWithTheLatest)
{
    constexpr int kPictures = 20;
    recorder.waitForAQuietSpell();
    view.setImage(filled(qRgb(255, 255, 255)));
    QCoreApplication::processEvents();
    const qsizetype before = recorder.painted.size();
    QElapsedTimer series;
    series.start();
    for (int i = 1; i <= kPictures; ++i) {
        view.setImage(filled(qRgb(i, 0, 0)));
        QCoreApplication::processEvents();
    }
    const qint64 elapsed = series.elapsed();
    EXPECT_LE(recorder.painted.size() - before, elapsed / kRepaintIntervalMs + 1)
        << kPictures << " pictures in " << elapsed << " ms";
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.painted.last() == qRgb(kPictures, 0, 0); }, 1000));
}
