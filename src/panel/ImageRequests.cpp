#include "panel/ImageRequests.h"

#include "app/TForm1.h"
#include "imaging/FrameRateText.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {
constexpr int kPhotoQualityMax = 200;
constexpr int kVideoQualityMax = 100;
constexpr int kDefaultQuality = 100;
constexpr int kRequestsPerPeriodicPoll = 3;
} // namespace

ImageRequests::ImageRequests(TForm1& form) : form_(form)
{
    auto& ui = form_.controls();
    QObject::connect(ui.fotoButton, &QPushButton::clicked, &form_, [this] { fotoButtonClick(); });
    QObject::connect(ui.fotocontinuaCheck, &QCheckBox::toggled, &form_, [this] { fotocontinuaCheckClick(); });
    QObject::connect(ui.videoCheck, &QCheckBox::toggled, &form_, [this] { videoCheckClick(); });
    QObject::connect(ui.ioRadio, &RadioGroup::itemSelected, &form_, [this] { ioRadioClick(); });
    QObject::connect(&form_.Timer3(), &QTimer::timeout, &form_, [this] { Timer3Timer(); });
    videoWatch_.setSingleShot(true);
    videoWatch_.setInterval(kVideoWatchMs);
    QObject::connect(&videoWatch_, &QTimer::timeout, &form_, [this] { videoWatchTimeout(); });
    clock_.start();
}

std::uint8_t ImageRequests::imageFormatCode(const RadioGroup& group)
{
    if (group.count() == 3 && group.itemIndex() == 2)
        return 6;
    return static_cast<std::uint8_t>(group.itemIndex());
}

int ImageRequests::requestQuality(int maximum) const
{
    const QString text = form_.controls().redeEdit->text();
    bool ok = true;
    const int quality = text.isEmpty() ? 0 : text.toInt(&ok);
    return (ok && quality >= 0 && quality <= maximum) ? quality : kDefaultQuality;
}

// A photo request is followed in the same send by the query of the camera's context flag.
void ImageRequests::fotoButtonClick()
{
    if (!form_.connected())
        return;
    Bytes frames;
    appendFrame(frames, 0x02, {imageFormatCode(*form_.controls().redeRadio),
                               static_cast<std::uint8_t>(requestQuality(kPhotoQualityMax))});
    appendFrame(frames, 0x4B);
    form_.replyFlags().expect(0x4B);
    form_.send(frames);
}

void ImageRequests::fotocontinuaCheckClick()
{
    fotoButtonClick();
    auto& ui = form_.controls();
    ui.fpsLabel->setVisible(ui.fotocontinuaCheck->isChecked());
}

// Video is a chain of single requests: every complete frame asks for the next one while the box
// is ticked. The periodic poll is off its timer meanwhile and runs on every third request instead.
void ImageRequests::videoCheckClick()
{
    if (!form_.connected())
        return;
    auto& ui = form_.controls();
    const bool videoOn = ui.videoCheck->isChecked();
    if (videoOn) {
        form_.send(frame(0x01, {imageFormatCode(*ui.redeRadio), static_cast<std::uint8_t>(requestQuality(kVideoQualityMax))}));
        form_.Timer1().stop();
        imageBytesAtVideoWatch_ = form_.parser().imageBytesRead();
        videoWatch_.start();
    } else {
        form_.Timer1().start();
        videoWatch_.stop();
    }
    if (++videoRequestCount_ >= kRequestsPerPeriodicPoll) {
        videoRequestCount_ = 0;
        form_.periodicPoll();
    }
    ui.fpsLabel->setVisible(videoOn);
}

// Each frame asks for the next, so a reply lost in the stream would end video for good: after a
// second without a completed frame the request goes out again. An image still growing is waited
// for; one that stopped growing is abandoned first, since a start found inside image data after a
// lost reply can announce far more bytes than will ever come.
void ImageRequests::videoWatchTimeout()
{
    if (!form_.connected() || !form_.controls().videoCheck->isChecked())
        return;
    const bool readingImage = form_.parser().readingImage();
    const std::int64_t read = form_.parser().imageBytesRead();
    const bool growing = readingImage && read != imageBytesAtVideoWatch_;
    imageBytesAtVideoWatch_ = read;
    if (growing)
        return videoWatch_.start();
    if (readingImage)
        form_.abandonHalfReadImage();
    videoCheckClick();
}

void ImageRequests::ioRadioClick()
{
    if (form_.connected())
        form_.send(frame(0x44, {imageFormatCode(*form_.controls().ioRadio)}));
}

void ImageRequests::Timer3Timer()
{
    showFrameRate(clock_.elapsed());
}

void ImageRequests::showFrameRate(qint64 now)
{
    if (lastRateTick_) {
        const qint64 elapsedMs = now - *lastRateTick_;
        form_.controls().fpsLabel->setText(frameRateCaption(static_cast<unsigned>(form_.frameCount), static_cast<unsigned>(elapsedMs), QLocale()));
    }
    form_.frameCount = 0;
    lastRateTick_ = now;
}

} // namespace zerlok
