/*
 * Drives the main window against a fake camera through start-up, connecting, a refused or lost
 * link and disconnecting, and pins what the user sees, what is sent and what is logged. Tests that
 * need the window open it with start() or startConnected(), act on its controls, then read back
 * widget state, captured messages or the bytes from takeSent(). Startup and Connection are two
 * names for one fixture, so both groups share its helpers. Network results arrive through the
 * event loop, so they are awaited with qWaitFor before they are checked.
 */
#include "WindowFixture.h"

#include <QTcpServer>

#include "app/QtTranslations.h"

using namespace zerlok;

namespace {

// isVisible() is true only when the parents are shown too, so the form has to be open before this
// is called. Sorting makes the result independent of creation order; it is case-sensitive, which
// puts "ListBox1" before "atualizarButton" in the expected list.
QStringList visibleControls(QWidget& form)
{
    QStringList names;
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && control->isVisible())
            names << control->objectName();
    names.sort();
    return names;
}

quint16 portWithNoListener()
{
    // Port 0 lets the system pick a free port. The number has to be read while the probe still
    // listens, since serverPort() gives 0 after closing.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when `probe` goes
}

} // namespace

using Startup = WindowFixture;

TEST_F(Startup, WithoutArgumentsShowsOnlyTheConnectionControls)
{
    start();
    EXPECT_EQ(form->windowTitle(), "DORVALENKA ZERLOK  (13/07/2016 19:38:15)");
    EXPECT_EQ(visibleControls(form->clientArea()), (QStringList{"Edit1", "Label2", "ListBox1", "atualizarButton", "conectarButton",
                                                   "desconectarButton", "dirEdit", "numCamLabel"}));
    EXPECT_FALSE(ui().desconectarButton->isEnabled());
    EXPECT_EQ(form->clientSize().width(), 818);
    EXPECT_EQ(ui().Memo1->height(), form->clientSize().height() - 21);
    EXPECT_EQ(form->cameraPort(), 50000);
    EXPECT_TRUE(ui().triggerRadio->toolTip().startsWith("R = Rede\nS = Borda de subida\n"));
}

TEST_F(Startup, CommandLineArgumentsChooseWhatHappens)
{
    struct Case {
        QStringList arguments;
        bool connects;
        int port;
        bool errorShown;
    };
    FakeCamera& listening = camera;
    const QString port = QString::number(listening.port());
    // A numeric port connects. A third argument means no connection and no error, with the port
    // left at 50000; "porta" leaves 50000 as well but reports an error.
    const Case cases[] = {
        {{"127.0.0.1", port}, true, listening.port(), false},
        {{"127.0.0.1", port, "extra"}, false, 50000, false},
        {{"127.0.0.1", "porta"}, false, 50000, true},
    };
    for (const Case& c : cases) {
        // Drops what an earlier case left, so that the errors counted below belong to this start
        // alone.
        messages = {};
        start(c.arguments);
        EXPECT_EQ(form->cameraPort(), c.port) << c.arguments.join(' ').toStdString();
        // Where no connection is expected, the wait runs its full second before it returns false.
        EXPECT_EQ(QTest::qWaitFor([&] { return form->connected(); }, 1000), c.connects);
        EXPECT_TRUE(form->commandLineGiven());
        EXPECT_EQ(!messages.errors.isEmpty(), c.errorShown);
        // A port that is not a number stops start-up before the caption gets its build stamp.
        EXPECT_EQ(form->windowTitle().contains("13/07/2016"), !c.errorShown);
        // Puts the window offline before the next case starts; it is also called when nothing was
        // connected.
        form->desconectarButtonClick();
    }
}

TEST_F(Startup, CameraAddressCheck)
{
    // An empty fourth part passes ("1.2.3.") while three parts without the last dot do not, and a
    // trailing blank is tolerated. 256 is beyond a byte, and a fifth part is refused.
    const std::pair<const char*, bool> cases[] = {
        {"192.168.0.10", true}, {"1.2.3.", true},   {"192.168.0", false},
        {"256.1.1.1", false},   {"1.2.3.4.5", false}, {"10.0.0.5 ", true},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(TForm1::isValidCameraAddress(text), accepted) << text;
}

// "192.168.0" fails the address check, so no attempt begins: a running one would have disabled the
// button, as RefusedConnectionIsReportedAndLogged shows.
TEST_F(Startup, ConnectButtonIgnoresAnIncompleteAddress)
{
    start();
    ui().Edit1->setText("192.168.0");
    ui().conectarButton->click();
    EXPECT_TRUE(ui().conectarButton->isEnabled());
    EXPECT_TRUE(ui().Edit1->isEnabled());
}

using Connection = WindowFixture;

TEST_F(Connection, ConnectSequenceSendsTheStatusPollThenTheContextCommand)
{
    start({"127.0.0.1", QString::number(camera.port())});
    ASSERT_TRUE(camera.waitForBytes(kConnectSequenceLength));
    // Flags of the test's own, so that building the expected poll stays apart from the session's
    // flags examined below.
    ReplyFlags flags;
    Bytes expected = StatusPoller(flags).statusPoll(false);
    const Bytes contextOff{0xAA, 0x4A, 0x00, 0x5A, 0x98};
    expected.insert(expected.end(), contextOff.begin(), contextOff.end());
    EXPECT_EQ(takeSent(), expected);

    // The three codes left closed are asked for by the periodic batch, not by the status poll. The
    // cast to int makes a failure print a number instead of a character.
    for (std::uint8_t code : kGatedCodes)
        EXPECT_EQ(session->replyFlags().accepts(code), code != 0x6B && code != 0x84 && code != 0x93) << int(code);
    EXPECT_TRUE(ui().desconectarButton->isEnabled());
    EXPECT_FALSE(ui().atualizarButton->isEnabled());
    EXPECT_FALSE(ui().Image1->isVisible());
    EXPECT_TRUE(ui().shutterRadio->isVisible());
    EXPECT_FALSE(ui().coord00Edit->isVisible());
    EXPECT_FALSE(ui().Shape1->isVisible());
    EXPECT_FALSE(ui().fpsLabel->isVisible());
    EXPECT_FALSE(ui().contextoCheck->isVisible());
    EXPECT_TRUE(ui().fcShape->isVisible());
    EXPECT_TRUE(session->pollTimer().isActive());
}

TEST_F(Connection, PeriodicPollWaitsForTheAcquisitionStatus)
{
    startConnected();
    // Five requests of four bytes each, for the codes 0x10, 0x30, 0x84, 0x6B and 0x93.
    const Bytes batch = {0xAA, 0x10, 0x84, 0xE0, 0xAA, 0x30, 0xE6, 0xC4, 0xAA, 0x84, 0xB9, 0x23,
                         0xAA, 0x6B, 0x78, 0x2F, 0xAA, 0x93, 0x6F, 0x41};
    // The status poll's own 0x30 has not been answered yet, but the guard only follows the
    // periodic batches: the first tick sends, the second waits.
    session->periodicPoll();
    session->periodicPoll();
    // Two ticks but only one batch of twenty bytes: the second tick sent nothing.
    EXPECT_EQ(takeSent(), batch);

    // Same length and code as a full acquisition status. The zero payload does not matter here;
    // its arrival is what lets the next tick send.
    Bytes acquisition(21, 0);
    acquisition[0] = 0xAA;
    acquisition[1] = 0x30;
    reply(acquisition);
    session->periodicPoll();
    EXPECT_EQ(takeSent(), batch);
}

TEST_F(Connection, RefusedConnectionIsReportedAndLogged)
{
    QTemporaryDir dir;
    start();
    ui().dirEdit->setText(dir.path());
    ui().Edit1->setText("127.0.0.1");
    // Set after start() and before the click, so the attempt goes to a port that refuses it.
    session->link().setPort(portWithNoListener());
    ui().conectarButton->click();
    // Has to be checked before the wait below, while the attempt is still under way; once it has
    // failed the button is enabled again.
    EXPECT_FALSE(ui().conectarButton->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.messages.isEmpty(); }, 3000));
    ASSERT_EQ(messages.messages.size(), 1);
    // The designed first line, then the reason and a hint.
    EXPECT_TRUE(messages.messages[0].startsWith("Conexão recusada em 127.0.0.1.\n\nRecusada: o endereço respondeu, mas "
                                                "nada escuta na porta"))
        << messages.messages[0].toStdString();

    QFile log(dir.filePath("AAAAAAAAAAAA_zerlok_log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray line = log.readAll();
    // Only the end is compared because the line starts with a varying time stamp. 10061 is the
    // Winsock number for a refused connection.
    EXPECT_TRUE(line.endsWith(" - Erro de socket 10061\r\n")) << line.toStdString();
    EXPECT_TRUE(ui().Edit1->isEnabled());
    EXPECT_TRUE(ui().conectarButton->isEnabled());
    EXPECT_TRUE(ui().atualizarButton->isEnabled());
    EXPECT_TRUE(ui().ListBox1->isEnabled());
}

TEST_F(Connection, CameraClosingTheLinkReturnsToOfflineAndIsLogged)
{
    QTemporaryDir dir;
    startConnected();
    ui().dirEdit->setText(dir.path());
    camera.closeLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->connected(); }, 3000));
    EXPECT_FALSE(ui().desconectarButton->isEnabled());
    EXPECT_TRUE(ui().conectarButton->isEnabled());
    EXPECT_FALSE(ui().shutterRadio->isVisible());
    // Unlike a refused attempt, a link lost later shows no message; the log line is its only
    // report here.
    EXPECT_TRUE(messages.messages.isEmpty());
    QFile log(dir.filePath("AAAAAAAAAAAA_zerlok_log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith(" - Erro de socket 10054\r\n"));
}

TEST_F(Connection, DisconnectStopsVideoBeforeClosingAndHidesThePanel)
{
    startConnected();
    ui().videoCheck->setChecked(true);
    // Draws off what ticking the video box sent, before the link is closed.
    takeSent();
    form->desconectarButtonClick();
    EXPECT_FALSE(ui().videoCheck->isChecked());
    EXPECT_FALSE(form->connected());
    EXPECT_FALSE(ui().shutterRadio->isVisible());
    EXPECT_EQ(ui().pesosButton->text(), "Mostrar pesos");
    EXPECT_TRUE(session->pollTimer().isActive()); // unticking video gave the poll back to its timer
}

// Needs no window, but it dereferences the application instance, so one must exist before this
// test runs.
TEST(QtTexts, QtsOwnTextsArePortuguese)
{
    ASSERT_TRUE(installPortugueseQtTexts(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), "Selecionar tudo");
}

// A plug-in file that the system cannot load is told once, with the loader's reason; the program
// carries on without it. A folder without a plug-in is not worth a word.
TEST_F(Startup, PlugInThatFailsToLoadIsTold)
{
    QTemporaryDir folder;
    start({}, folder.path());
    EXPECT_TRUE(messages.notices.isEmpty());

    QFile broken(folder.filePath("libkavrinCore.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared library");
    // Closing flushes the text to disk, so the second start finds a file with content that is no
    // library.
    broken.close();
    start({}, folder.path());
    // Comparing the whole list also proves that the notice came exactly once.
    ASSERT_EQ(messages.noticeKinds, QList<Notice>{Notice::PluginNotLoaded});
    EXPECT_TRUE(messages.notices[0].startsWith("O leitor de placas não pôde ser carregado"));
    EXPECT_TRUE(messages.notices[0].contains("libkavrinCore.so"));
    EXPECT_FALSE(form->windowTitle().contains("KBI"));
}
