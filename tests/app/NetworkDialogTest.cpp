#include "SimulatedCamera.h"
#include "WindowFixture.h"

#include <QClipboard>
#include <QScreen>

#include "protocol/Commands.h"
#include "protocol/NetworkTexts.h"
#include "ui_TForm2.h"

using namespace zerlok;

namespace {

const Bytes kNetworkReply = {0xAA, 0x20, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 192, 168, 0, 254,
                             255, 255, 255, 0, 0, 0, 0, 0};

void paste(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The network dialog by itself, without the main window: a view of a session connected to a
// camera stand-in that records what the dialog sends.
class NetworkDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.setHost("127.0.0.1");
        session.setPort(camera.port());
        session.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.isConnected(); }, 3000));
        ASSERT_TRUE(camera.waitForBytes(68 + 5)); // the status poll and the first command
        camera.clearReceived();
        dialog.show();
    }

    // What the dialog has sent since the last call.
    Bytes sent()
    {
        const quint64 total = session.link().bytesSent();
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera.totalReceived() >= total; }, 3000));
        Bytes received = camera.received();
        camera.clearReceived();
        return received;
    }

    Ui::TForm2& ui() { return dialog.controls(); }

    void fill(const QString& ip, const QString& mask, const QString& gateway, const QStringList& mac)
    {
        ui().ipEdit->setText(ip);
        ui().maskEdit->setText(mask);
        ui().gatewayEdit->setText(gateway);
        const QList<QLineEdit*> macEdits = {ui().mac1Edit, ui().mac2Edit, ui().mac3Edit,
                                            ui().mac4Edit, ui().mac5Edit, ui().mac6Edit};
        for (int i = 0; i < 6; ++i)
            macEdits[i]->setText(mac[i]);
    }

    FakeCamera camera;
    CameraSession session;
    TForm2 dialog{session};
};

} // namespace

TEST_F(NetworkDialog, FixedNonModalDialogCentredOnTheScreen)
{
    EXPECT_EQ(dialog.windowTitle(), "Config. de Rede");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const QSize screen = dialog.screen()->size();
    const QPoint offCentre = dialog.frameGeometry().center() - QPoint(screen.width() / 2, screen.height() / 2);
    EXPECT_LE(offCentre.manhattanLength(), 8); // the window frame is not known before the first show
    EXPECT_TRUE(ui().BitBtn1->isDefault());
    EXPECT_EQ(ui().Label5->text(), "Para atualizar firmware, use zerlokupdate.exe");
}

// The address edits keep the shape of a dotted address however the text arrives; the caret goes
// where the last dropped character stood.
TEST_F(NetworkDialog, AddressFilterOnTypingPastingAndTextSetByCode)
{
    enum How { Typed, Pasted, Set };
    struct Case {
        QLineEdit* edit;
        How how;
        const char* input;
        const char* kept;
        int caret;
    };
    const Case cases[] = {
        {ui().ipEdit, Typed, "192.168.0.2555", "192.168.0.255", 13},
        {ui().ipEdit, Typed, "300", "30", 2},
        {ui().maskEdit, Pasted, "3001.5", "30.5", 3},
        {ui().gatewayEdit, Typed, "1..2", "1.2", 3},    // the second dot dropped, then 2 typed
        {ui().ipEdit, Typed, ".5", "5", 1},
        {ui().maskEdit, Typed, "0001", "000", 3},
        {ui().gatewayEdit, Typed, "1.2.3.4.5", "1.2.3.45", 8},
        {ui().ipEdit, Set, "10.0.x.256", "10.0.25", 6},
    };
    for (const Case& c : cases) {
        c.edit->clear();
        c.edit->setFocus();
        if (c.how == Typed)
            QTest::keyClicks(c.edit, c.input);
        else if (c.how == Pasted)
            paste(c.edit, c.input);
        else
            c.edit->setText(c.input);
        EXPECT_EQ(c.edit->text(), c.kept) << c.input;
        if (c.how != Set) {
            EXPECT_EQ(c.edit->cursorPosition(), c.caret) << c.input;
        }
    }
}

TEST_F(NetworkDialog, MacEditsTakeTwoUpperCaseHexDigits)
{
    const struct {
        bool pasted;
        const char* input;
        const char* kept;
    } cases[] = {{false, "ab", "AB"}, {false, "g5", "5"}, {false, "123", "12"}, {true, "1g", "1"}, {true, "zz", ""}};
    for (const auto& c : cases) {
        ui().mac3Edit->clear();
        ui().mac3Edit->setFocus();
        if (c.pasted)
            paste(ui().mac3Edit, c.input);
        else
            QTest::keyClicks(ui().mac3Edit, c.input);
        EXPECT_EQ(ui().mac3Edit->text(), c.kept) << c.input;
    }
}

// One write of the four frames per press; the dialog stays open. An empty gateway goes as
// 0.0.0.0, a MAC edit holding one digit as that byte, an empty one as 0.
TEST_F(NetworkDialog, OkSendsTheFourFramesInOneWrite)
{
    fill("192.168.0.2", "255.255.255.0", "", {"", "A", "2B", "3C", "4D", "5E"});
    const Bytes expected = commands::networkSettings(
        networkSettingsOf({"192.168.0.2", "255.255.255.0", "0.0.0.0", {"00", "0A", "2B", "3C", "4D", "5E"}}));
    ASSERT_EQ(expected.size(), 34u);
    ui().BitBtn1->click();
    EXPECT_EQ(sent(), expected);
    QTest::keyClick(ui().ipEdit, Qt::Key_Return); // Enter presses OK
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(Bytes(expected.begin() + 18, expected.begin() + 22), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(expected.begin() + 26, expected.begin() + 28), (Bytes{0x00, 0x0A}));
    EXPECT_TRUE(dialog.isVisible());

    paste(ui().mac1Edit, "1g");
    ui().BitBtn1->click();
    const Bytes again = sent();
    ASSERT_EQ(again.size(), 34u);
    EXPECT_EQ(again[26], 0x01);

    dialog.hide();
    session.close(); // offline: OK sends nothing and shows nothing
    dialog.show();
    ui().BitBtn1->click();
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(ui().msgLabel->isVisible());
}

// An incomplete address would become the camera's address at its next restart: nothing is sent and
// the dialog says why, until the addresses are whole.
TEST_F(NetworkDialog, IncompleteAddressesAreNotSent)
{
    const QStringList mac = {"02", "5A", "4C", "00", "00", "07"};
    const struct {
        const char* ip;
        const char* mask;
        const char* gateway;
        const char* message; // empty: sent
    } cases[] = {
        {"192.168.0", "255.255.255.0", "192.168.0.1", "Endereço IP incompleto. Nada foi enviado."},
        {"192.168.0.", "255.255.255.0", "", "Endereço IP incompleto. Nada foi enviado."},
        {"", "255.255.255.0", "", "Endereço IP incompleto. Nada foi enviado."},
        {"192.168.0.2", "255.255", "", "Máscara de rede incompleta. Nada foi enviado."},
        {"192.168.0.2", "255.255.255.0", "192.168.0", "Gateway incompleto. Nada foi enviado."},
        {"192.168.0.2", "255.255.255.0", "", ""},
        {"192.168.0.2", "255.255.255.0", "192.168.0.1", ""},
    };
    for (const auto& c : cases) {
        fill(c.ip, c.mask, c.gateway, mac);
        ui().BitBtn1->click();
        const bool accepted = QString(c.message).isEmpty();
        EXPECT_EQ(sent().size(), accepted ? 34u : 0u) << c.ip << " " << c.mask << " " << c.gateway;
        EXPECT_EQ(ui().msgLabel->isVisible(), !accepted) << c.ip << " " << c.mask << " " << c.gateway;
        if (!accepted) {
            EXPECT_EQ(ui().msgLabel->text(), c.message);
        }
    }
}

// F8 fills in the maker's prefix whichever control has the focus, and any shift state.
TEST_F(NetworkDialog, F8FillsTheMakersPrefix)
{
    const auto prefix = TForm2::makerMacPrefix();
    EXPECT_EQ(prefix[0] & 0x01, 0x00); // a camera's own address is unicast
    for (const auto& [control, modifiers] : {std::pair<QWidget*, Qt::KeyboardModifiers>{ui().ipEdit, Qt::NoModifier},
                                             {ui().BitBtn2, Qt::ShiftModifier},
                                             {ui().mac2Edit, Qt::ControlModifier | Qt::AltModifier}}) {
        for (QLineEdit* edit : {ui().mac1Edit, ui().mac4Edit, ui().mac6Edit})
            edit->setText("AA");
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F8, modifiers);
        EXPECT_EQ(dialog.macBytes(), (QStringList{hexByte(prefix[0]), hexByte(prefix[1]), hexByte(prefix[2]), "00", "00",
                                                  "00"}));
        EXPECT_EQ(dialog.focusWidget(), ui().mac6Edit);
    }
    QTest::keyClicks(ui().mac6Edit, "7"); // ready for the camera's own part
    EXPECT_EQ(ui().mac6Edit->text(), "7");
    ui().ipEdit->setFocus();
    QTest::keyClick(ui().ipEdit, Qt::Key_F7);
    EXPECT_EQ(dialog.focusWidget(), ui().ipEdit);
}

TEST_F(NetworkDialog, ShowingHidesTheMessage)
{
    camera.send({0xAA, 0x23, 0x01});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().msgLabel->isVisible(); }, 3000));
    dialog.hide();
    dialog.show();
    EXPECT_FALSE(ui().msgLabel->isVisible());
}

using NetworkDialogInTheTool = WindowFixture;

// The camera's network reply fills the dialog, whether it is shown or not, and its MAC names the
// camera's log from then on.
TEST_F(NetworkDialogInTheTool, NetworkReplyFillsTheDialogAndNamesTheLog)
{
    QTemporaryDir dir;
    startConnected();
    ui().dirEdit->setText(dir.path());
    auto& n = network->controls();
    expect(0x20);
    reply(kNetworkReply);
    EXPECT_EQ(n.macLabel->text(), "MAC: 00-1A-2B-3C-4D-5E");
    EXPECT_FALSE(n.macLabel->isVisibleTo(network.get()));
    EXPECT_EQ(network->macBytes(), (QStringList{"00", "1A", "2B", "3C", "4D", "5E"}));
    EXPECT_EQ(n.ipEdit->text(), "192.168.0.254");
    EXPECT_EQ(n.maskEdit->text(), "255.255.255.0");
    EXPECT_EQ(n.gatewayEdit->text(), "0.0.0.0");

    reply({0xAA, 0x0A, 'o', 'i', 0}); // a camera message, padded to its 64 bytes below
    reply(Bytes(59, 0));
    EXPECT_TRUE(QFile::exists(dir.filePath("001A2B3C4D5E_zerlok_log.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("AAAAAAAAAAAA_zerlok_log.txt")));

    reply(kNetworkReply); // not asked for: ignored
    EXPECT_EQ(n.ipEdit->text(), "192.168.0.254");
}

TEST_F(NetworkDialogInTheTool, AcceptanceIsShownOnlyWhenNonzero)
{
    startConnected();
    auto& n = network->controls();
    ui().redeButton->click();
    reply({0xAA, 0x23, 0x00});
    EXPECT_FALSE(n.msgLabel->isVisible());
    reply({0xAA, 0x23, 0x01});
    EXPECT_TRUE(n.msgLabel->isVisible());
    EXPECT_EQ(n.msgLabel->text(), "Config. de rede enviada. Reinicie a ZERLOK.");
    reply({0xAA, 0x23, 0x00}); // a later refusal keeps the message
    EXPECT_TRUE(n.msgLabel->isVisible());
}

// Cancel, Esc and a disconnect close the dialog and give video back.
TEST_F(NetworkDialogInTheTool, CancelEscAndDisconnect)
{
    startConnected();
    for (const bool escape : {false, true}) {
        ui().redeButton->click();
        ASSERT_FALSE(ui().videoCheck->isEnabled());
        if (escape) {
            network->controls().ipEdit->setFocus();
            QTest::keyClick(network->controls().ipEdit, Qt::Key_Escape);
        } else {
            network->controls().BitBtn2->click();
        }
        EXPECT_FALSE(network->isVisible()) << escape;
        EXPECT_TRUE(ui().videoCheck->isEnabled()) << escape;
    }
    ui().redeButton->click();
    form->desconectarButtonClick();
    EXPECT_FALSE(network->isVisible());
    EXPECT_TRUE(ui().videoCheck->isEnabled());
}

TEST_F(NetworkDialogInTheTool, StatusPollLeavesOutTheNetworkQueryWhileTheDialogIsShown)
{
    startConnected();
    ReplyFlags flags;
    const Bytes full = StatusPoller(flags).statusPoll(false);
    ui().redeButton->click();
    takeSent();
    session->statusPoll();
    EXPECT_EQ(takeSent(), Bytes(full.begin() + 4, full.end()));
    network->controls().BitBtn2->click();
    session->statusPoll();
    EXPECT_EQ(takeSent(), full);
}

using NetworkDialogWithTheSimulator = SimulatedCamera;

// The simulated camera reports its configuration, takes the dialog's frames for its next start and
// accepts them.
TEST_F(NetworkDialogWithTheSimulator, ReadAndSendTheConfiguration)
{
    connect();
    auto& n = network->controls();
    ui().redeButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return n.ipEdit->text() == "127.0.0.1"; }, 5000));
    const auto& mac = camera->model().network().mac;
    QStringList macTexts;
    for (std::uint8_t byte : mac)
        macTexts << hexByte(byte);
    EXPECT_EQ(network->macBytes(), macTexts);

    n.ipEdit->setText("10.0.0.5");
    n.BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return n.msgLabel->isVisible(); }, 5000));
    EXPECT_EQ(n.msgLabel->text(), "Config. de rede enviada. Reinicie a ZERLOK.");
    ASSERT_TRUE(camera->model().pendingNetwork());
    EXPECT_EQ(camera->model().pendingNetwork()->ip, (Ipv4{10, 0, 0, 5}));
    EXPECT_EQ(camera->model().pendingNetwork()->mac, mac);
}
