#include "WindowFixture.h"

#include <QCompleter>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUdpSocket>

#include "app/CameraDiscovery.h"
#include "app/HelpWindow.h"
#include "app/RememberedSettings.h"
#include "ui_TForm2.h"

using namespace zerlok;

using WindowAids = WindowFixture;

// The test screen (800 x 600) is smaller than the window: the window fits it and its client area
// scrolls, every control at its designed place.
TEST_F(WindowAids, WindowFitsASmallScreenAndItsClientAreaScrolls)
{
    start();
    form->setClientHeight(816);
    QApplication::processEvents();
    const QRect available = form->screen()->availableGeometry();
    EXPECT_LE(form->frameGeometry().height(), available.height());
    EXPECT_EQ(form->clientSize(), QSize(818, 816));
    EXPECT_EQ(ui().Image1->pos(), QPoint(9, 210));
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

// While an attempt runs, "Desconectar" gives it up and the window is offline again at once.
TEST_F(WindowAids, DesconectarCancelsAConnectionAttempt)
{
    start();
    ui().Edit1->setText("127.0.0.1");
    session->setPort(camera.port());
    ui().conectarButton->click();
    ASSERT_TRUE(session->isConnecting());
    EXPECT_TRUE(ui().desconectarButton->isEnabled());
    ui().desconectarButton->click();
    EXPECT_FALSE(session->isConnecting());
    EXPECT_TRUE(ui().conectarButton->isEnabled());
    EXPECT_TRUE(ui().Edit1->isEnabled());
    EXPECT_FALSE(ui().desconectarButton->isEnabled());
    EXPECT_TRUE(messages.messages.isEmpty());

    ui().conectarButton->click(); // Esc does the same
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(session->isConnecting());
    EXPECT_FALSE(form->connected());
    EXPECT_TRUE(ui().conectarButton->isEnabled());
}

// No answer within 2 s: the list says so, with what to check; the label keeps its designed text.
TEST_F(WindowAids, DiscoveryThatFindsNothingSaysSo)
{
    start();
    QUdpSocket unused; // a port where no camera answers
    unused.bind(QHostAddress::LocalHost, 0);
    session->setPort(unused.localPort());
    unused.close();
    form->discovery().setTargets({QHostAddress::LocalHost});
    ui().atualizarButton->click();
    QLabel& note = form->discovery().nothingFoundNote();
    EXPECT_FALSE(note.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return note.isVisible(); }, 4000));
    EXPECT_TRUE(note.text().contains("192.168.0.254"));
    EXPECT_EQ(ui().numCamLabel->text(), "0 eqps(s) listado(s)");
    ui().atualizarButton->click(); // a new request takes the note away
    EXPECT_FALSE(note.isVisible());
}

// Every control a technician sees explains itself.
TEST_F(WindowAids, EveryControlHasATooltip)
{
    start();
    const QSet<QString> unseen = {"contextoCheck", "trocaContextoCheck", "Shape1", "Shape2", "Shape3",
                                  "Shape4", "Shape5", "Shape6", "macLabel"};
    for (QWidget* window : {&form->clientArea(), static_cast<QWidget*>(network.get()), static_cast<QWidget*>(adjustments.get())})
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->objectName().isEmpty() && !unseen.contains(control->objectName()) &&
                !control->objectName().startsWith("qt_")) {
                EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
            }
}

// F1: without a manual viewer on the desktop, a window with "Sobre" and how to use the tool.
TEST_F(WindowAids, F1OpensTheHelpWithSobre)
{
    start();
    if (desktopShowsManualPages())
        GTEST_SKIP() << "this desktop opens the manual page in its own viewer";
    QTest::keyClick(form.get(), Qt::Key_F1);
    auto* help = form->findChild<QDialog*>("helpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    EXPECT_TRUE(text.contains("Sobre"));
    EXPECT_TRUE(text.contains("Licença MIT"));
    EXPECT_TRUE(text.contains("Using the tool"));
    EXPECT_TRUE(text.contains("Keys"));
    help->close();
}

// The last addresses, the last folder and the window's place are kept from one run to the next,
// unless the tool is told not to.
TEST_F(WindowAids, SettingsAreRememberedBetweenRuns)
{
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QTemporaryDir photos;
    startWith({{"127.0.0.1", QString::number(camera.port())}, QString(), {}, std::nullopt, true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->connected(); }, 3000));
    ui().dirEdit->setText(photos.path());
    form->close();

    startWith({{}, QString(), {}, std::nullopt, true});
    EXPECT_EQ(ui().dirEdit->text(), photos.path());
    const auto* model = qobject_cast<QStringListModel*>(ui().Edit1->completer()->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->stringList(), QStringList{"127.0.0.1"});

    startWith({{}, QString(), {}, std::nullopt, false}); // --no-settings
    EXPECT_TRUE(ui().dirEdit->text().isEmpty());
}

// The ten newest addresses, newest first and each once; the window's place.
TEST(RememberedSettings, KeepsTheNewestAddressesAndThePlace)
{
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    {
        RememberedSettings settings(true);
        for (int i = 0; i < 12; ++i)
            settings.rememberAddress(QString("10.0.0.%1").arg(i));
        settings.rememberAddress("10.0.0.5");
        settings.rememberWindowPosition({40, 30});
    }
    const RememberedSettings settings(true);
    const QStringList addresses = settings.recentAddresses();
    ASSERT_EQ(addresses.size(), RememberedSettings::kRecentAddresses);
    EXPECT_EQ(addresses.first(), "10.0.0.5");
    EXPECT_EQ(addresses.count("10.0.0.5"), 1);
    EXPECT_EQ(addresses[1], "10.0.0.11");
    EXPECT_EQ(settings.windowPosition(), QPoint(40, 30));
    EXPECT_TRUE(RememberedSettings(false).recentAddresses().isEmpty());
}
