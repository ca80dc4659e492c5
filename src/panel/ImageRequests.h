#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <optional>

namespace zerlok {

class CameraSession;
struct PanelControls;

// The image block of the settings panel: single and continuous photos, video, the format and
// quality of requests, the format of the images the camera takes on its I/O trigger, and the
// frame-rate display.
class ImageRequests {
public:
    ImageRequests(CameraSession& session, PanelControls& controls);

    void fotocontinuaCheckClick();
    void videoCheckClick();
    // The frame-rate tick at `nowMs` on a monotonic millisecond clock.
    void showFrameRate(qint64 nowMs);
    QTimer& frameRateTimer() { return timer3_; }

private:
    void showFormats();

    CameraSession& session_;
    PanelControls& ui_;
    QTimer timer3_;
    QElapsedTimer clock_;
    std::optional<qint64> lastRateTick_;
};

} // namespace zerlok
