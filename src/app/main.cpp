#include <cstdio>
#include <exception>

#include <QDirIterator>
#include <QIcon>

#include "app/CommandLine.h"
#include "app/ErrorReportingApplication.h"
#include "session/PluginLocation.h"
#include "app/PluginReport.h"
#include "app/QtTranslations.h"
#include "app/ScreenshotMode.h"
#include "app/TForm1.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "session/CameraSession.h"
#include "ui/UserMessages.h"
#include "ui_TForm1.h"

namespace {

// The camera session, then the main window (its start-up reads the command line and may start
// connecting) and the two dialogs, all views of the session; the connection's outcome is handled
// once the event loop runs, when all exist.
int run(zerlok::ErrorReportingApplication& app, zerlok::MessageBoxes& messages, const zerlok::CommandLine& line)
{
    zerlok::CameraSession session;
    zerlok::TForm1 window(session, messages);
    messages.setOwner(&window);
    if (line.startVideo)
        QObject::connect(&window, &zerlok::TForm1::cameraConnected, &window,
                         [&window] { window.controls().videoCheck->setChecked(true); });
    window.FormCreate(
        {line.positional, zerlok::pluginDirectory(), line.discoveryTargets, line.port, line.rememberSettings});
    zerlok::TForm2 networkDialog(session, &window);
    zerlok::TForm4 adjustmentsDialog(session, messages, &window);
    window.attachDialogs(&networkDialog, &adjustmentsDialog);
    window.show();
    if (!line.screenshotPath.isEmpty())
        zerlok::startScreenshotMode(window, line.screenshotPath, line.screenshotDialogs);
    return app.exec();
}

// The arguments after the program name, read before the application object exists: --help and
// --version must work without a display.
QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The installed icon of the desktop's theme; the embedded one where the theme lacks it (a tool run
// from the build tree or an unpacked package).
QIcon applicationIcon()
{
    QIcon embedded;
    for (QDirIterator png(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
         png.hasNext();)
        embedded.addFile(png.next());
    return QIcon::fromTheme(QStringLiteral(ZERLOK_APP_ID), embedded);
}

// The version, then the plate plug-in the tool would load.
QString versionText()
{
    return "zerlok-tool " PROJECT_VERSION "\n" + zerlok::pluginReport(zerlok::pluginDirectory()) + '\n';
}

} // namespace

int main(int argc, char* argv[])
{
    const auto line = zerlok::CommandLine::parse(argumentsOf(argc, argv));
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "zerlok-tool: %s\nTry 'zerlok-tool --help'.\n", qPrintable(line.error));
        return 2;
    }
    if (line.help || line.version) {
        std::fputs(qPrintable(line.help ? zerlok::CommandLine::usage() : versionText()), stdout);
        return 0;
    }

    zerlok::ErrorReportingApplication app(argc, argv);
    QApplication::setApplicationName("zerlok-tool");
    QApplication::setApplicationVersion(PROJECT_VERSION);
    QGuiApplication::setDesktopFileName(ZERLOK_APP_ID); // ties the window to its menu entry
    QApplication::setWindowIcon(applicationIcon());     // every window's, the dialogs' too
    zerlok::installPortugueseQtTexts(app);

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
