/*
 * Presses the window's buttons for factory defaults, network and adjustments, then compares the
 * bytes sent, the state of the controls and the texts shown. The fixture usually answers the
 * confirmation with a preset yes or no; two tests open the real message box instead and operate it
 * from a queued callback. The network and adjustments dialogs are tried online and offline, and
 * also when created before or after start-up. Tests that compare sent bytes first connect and take
 * or clear what was sent earlier.
 */
#include "SimulatedCamera.h"
#include "WindowFixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "panel/DialogButtons.h"
#include "ui_TForm2.h"

using namespace zerlok;

namespace {

// Object names for findChild, which returns null for an unknown name, so they must match the form.
// redeRadio is left out because the defaults must not clear it.
const QStringList kClearedGroups = {"shutterRadio", "ganhoRadio", "flashRadio", "triggerRadio",
                                    "saidaRadio",   "daynightRadio", "ioRadio"};

// Runs `act` on the confirmation box once it is open, while the box's own event loop runs.
void whenTheBoxOpens(std::function<void(QMessageBox&)> act)
{
    // Call this before opening the box: opening blocks the caller, and the queued callback runs
    // only once an event loop is turning.
    QTimer::singleShot(0, [act] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000);
        // If no message box appeared within the 3 seconds, the cast gives null and `act` is not
        // run.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            act(*box);
    });
}

} // namespace

using DialogButtonsTest = WindowFixture;

TEST_F(DialogButtonsTest, FactoryDefaultsAfterYesOnly)
{
    startConnected();
    for (const bool yes : {false, true}) {
        // Both passes start from index 1, so a -1 afterwards can only come from the button.
        for (const QString& name : kClearedGroups)
            form->findChild<RadioGroup*>(name)->setItemIndexSilently(1);
        ui().redeRadio->setItemIndexSilently(1);
        messages.answer = yes;
        messages.messages.clear();

        ui().padraoButton->click();
        // Stops here unless exactly one question was asked, since the next line reads the first.
        // The list is emptied at the end of each pass to keep this count valid.
        ASSERT_EQ(messages.questions.size(), 1);
        EXPECT_TRUE(messages.questions[0].startsWith("Deseja realmente restaurar o padrão?\n"));
        // The comparison is exact: Yes sends these four bytes and nothing else, No sends nothing.
        EXPECT_EQ(takeSent(), (yes ? Bytes{0xAA, 0x17, 0x63, 0x90} : Bytes{}));
        for (const QString& name : kClearedGroups)
            EXPECT_EQ(form->findChild<RadioGroup*>(name)->itemIndex(), yes ? -1 : 1) << name.toStdString();
        EXPECT_EQ(ui().redeRadio->itemIndex(), 1);
        const QStringList told = {"Configuração padrão aplicada.\nO ip desta ZERLOK será 192.168.0.254 quando ela for "
                                  "reiniciada."};
        EXPECT_EQ(messages.messages, yes ? told : QStringList());
        messages.questions.clear();
    }
}

TEST_F(DialogButtonsTest, FactoryDefaultsOfflineStillAsksClearsAndTells)
{
    start();
    ui().shutterRadio->setItemIndexSilently(0);
    messages.answer = true;
    ui().padraoButton->click();
    EXPECT_EQ(ui().shutterRadio->itemIndex(), -1);
    EXPECT_EQ(messages.messages.size(), 1);
}

TEST(FactoryDefaultsConfirmation, NoIsTheDefaultAndEscapeAnswersNo)
{
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> act;
        bool answer;
    } cases[] = {
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"Não", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, false},
        {"Sim", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
    };
    for (const auto& c : cases) {
        MessageBoxes boxes;
        QString caption, yes, no;
        // The texts are read before `act` runs, because `act` closes the box. Capturing the locals
        // by reference works because confirm() does not return until then.
        whenTheBoxOpens([&, act = c.act](QMessageBox& box) {
            caption = box.windowTitle();
            yes = box.button(QMessageBox::Yes)->text();
            no = box.button(QMessageBox::No)->text();
            act(box);
        });
        EXPECT_EQ(boxes.confirm("Pergunta", "Favor confirmar essa ação"), c.answer) << c.what;
        EXPECT_EQ(caption, "Favor confirmar essa ação");
        EXPECT_EQ(yes, "Sim");
        EXPECT_EQ(no, "Não");
    }
}

TEST_F(DialogButtonsTest, NetworkButtonStopsVideoAndOpensTheDialog)
{
    startConnected();
    ui().videoCheck->setChecked(true);
    // Kept so that the bytes sent after the network button can be searched for a repeat of this
    // request.
    const Bytes videoRequest = takeSent();
    ASSERT_GE(videoRequest.size(), 2u);
    ASSERT_EQ(videoRequest[1], 0x01);

    ui().redeButton->click();
    const Bytes sent = takeSent();
    ASSERT_GE(sent.size(), 4u);
    // Only the start is compared, as other traffic may follow while the poll timer stays active.
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 4), (Bytes{0xAA, 0x20, 0xD7, 0xD6}));
    EXPECT_EQ(std::search(sent.begin(), sent.end(), videoRequest.begin(), videoRequest.end()), sent.end());
    EXPECT_TRUE(session->replyFlags().accepts(0x20));
    EXPECT_FALSE(ui().videoCheck->isChecked());
    EXPECT_FALSE(ui().videoCheck->isEnabled());
    EXPECT_TRUE(session->pollTimer().isActive());
    EXPECT_FALSE(ui().fpsLabel->isVisible());
    EXPECT_TRUE(network->isVisible());
    EXPECT_FALSE(network->isModal());
}

TEST_F(DialogButtonsTest, DialogButtonsOfflineAndTheAdjustmentsButtonSendNothing)
{
    start();
    // Offline, the dialog still opens, the video box is still disabled and replies of type 0x20
    // are still accepted.
    form->dialogButtons().redeButtonClick();
    EXPECT_TRUE(network->isVisible());
    EXPECT_FALSE(ui().videoCheck->isEnabled());
    EXPECT_TRUE(session->replyFlags().accepts(0x20));
    network->close();

    startConnected();
    ui().zerlok77Button->click();
    EXPECT_TRUE(adjustments->isVisible());
    EXPECT_EQ(takeSent(), Bytes{}); // waits for whatever the link has sent
}

// The dialogs are views of the session: created before or after the window has started up and
// connected, each opens from its button, asks the camera and shows its replies.
class DialogSetUpOrder : public WindowFixture, public ::testing::WithParamInterface<WindowFixture::DialogsCreated> {};

TEST_P(DialogSetUpOrder, DialogsWorkWhicheverOrderTheyAreCreatedIn)
{
    startWith({{"127.0.0.1", QString::number(camera.port())}, QString(), {}, std::nullopt}, GetParam());
    // The whole connect sequence must have arrived before it is cleared, or its tail would spoil
    // the exact comparison after the click.
    ASSERT_TRUE(camera.waitForBytes(kConnectSequenceLength));
    camera.clearReceived();

    ui().redeButton->click();
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x20, 0xD7, 0xD6}));
    // Counting from 0, bytes 8 to 11 hold 10, 1, 2, 3 and must show as 10.1.2.3.
    reply({0xAA, 0x20, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 2, 1});
    EXPECT_EQ(network->controls().ipEdit->text(), "10.1.2.3");
    network->close();
    // Closing the network dialog gives back the video box that opening it had disabled.
    EXPECT_TRUE(ui().videoCheck->isEnabled());

    ui().zerlok77Button->click();
    EXPECT_TRUE(adjustments->isVisible());
    reply({0xAA, 0x57, 1, 2, 3});
    EXPECT_EQ(adjustmentsUi().satEdit->text(), "1");
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterStartUp, DialogSetUpOrder,
                         ::testing::Values(WindowFixture::DialogsCreated::BeforeStartUp,
                                           WindowFixture::DialogsCreated::AfterStartUp));

// The camera's data and the timers go on while the real confirmation box is open.
using FactoryDefaultsWhileVideoRuns = SimulatedCamera;

TEST_F(FactoryDefaultsWhileVideoRuns, VideoKeepsArrivingUnderTheOpenBox)
{
    connect();
    selectFormat("JPG");
    ui().videoCheck->setChecked(true);
    ASSERT_TRUE(waitForImages(3));

    MessageBoxes boxes(form.get());
    // Sends the window's question to the real box instead of the fixture's preset answer.
    messages.confirmWith = [&](const QString& text, const QString& caption) { return boxes.confirm(text, caption); };
    int framesWhileOpen = 0;
    whenTheBoxOpens([&](QMessageBox& box) {
        // Counted from the moment the box is open: with 7 images so far, the wait ends at 12 or
        // after 5 seconds. Escape follows in both cases, so the box closes and a shortfall shows
        // up as a failed check.
        const int before = completed();
        (void)QTest::qWaitFor([&] { return completed() >= before + 5; }, 5000);
        framesWhileOpen = completed() - before;
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // Returns only after the box has closed, so framesWhileOpen is final on the next line.
    ui().padraoButton->click();
    EXPECT_GE(framesWhileOpen, 5);
    EXPECT_NE(ui().shutterRadio->itemIndex(), -1); // Escape answered No
}
