/*
 * Runs the main window in-process against a simulator in its own process, so that a benchmark can
 * time frames as they are shown. The frames go to disk, the simulator serves them, and start()
 * connects the window and turns video on. Waiting for a frame means running the event loop until
 * the session's image count moves.
 */
#include "VideoSession.h"

#include <QElapsedTimer>
#include <QFile>

#include "ui_TForm1.h"

namespace zerlok::bench {

QApplication& application()
{
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "zerlok-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

QString programDirectory()
{
    application();
    return QCoreApplication::applicationDirPath();
}

namespace {

// Writes the frames into `folder` as files the simulator serves in name order; returns its path.
QString writeFrames(const QTemporaryDir& folder, const std::vector<Bytes>& frames)
{
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Zero-padded so that name order is frame order: 010 sorts after 009.
        QFile file(folder.filePath(QString::asprintf("%03zu.jpg", i)));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(reinterpret_cast<const char*>(frames[i].data()), static_cast<qint64>(frames[i].size()));
    }
    return folder.path();
}

} // namespace

// frameFolder_ is declared before camera_, so the folder exists when the frames are written.
// programDirectory() also creates the application before form_, a widget, is built.
VideoSession::VideoSession(const std::vector<Bytes>& frames, bool stretch, const QStringList& simulatorOptions)
    : stretch_(stretch),
      camera_(programDirectory() + "/zerlok-camsim",
              simulatorOptions + QStringList{"--images", writeFrames(frameFolder_, frames)})
{
}

bool VideoSession::start()
{
    if (camera_.port() == 0)
        return false;
    form_.attachDialogs(&network_, &adjustments_);
    form_.FormCreate({{"127.0.0.1", QString::number(camera_.port())}, QString(), {}, std::nullopt});
    form_.show();
    QElapsedTimer wait;
    wait.start();
    // Ends at the version label or after 5 s; connected() below decides the result.
    while (!form_.controls().versaoLabel->text().startsWith("Versao") && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    form_.controls().redeRadio->setItemIndex(1); // "JPG"
    form_.controls().stretchCheck->setChecked(stretch_);
    form_.controls().videoCheck->setChecked(true);
    return form_.connected();
}

void VideoSession::waitForFrame()
{
    const int before = frameCount();
    while (frameCount() == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

FrameWork VideoSession::shownFrames()
{
    FrameWork shown;
    shown.start = [this] { waitForFrame(); };
    shown.frame = [this] {
        waitForFrame();
        return true;
    };
    return shown;
}

} // namespace zerlok::bench
