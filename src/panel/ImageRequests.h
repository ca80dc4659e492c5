#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace zerlok {

class TForm1;
class RadioGroup;

// The image block of the settings panel: single and continuous photos, video, the format of the
// images the camera takes on its I/O trigger, and the frame-rate display.
class ImageRequests {
public:
    explicit ImageRequests(TForm1& form);

    void fotoButtonClick();
    void fotocontinuaCheckClick();
    void videoCheckClick();
    void ioRadioClick();
    void Timer3Timer();
    // The frame-rate tick at `nowMs` on a monotonic millisecond clock.
    void showFrameRate(qint64 nowMs);

    // The format byte of a request: the selected item's index, 6 for "BMP24" (the third item of a
    // three-item list), 0xFF when nothing is selected.
    static std::uint8_t imageFormatCode(const RadioGroup& group);
    // The quality typed in "Qld", or 100 when it lies outside 0..maximum.
    int requestQuality(int maximum) const;

    // How long video may go without a completed frame before it is asked for again.
    static constexpr int kVideoWatchMs = 1000;

private:
    void videoWatchTimeout();

    TForm1& form_;
    QTimer videoWatch_;
    std::int64_t imageBytesAtVideoWatch_ = 0;
    int videoRequestCount_ = 0;
    QElapsedTimer clock_;
    std::optional<qint64> lastRateTick_;
};

} // namespace zerlok
