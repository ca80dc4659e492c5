#include "app/ScreenshotMode.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <cstdio>

#include "app/TForm1.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {

constexpr int kScreenshotDelayMs = 5000;
constexpr int kDialogDelayMs = 1500;

// Clicks the first camera listed and presses "Conectar", once.
void connectToTheFirstCameraFound(TForm1& window)
{
    auto& ui = window.controls();
    QObject::connect(ui.ListBox1->model(), &QAbstractItemModel::rowsInserted, &window, [&window] {
        auto& ui = window.controls();
        if (window.connected() || !ui.conectarButton->isEnabled() || ui.ListBox1->count() == 0)
            return;
        ui.ListBox1->setCurrentRow(0);
        emit ui.ListBox1->itemClicked(ui.ListBox1->item(0));
        ui.conectarButton->click();
    });
}

void save(const QPixmap& picture, const QString& path)
{
    const bool saved = picture.save(path);
    std::fprintf(saved ? stdout : stderr, saved ? "Screenshot saved to %s\n" : "Could not save %s\n",
                 qPrintable(path));
}

// The main window's client area, whole even when a small screen makes it scroll.
QPixmap clientArea(TForm1& window)
{
    return window.clientArea().grab();
}

// The main window with the dialog drawn where it stands over it.
QPixmap withDialog(TForm1& window, QWidget& dialog)
{
    QPixmap picture = clientArea(window);
    QPainter painter(&picture);
    painter.drawPixmap(dialog.geometry().topLeft() - window.clientArea().mapToGlobal(QPoint(0, 0)), dialog.grab());
    return picture;
}

QString besides(const QString& path, const QString& suffix)
{
    const QString stem = path.endsWith(".png", Qt::CaseInsensitive) ? path.chopped(4) : path;
    return stem + suffix + ".png";
}

// The adjustments dialog first (video goes on under it), then the network dialog (which stops it).
void saveDialogs(TForm1& window, const QString& path)
{
    window.controls().zerlok77Button->click();
    QTimer::singleShot(kDialogDelayMs, &window, [&window, path] {
        save(withDialog(window, window.adjustmentsDialog()), besides(path, "-ajustes"));
        window.adjustmentsDialog().close();
        window.controls().redeButton->click();
        QTimer::singleShot(kDialogDelayMs, &window, [&window, path] {
            save(withDialog(window, window.networkDialog()), besides(path, "-rede"));
            QApplication::quit();
        });
    });
}

} // namespace

void startScreenshotMode(TForm1& window, const QString& path, bool withDialogs)
{
    if (!window.commandLineGiven())
        connectToTheFirstCameraFound(window);
    window.controls().atualizarButton->click();
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, path, withDialogs] {
        save(clientArea(window), path);
        if (withDialogs)
            saveDialogs(window, path);
        else
            QApplication::quit();
    });
}

} // namespace zerlok
