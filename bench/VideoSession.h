#pragma once

#include <vector>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>

#include "AlternatingTurns.h"
#include "app/TForm1.h"
#include "ui/UserMessages.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "protocol/Frame.h"
#include "session/CameraSession.h"
#include "sim/SimulatorProcess.h"

namespace zerlok::bench {

// The application object, created on first use and kept to the end of the process: destroying
// it among the other statics at exit would run after the platform it depends on is gone.
QApplication& application();

// The directory of zerlok-bench, where zerlok-camsim and zerlok-tool are built beside it.
QString programDirectory();

class Silent : public UserMessages {
public:
    void showMessage(const QString&) override {}
    void showError(const QString&) override {}
    bool confirm(const QString&, const QString&) override { return false; }
    void showNotice(Notice, const QString&) override {}
    void clearNotice(Notice) override {}
};

// The main window connected over loopback to the simulator, which runs in a process of its own
// with `simulatorOptions`, JPEG video on and "Redimensionar" as `stretch` says. The simulator
// serves `frames` in turn, each sent as it is: the very frames a figure's anchor decodes, and no
// rendering or encoding in the simulator (a camera's own hardware, not the tool's work) holds a
// reply back or takes a core from the tool.
class VideoSession {
public:
    VideoSession(const std::vector<Bytes>& frames, bool stretch, const QStringList& simulatorOptions = {});

    bool start();
    void waitForFrame();
    // The frames shown, for measureInTurns: a turn starts by taking in the frame that arrived
    // while the anchor had its turn.
    FrameWork shownFrames();
    int frameCount() const { return static_cast<int>(session_.imagesCompleted()); }

private:
    QTemporaryDir frameFolder_;
    bool stretch_;
    Silent messages_;
    sim::SimulatorProcess camera_;
    CameraSession session_;
    TForm1 form_{session_, messages_};
    TForm2 network_{session_, &form_};
    TForm4 adjustments_{session_, messages_, &form_};
};

} // namespace zerlok::bench
