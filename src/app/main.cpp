#include <QTimer>

#include <cstdio>
#include <exception>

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

// The main window first (its start-up reads the command line and may start connecting), then the
// two dialogs; the connection's outcome is handled once the event loop runs, when all exist.
int run(zerlok::ErrorReportingApplication& app, zerlok::MessageBoxes& messages, const zerlok::CommandLine& line)
{
    zerlok::TForm1 window(messages);
    messages.setOwner(&window);
    if (line.startVideo)
        QObject::connect(&window, &zerlok::TForm1::cameraConnected, &window,
                         [&window] { window.controls().videoCheck->setChecked(true); });
    window.FormCreate({line.positional, QApplication::applicationDirPath()});
    zerlok::TForm2 networkDialog(&window);
    zerlok::TForm4 adjustmentsDialog(&window);
    window.attachDialogs(&networkDialog, &adjustmentsDialog);
    window.show();
    if (!line.screenshotPath.isEmpty())
        scheduleScreenshot(window, line.screenshotPath);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    zerlok::ErrorReportingApplication app(argc, argv);
    QApplication::setApplicationName("zerlok-tool");
    QApplication::setApplicationVersion(PROJECT_VERSION);

    const auto line = zerlok::CommandLine::parse(QApplication::arguments().mid(1));
    if (line.help || line.version) {
        std::fputs(qPrintable(line.help ? zerlok::CommandLine::usage() : "zerlok-tool " PROJECT_VERSION "\n"), stdout);
        return 0;
    }

    zerlok::MessageBoxes messages;
    app.setMessages(&messages);
    try {
        return run(app, messages, line);
    } catch (const std::exception& error) {
        messages.setOwner(nullptr); // the window is gone
        messages.showError(QString::fromUtf8(error.what()));
    } catch (...) {
        messages.setOwner(nullptr);
        messages.showError(QString());
    }
    return 1;
}
