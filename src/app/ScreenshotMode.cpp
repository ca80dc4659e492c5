#include "app/ScreenshotMode.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

#include "app/TForm1.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {

constexpr int kScreenshotDelayMs = 5000;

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

} // namespace

void startScreenshotMode(TForm1& window, const QString& path)
{
    if (!window.commandLineGiven())
        connectToTheFirstCameraFound(window);
    window.controls().atualizarButton->click();
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, path] {
        const bool saved = window.grab().save(path);
        std::fprintf(saved ? stdout : stderr, saved ? "Screenshot saved to %s\n" : "Could not save %s\n",
                     qPrintable(path));
        QApplication::quit();
    });
}

} // namespace zerlok
