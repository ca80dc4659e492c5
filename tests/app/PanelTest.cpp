/*
 * Drives the settings panel and the adjustments dialog through their widgets and compares the
 * exact bytes that go out. Most tests connect, change a control by key, click or call, and read
 * the result with takeSent(), which also empties the record, so each check sees only what was sent
 * since the last one. Frames start with 0xAA and a command byte, then the payload and two closing
 * bytes. Pending marks and shown texts are checked beside the bytes, since an edit can be marked
 * without anything being sent.
 */
#include "WindowFixture.h"

#include <QRadioButton>

#include "dialogs/adjustments/TForm4.h"
#include "panel/SelectorCommands.h"
#include "panel/SettingsPanel.h"
#include "ui/EditCommit.h"

using namespace zerlok;

using Panel = WindowFixture;

TEST(LimitedDigits, KeepsDigitsAndLimitsTheValue)
{
    // Characters other than digits are dropped first, then the number is held to the limit: "1a2"
    // becomes "12", and "20" with limit 15 becomes "15". A value within the limit keeps its
    // leading zeros ("007"), and text without digits gives an empty string, not "0". The long run
    // of nines exceeds a 64-bit integer and must still end at the limit.
    const struct {
        const char* text;
        int limit;
        const char* expected;
    } cases[] = {{"1a2", 72, "12"},  {"99999", 25000, "25000"}, {"007", 62, "007"},
                 {"abc", 15, ""},    {"20", 15, "15"},          {"99999999999999999999999", 200, "200"}};
    for (const auto& c : cases)
        EXPECT_EQ(limitedDigits(c.text, c.limit), c.expected) << c.text;
}

// Each key released in a settings edit commits it: filtered, limited, marked and sent.
TEST_F(Panel, EveryKeyReleaseCommitsTheEdit)
{
    startConnected();
    ui().ganhoRadio->setItemIndex(0); // "Fixo"
    // Choosing the mode sends a frame of its own; it is dropped here so that the next check sees
    // only the typing.
    takeSent();
    QTest::keyClicks(ui().ganhoEdit, "12");
    // Two keys are released, so two frames go out: 1 after the first key, then 12 (0x0C) after the
    // second.
    Bytes typed = frame(0x3A, {0x01});
    appendFrame(typed, 0x3A, {0x0C});
    EXPECT_EQ(takeSent(), typed);
    EXPECT_TRUE(ui().ganhoEdit->isPending());

    QTest::keyClick(ui().ganhoEdit, Qt::Key_Left); // a key that changes nothing sends the value again
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x3A, 0x0C, 0x8F, 0x51}));

    // A held key repeats press and release events; it is released once, when let go.
    for (bool repeated : {true, true, false}) {
        // The last argument marks an event as auto-repeat. Of the three releases only the third is
        // a real one, so a single frame is expected, not three.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), repeated);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(ui().ganhoEdit, &press);
        QApplication::sendEvent(ui().ganhoEdit, &release);
    }
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x3A, 0x0C, 0x8F, 0x51}));
}

TEST_F(Panel, CommitFramesOfTheMainWindowEdits)
{
    // The table is walked in order and state carries over from case to case: the shutter mode
    // FD/AN chosen in the second case is still in force when the third makes the position known.
    // Reordering or removing cases changes what the later ones send.
    startConnected();
    struct Case {
        const char* name;
        std::function<void()> setUp;
        SettingEdit* edit;
        QString text;
        QString shownAfter;
        Bytes sent;
    };
    // The modes a value applies to are chosen as the user chooses them; the day/night position is
    // the camera's. The cases run in order: the first two before any mode or position is known.
    auto select = [](RadioGroup* group, int index) { return [=] { group->setItemIndex(index); }; };
    auto byDay = [this] {
        expect(0x84);
        reply({0xAA, 0x84, 0x01});
    };
    // Values of two bytes go low byte first: 25000 is 0x61A8 and is sent as A8 61, 2047 is 0x07FF
    // and is sent as FF 07. The chosen mode picks the command: the shutter uses 0x35 for Fixo and
    // for FD/AN by day, 0x36 for Auto. An empty byte list means that the text is still filtered
    // and the edit marked, but nothing goes out.
    const Case cases[] = {
        {"shutter without a mode", [] {}, ui().shutterEdit, "5", "5", {}},
        {"shutter FD/AN before any position", select(ui().shutterRadio, 2), ui().shutterEdit, "5", "5", {}},
        {"shutter FD/AN by day", byDay, ui().shutterEdit, "5", "5", frame(0x35, {5, 0})},
        {"gain Auto", select(ui().ganhoRadio, 1), ui().ganhoEdit, "12", "12", frame(0x3B, {0x0C})},
        {"delay over the limit", [] {}, ui().delayEdit, "99999", "25000", {0xAA, 0x18, 0xA8, 0x61, 0x4F, 0x80}},
        {"shutter Fixo", select(ui().shutterRadio, 0), ui().shutterEdit, "2047", "2047", {0xAA, 0x35, 0xFF, 0x07, 0x90, 0xDF}},
        {"shutter Auto", select(ui().shutterRadio, 1), ui().shutterEdit, "1000", "1000", {0xAA, 0x36, 0xE8, 0x03, 0xA0, 0x5C}},
        {"level 5 is not sent", [] {}, ui().nivelEdit, "5", "5", {}},
        {"level 0", [] {}, ui().nivelEdit, "0", "0", {0xAA, 0x3D, 0x00, 0x94, 0x09}},
        {"level 7", [] {}, ui().nivelEdit, "7", "7", {0xAA, 0x3D, 0x07, 0x73, 0x79}},
        {"I/O quality", [] {}, ui().ioEdit, "100", "100", {0xAA, 0x45, 0x64, 0x46, 0xA4}},
        {"network count", [] {}, ui().numredeEdit, "3", "3", frame(0x46, {3})},
        {"I/O count", [] {}, ui().numioEdit, "16", "16", frame(0x47, {16})},
        {"weight over 15", [] {}, ui().coord21Edit, "20", "15", {}},
        {"request quality over 200", [] {}, ui().redeEdit, "300", "200", {}},
        {"no digits", [] {}, ui().ioEdit, "x", "", {}},
    };
    for (const Case& c : cases) {
        c.setUp();
        // Drops the frames that choosing the mode or receiving the reply has caused, so that
        // c.sent describes the commit alone.
        takeSent();
        c.edit->setText(c.text);
        // Cleared so that the mark checked below can only come from this commit; several cases
        // share an edit.
        c.edit->clearPending();
        form->panel().ioEditChange(c.edit);
        EXPECT_EQ(c.edit->text(), c.shownAfter) << c.name;
        EXPECT_TRUE(c.edit->isPending()) << c.name;
        EXPECT_EQ(takeSent(), c.sent) << c.name;
    }
}

TEST_F(Panel, CommitFramesOfTheAdjustmentsEdits)
{
    // Brightness and its two neighbours travel in one frame, as do the three alternative colour
    // values, so a commit of one edit reads the others of its group as well. A single empty or
    // unreadable member holds back the whole frame.
    startConnected();
    auto& a = adjustmentsUi();
    a.briEdit->setText("128");
    a.cteEdit->setText("");
    a.satEdit->setText("128");
    adjustments->commit(a.satEdit);
    EXPECT_TRUE(takeSent().empty()); // one of three empty: nothing goes out

    a.cteEdit->setText("128");
    // This edit was the one committed above; without clearing it, the check that only briEdit is
    // marked would prove nothing.
    a.satEdit->clearPending();
    adjustments->commit(a.briEdit);
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x56, 0x80, 0x80, 0x80, 0x22, 0x8F}));
    EXPECT_TRUE(a.briEdit->isPending());
    EXPECT_FALSE(a.satEdit->isPending()); // only the committed edit is marked

    a.redAlternativoEdit->setText("10");
    a.greenAlternativoEdit->setText("20");
    a.blueAlternativoEdit->setText("30");
    adjustments->commit(a.greenAlternativoEdit);
    EXPECT_TRUE(takeSent().empty()); // no mode selected
    // Selected silently, so no handler adds a frame of its own. The index travels first in the
    // payload, followed by 10, 20 and 30 as 0x0A, 0x14 and 0x1E.
    a.whiteBalanceAlternativoRadio->setItemIndexSilently(1);
    adjustments->commit(a.greenAlternativoEdit);
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x69, 0x01, 0x0A, 0x14, 0x1E, 0xB7, 0x5B}));

    a.bordaEdit->setText("5");
    adjustments->commit(a.bordaEdit);
    EXPECT_EQ(a.bordaEdit->text(), "3");
    EXPECT_EQ(takeSent(), frame(0x61, {3}));

    a.cteEdit->setText("12x"); // pasted without a key release: the conversion fails and is reported
    // The bad text sits in cteEdit while satEdit is the one passed in: the conversion covers the
    // group, not just the edit that changed.
    adjustments->gammaEditChange(a.satEdit);
    EXPECT_TRUE(takeSent().empty());
    // The size counts errors since the test began, so the empty fields and the missing mode
    // earlier on were passed over without a report.
    EXPECT_EQ(messages.errors.size(), 1);
}

TEST_F(Panel, OfflineCommitFiltersAndMarksButSendsNothing)
{
    // Filtering and marking do not depend on a connection: "12a" still becomes "12" and the edit
    // is marked.
    start();
    ui().delayEdit->setText("12a");
    form->panel().ioEditChange(ui().delayEdit);
    EXPECT_EQ(ui().delayEdit->text(), "12");
    EXPECT_TRUE(ui().delayEdit->isPending());
}

TEST_F(Panel, SelectorsAndSwitchesSendTheirFrames)
{
    startConnected();
    struct Case {
        const char* name;
        std::function<void()> act;
        Bytes sent;
    };
    // Flash, trigger and output send the item index plus one (trigger item 6 goes out as 7), while
    // the shutter mode sends the index itself. Output active sends two frames per change: 1 then 3
    // when ticked, 0 twice when unticked. The order matters: "unticked" needs the tick before it,
    // and "same item again" relies on output item 0 having been selected earlier.
    const Case cases[] = {
        {"flash Desativado", [&] { ui().flashRadio->setItemIndex(0); }, {0xAA, 0x12, 0x01, 0x6D, 0x0F}},
        {"flash Único", [&] { ui().flashRadio->setItemIndex(1); }, frame(0x12, {0x02})},
        {"trigger R", [&] { ui().triggerRadio->setItemIndex(0); }, {0xAA, 0x13, 0x01, 0x5C, 0x3C}},
        {"trigger second Af", [&] { ui().triggerRadio->setItemIndex(6); }, frame(0x13, {7})},
        {"output Flash", [&] { ui().saidaRadio->setItemIndex(0); }, {0xAA, 0x14, 0x01, 0xCB, 0xA5}},
        {"shutter Fixo", [&] { ui().shutterRadio->setItemIndex(0); }, {0xAA, 0x34, 0x00, 0x0C, 0xB3}},
        {"hdr ticked", [&] { ui().hdrCheck->setChecked(true); }, {0xAA, 0x33, 0x01, 0xBA, 0x3A}},
        {"auto-iris ticked", [&] { ui().autoirisCheck->setChecked(true); }, {0xAA, 0x80, 0x01, 0xE4, 0x71}},
        {"rotation ticked", [&] { ui().rotacaoCheck->setChecked(true); }, {0xAA, 0x4C, 0x01, 0xDD, 0x22}},
        {"output active ticked", [&] { ui().saidaCheck->setChecked(true); },
         {0xAA, 0x15, 0x01, 0xFA, 0x96, 0xAA, 0x15, 0x03, 0xB8, 0xB6}},
        {"output active unticked", [&] { ui().saidaCheck->setChecked(false); },
         {0xAA, 0x15, 0x00, 0xDB, 0x86, 0xAA, 0x15, 0x00, 0xDB, 0x86}},
        {"selection cleared from code", [&] { ui().flashRadio->clearSelection(); }, {}},
        {"same item again", [&] { ui().saidaRadio->setItemIndex(0); }, {}},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(takeSent(), c.sent) << c.name;
    }
    EXPECT_TRUE(session->state().isPending(Setting::Hdr));
    EXPECT_TRUE(session->state().isPending(Setting::OutputActive));
}

TEST_F(Panel, DayNightAndContextAskForTheWholeStatusAgain)
{
    startConnected();
    ReplyFlags flags;
    // The expected poll comes from a separate StatusPoller with fresh flags, so the test follows
    // the poll's contents without listing them.
    const Bytes poll = StatusPoller(flags).statusPoll(false);

    ui().daynightRadio->setItemIndex(0);
    Bytes expected{0xAA, 0x82, 0x00, 0xA7, 0x07};
    expected.insert(expected.end(), poll.begin(), poll.end());
    EXPECT_EQ(takeSent(), expected);

    // A selection is put in place first, silently, so that the -1 checked below shows that ticking
    // the context box cleared it.
    ui().shutterRadio->setItemIndexSilently(1);
    ui().contextoCheck->setChecked(true);
    expected = {0xAA, 0x49, 0x01, 0x28, 0xDD};
    expected.insert(expected.end(), poll.begin(), poll.end());
    EXPECT_EQ(takeSent(), expected);
    EXPECT_EQ(ui().shutterRadio->itemIndex(), -1);
}

TEST_F(Panel, TestPatternPickedByTheUserIsSent)
{
    startConnected();
    ui().testeCombo->setFocus();
    QTest::keyClick(ui().testeCombo, Qt::Key_Down); // picks the next item, as a user does
    EXPECT_EQ(takeSent(), frame(0x3C, {0x00}));
}

TEST_F(Panel, ConnectClearsThePendingMarksOfEveryEdit)
{
    startConnected();
    // One edit from each window is marked, since connecting has to clear the marks in the
    // adjustments dialog as well as in the main window.
    ui().shutterEdit->markPending();
    adjustmentsUi().gammaEdit->markPending();
    form->desconectarButtonClick();
    EXPECT_TRUE(ui().shutterEdit->isPending()); // disconnecting keeps the marks
    form->conectarButtonClick();
    // Connecting finishes in the event loop, so the marks are read only once connected() holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->connected(); }, 3000));
    EXPECT_FALSE(ui().shutterEdit->isPending());
    EXPECT_FALSE(adjustmentsUi().gammaEdit->isPending());
}

TEST_F(Panel, CameraValuesLongerThanTheInputLengthAreShownWhole)
{
    start();
    ui().shutterEdit->showCameraValue(65535); // typed input stops at 4 characters
    EXPECT_EQ(ui().shutterEdit->text(), "65535");
    // Starts empty, so that the four characters kept are all typed ones.
    ui().shutterEdit->setText("");
    ui().shutterEdit->setFocus();
    QTest::keyClicks(ui().shutterEdit, "123456");
    EXPECT_EQ(ui().shutterEdit->text(), "1234");
}

// A click on a radio item takes the keyboard focus: the arrow keys then move within that group,
// not in the control used before.
TEST_F(Panel, ClickedRadioItemTakesTheFocusForTheArrowKeys)
{
    startConnected();
    ui().shutterRadio->setItemIndexSilently(0);
    ui().daynightRadio->setItemIndexSilently(0);
    // Focus starts on the combo, so that testeComboFocused() being false later shows that the
    // click moved it away.
    ui().testeCombo->setFocus();
    QTest::mouseClick(ui().daynightRadio->button(1), Qt::LeftButton); // "Day"
    // The click itself selects "Day" and sends frames; they are dropped so that only those of the
    // arrow key remain.
    takeSent();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(ui().daynightRadio->itemIndex(), 2); // "Night"
    const Bytes sent = takeSent();
    // Guards the slice below, which would run past the end of a shorter vector. Only the first
    // three bytes are compared because a status poll follows a day/night change.
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 3), (Bytes{0xAA, 0x82, 0x02}));
    EXPECT_FALSE(form->selectorCommands().testeComboFocused()); // the camera's test pattern shows again

    QTest::keyClicks(ui().shutterEdit, "500");
    QTest::mouseClick(ui().shutterRadio->button(1), Qt::LeftButton); // "Auto"
    takeSent();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(ui().shutterRadio->itemIndex(), 2); // "FD/AN"
    // The whole output is compared: changing the mode sends the mode alone and does not send the
    // 500 in the edit along with it.
    EXPECT_EQ(takeSent(), frame(0x34, {0x02}));
}
