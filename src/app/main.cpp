#include <QTimer>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/ErrorReportingApplication.h"
#include "app/TForm1.h"
#include "app/UserMessages.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "ui_TForm1.h"

namespace {

constexpr int kScreenshotDelayMs = 5000;

void scheduleScreenshot(zerlok::TForm1& window, const QString& path)
{
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, path] {
        const bool saved = window.grab().save(path);
        std::fprintf(saved ? stdout : stderr, saved ? "Screenshot saved to %s\n" : "Could not save %s\n",
                     qPrintable(path));
        QApplication::quit();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    zerlok::ErrorReportingApplication app(argc, argv);
    QApplication::setApplicationName("zerlok-tool");
    QApplication::setApplicationDisplayName("DORVALENKA ZERLOK");
    QApplication::setApplicationVersion(PROJECT_VERSION);

    const auto line = zerlok::CommandLine::parse(QApplication::arguments().mid(1));
    if (line.help || line.version) {
        std::fputs(qPrintable(line.help ? zerlok::CommandLine::usage() : "zerlok-tool " PROJECT_VERSION "\n"), stdout);
        return 0;
    }

    zerlok::MessageBoxes messages;
    app.setMessages(&messages);
    zerlok::TForm1 window(messages);
    messages.setOwner(&window);
    zerlok::TForm2 networkDialog(&window);
    zerlok::TForm4 adjustmentsDialog(&window);
    window.attachDialogs(&networkDialog, &adjustmentsDialog);
    if (line.startVideo)
        QObject::connect(&window, &zerlok::TForm1::cameraConnected, &window,
                         [&window] { window.controls().videoCheck->setChecked(true); });
    window.FormCreate({line.positional, QApplication::applicationDirPath()});
    window.show();
    if (!line.screenshotPath.isEmpty())
        scheduleScreenshot(window, line.screenshotPath);
    return app.exec();
}
