#include "VideoSession.h"

#include <QElapsedTimer>

#include "ui_TForm1.h"

namespace zerlok::bench {

QApplication& application()
{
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

VideoSession::VideoSession(const QStringList& simulatorOptions, bool stretch)
    : stretch_(stretch), camera_(programDirectory() + "/zerlok-camsim", simulatorOptions)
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

} // namespace zerlok::bench
