/*
 * Tests the adjustments dialog at the level of bytes: a test acts on the controls and compares
 * what was sent, or feeds in a raw reply and looks at the controls. Status replies are announced
 * with expect() first, because one that was not asked for is ignored. Many checks turn on the
 * pending marks of the edits, which decide whether a reply may write over the text. The case
 * tables run in order on one dialog, so a row can depend on what the rows above it left. The last
 * test runs against the simulated camera instead of scripted replies.
 */
#include "SimulatedCamera.h"
#include "WindowFixture.h"

#include "dialogs/adjustments/GammaCurve.h"

using namespace zerlok;

namespace {

// Joins the expected frames in the order they are sent, because takeSent() hands back several
// frames as one run of bytes.
Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace

// Adds to the window fixture a start with the dialog open and short ways to its controls, edits
// and curve picture.
class AdjustmentsDialog : public WindowFixture {
protected:
    void startShown()
    {
        startConnected();
        adjustments->show();
        // Drops what connecting and showing have sent, so the first check of a test sees only what
        // the test caused.
        takeSent();
    }

    Ui::TForm4& a() { return adjustmentsUi(); }

    // Finds the edits at any depth in the dialog, so an edit added later is covered by the mark
    // tests without a change here.
    QList<SettingEdit*> allEdits() { return adjustments->findChildren<SettingEdit*>(); }

    // Sets the marks directly, without typing, so nothing is sent to the camera.
    void markAll()
    {
        for (SettingEdit* edit : allEdits())
            edit->markPending();
    }

    // QImage compares by content, so a test can hold this against a freshly drawn curve.
    QImage curves() { return a().Image1->image(); }
};

TEST_F(AdjustmentsDialog, NonModalCentredOverTheMainWindowOnEveryShow)
{
    start();
    EXPECT_EQ(adjustments->windowTitle(), "Ajustes da ZERLOK77");
    // The main window moves 50 across and 20 down between the rounds, well over the tolerance of
    // 8, so a dialog left at its first place would fail.
    for (const QPoint mainAt : {QPoint(10, 20), QPoint(60, 40)}) {
        form->move(mainAt);
        adjustments->show();
        EXPECT_FALSE(adjustments->isModal());
        const QPoint offCentre = adjustments->frameGeometry().center() - form->frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 8) << mainAt.x(); // window frames are not known before a first show
        adjustments->close();
    }
}

// The client area keeps its designed height whatever frame the window system puts around the
// dialog, also at the status replies that follow while it is shown.
TEST_F(AdjustmentsDialog, LayoutFollowsTheCameraVersion)
{
    startConnected();
    adjustments->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(adjustments.get()));
    // With no frame the outer and the client height would be equal, and the test could not tell
    // which of them is kept.
    ASSERT_GT(adjustments->frameGeometry().height(), adjustments->height()); // a frame, as under a window manager
    const std::initializer_list<QWidget*> extended = {a().GroupBox1, a().Label26, a().redAtualLabel,
                                                      a().greenAtualLabel, a().blueAtualLabel};
    // Versions 11 and 10 come twice in a row, so a height that drifts with each reply would show.
    // Version 12 then checks the way back from compact to full.
    for (const auto& [major, shown] :
         {std::pair{11, true}, std::pair{11, true}, std::pair{10, false}, std::pair{10, false}, std::pair{12, true}}) {
        expect(0x10);
        reply({0xAA, 0x10, std::uint8_t(major), 0, 1, 1, 1, 0, 0, 0, 0});
        for (QWidget* control : extended)
            EXPECT_EQ(control->isVisibleTo(adjustments.get()), shown) << major << control->objectName().toStdString();
        EXPECT_EQ(adjustments->height(), shown ? TForm4::kFullHeight : TForm4::kCompactHeight) << major;
    }
}

// Esc would lose the technician's place: the dialog stays open.
TEST_F(AdjustmentsDialog, EscapeDoesNotCloseIt)
{
    startShown();
    // Both ways in are tried: Esc pressed in an edit, and Esc sent straight to the dialog.
    a().satEdit->setFocus();
    QTest::keyClick(a().satEdit, Qt::Key_Escape);
    QTest::keyClick(adjustments.get(), Qt::Key_Escape);
    EXPECT_TRUE(adjustments->isVisible());
}

// The dialog's own frames, byte for byte.
TEST_F(AdjustmentsDialog, SwitchesRadioGroupsAndStepsSendTheirFrames)
{
    startShown();
    // Text set from code commits nothing. These values only wait for the mode frames below, which
    // carry them along: 120 in 0x67, and 1, 2, 3 in 0x69.
    a().satEdit->setText("10");
    a().gammaAlternativoEdit->setText("120");
    a().redAlternativoEdit->setText("1");
    a().greenAlternativoEdit->setText("2");
    a().blueAlternativoEdit->setText("3");
    struct Case {
        const char* name;
        std::function<void()> act;
        Bytes sent;
    };
    // Some rows spell out the whole frame with its two closing bytes, so frame(), which builds the
    // others, is not the only measure. The focus steps go out low byte first: 0xC8 0x00 is 200 and
    // 0xE9 0x03 is 1001. One direction sends 1, 20 and 200, the other sends the step plus 1000,
    // and the ticked zoom box changes the code from 0x5E to 0x6E.
    const Case cases[] = {
        {"colour ticked", [&] { a().coloridaCheck->setChecked(true); }, {0xAA, 0x63, 0x01, 0x05, 0x34}},
        {"colour unticked", [&] { a().coloridaCheck->setChecked(false); }, frame(0x63, {0})},
        {"alternative gain NIGHT", [&] { a().ganhoAlternativoRadio->setItemIndex(2); }, {0xAA, 0x40, 0x02, 0xD3, 0x57}},
        {"alternative gamma DAY", [&] { a().gammaAlternativoRadio->setItemIndex(1); }, frame(0x67, {1, 120})},
        {"alternative white balance off", [&] { a().whiteBalanceAlternativoRadio->setItemIndex(0); },
         frame(0x69, {0, 1, 2, 3})},
        {"---", [&] { a().foco111Button->click(); }, {0xAA, 0x5E, 0xC8, 0x00, 0xEF, 0x58}},
        {"--", [&] { a().foco11Button->click(); }, frame(0x5E, {0x14, 0x00})},
        {"-", [&] { a().foco1Button->click(); }, frame(0x5E, {0x01, 0x00})},
        {"+", [&] { a().foco2Button->click(); }, frame(0x5E, {0xE9, 0x03})},
        {"++", [&] { a().foco22Button->click(); }, frame(0x5E, {0xFC, 0x03})},
        {"+++ zoom", [&] { a().zoomCheck->setChecked(true); a().foco222Button->click(); },
         {0xAA, 0x6E, 0xB0, 0x04, 0x3E, 0x5C}},
        {"gamma", [&] { QTest::keyClicks(a().gammaEdit, "1"); }, frame(0x5A, {1})},
        {"shadow over its limit", [&] { QTest::keyClicks(a().eclipseEdit, "9"); }, frame(0x65, {8})},
        {"white balance", [&] { a().redEdit->setText("4"); a().greenEdit->setText("5"); QTest::keyClicks(a().blueEdit, "6"); },
         frame(0x58, {4, 5, 6})},
        {"group selected again", [&] { a().ganhoAlternativoRadio->setItemIndex(2); }, {}},
        {"Enter in an edit presses no step button", [&] { a().bordaEdit->setFocus(); QTest::keyClick(a().bordaEdit, Qt::Key_Return); },
         {}},
    };
    // The order of the rows matters: unticking needs the box ticked before it, and "group selected
    // again" sends nothing only because index 2 is still selected from the third row.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(takeSent(), c.sent) << c.name;
    }
}

// A mode change commits the group's edit but leaves its mark as it was.
TEST_F(AdjustmentsDialog, ModeGroupsPutTheirEditsMarkBack)
{
    startShown();
    a().gammaAlternativoEdit->setText("90");
    a().redAlternativoEdit->setText("10");
    a().greenAlternativoEdit->setText("20");
    a().blueAlternativoEdit->setText("30");
    for (const bool pending : {false, true}) {
        // Both marks are cleared first, so a round does not depend on what the round before left.
        a().gammaAlternativoEdit->clearPending();
        a().redAlternativoEdit->clearPending();
        if (pending) {
            a().gammaAlternativoEdit->markPending();
            a().redAlternativoEdit->markPending();
        }
        // The second round picks another index, since selecting the same one again would emit
        // nothing and send no frame.
        a().gammaAlternativoRadio->setItemIndex(pending ? 2 : 1);
        a().whiteBalanceAlternativoRadio->setItemIndex(pending ? 2 : 1);
        EXPECT_EQ(takeSent(), concat({frame(0x67, {std::uint8_t(pending ? 2 : 1), 90}),
                                      frame(0x69, {std::uint8_t(pending ? 2 : 1), 10, 20, 30})}));
        // A commit marks its edit, so the round that starts without marks passes only if the mode
        // change takes the mark off again.
        EXPECT_EQ(a().gammaAlternativoEdit->isPending(), pending);
        EXPECT_EQ(a().redAlternativoEdit->isPending(), pending);
    }
}

// The dialog's edge cases, one row each: what the user does, what the edit shows, what is sent.
TEST_F(AdjustmentsDialog, EdgeCases)
{
    startShown();
    struct Case {
        const char* name;
        std::function<void()> act;
        SettingEdit* edit;
        QString shown;
        Bytes sent;
    };
    // Clearing from code sends nothing, so only the typed keys count. The returned function holds
    // copies of the edit and the keys, which lets a row run it later.
    auto type = [](SettingEdit* edit, const char* keys) { return [=] { edit->clear(); QTest::keyClicks(edit, keys); }; };
    // Each key release commits, so typing 300 sends 3, then 30, then 300 limited to 255. In the
    // same way 99 sends 9 and then its limit 72, which is 0x48.
    const Case cases[] = {
        {"3, 0, 0 in the saturation",
         [&] { a().briEdit->setText("128"); a().cteEdit->setText("128"); type(a().satEdit, "300")(); },
         a().satEdit, "255", concat({frame(0x56, {3, 128, 128}), frame(0x56, {30, 128, 128}), frame(0x56, {255, 128, 128})})},
        {"5 in the edge enhancement", type(a().bordaEdit, "5"), a().bordaEdit, "3", {0xAA, 0x61, 0x03, 0x25, 0x72}},
        {"99 in the alternative gain", type(a().ganhoAlternativoEdit, "99"), a().ganhoAlternativoEdit, "72",
         concat({frame(0x3F, {9}), Bytes{0xAA, 0x3F, 0x48, 0x3A, 0xA6}})},
        {"an arrow key sends the value again", [&] { QTest::keyClick(a().bordaEdit, Qt::Key_Left); }, a().bordaEdit, "3",
         frame(0x61, {3})},
        {"Shift sends it again too", [&] { QTest::keyClick(a().bordaEdit, Qt::Key_Shift); }, a().bordaEdit, "3",
         frame(0x61, {3})},
        {"a letter in the contrast", [&] { a().cteEdit->setText("12"); QTest::keyClicks(a().cteEdit, "x"); }, a().cteEdit,
         "12", frame(0x56, {255, 128, 12})},
        {"empty blue holds back the alternative white balance",
         [&] {
             a().redAlternativoEdit->setText("10");
             a().greenAlternativoEdit->setText("20");
             a().blueAlternativoEdit->clear();
             // The frame carries the mode and all three gains, so a single empty gain is enough to
             // keep it from being sent.
             a().whiteBalanceAlternativoRadio->setItemIndex(1);
         },
         a().blueAlternativoEdit, "", {}},
        {"no alternative gamma mode holds back its frame",
         [&] { a().gammaAlternativoRadio->clearSelection(); type(a().gammaAlternativoEdit, "7")(); },
         a().gammaAlternativoEdit, "7", {}},
        {"0x5B leaves a gamma being typed alone",
         [&] {
             type(a().gammaEdit, "8")();
             // Removes the frame the typing caused, so the empty result expected for this row
             // speaks for the reply alone.
             takeSent();
             expect(0x5B);
             reply({0xAA, 0x5B, 110});
         },
         a().gammaEdit, "8", {}},
        {"0x57 overwrites a saturation being typed",
         [&] {
             // The same steps as in the row above with the opposite result: this reply writes its
             // three values without regard to marks.
             type(a().satEdit, "4")();
             takeSent();
             expect(0x57);
             reply({0xAA, 0x57, 90, 91, 92});
         },
         a().satEdit, "90", {}},
    };
    // Rows build on each other here too: the arrow key row sends the 3 left by the edge
    // enhancement row, and the contrast row sends the 255 and 128 left by the first.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(c.edit->text(), c.shown) << c.name;
        EXPECT_EQ(takeSent(), c.sent) << c.name;
    }
}

// Replies write the dialog whether it is shown or not, send nothing back (but the colour box's
// change), and leave modes they do not know alone.
TEST_F(AdjustmentsDialog, StatusRepliesFillTheDialog)
{
    startConnected();
    markAll(); // the replies below write regardless of marks
    const std::initializer_list<std::pair<Bytes, std::function<void()>>> replies = {
        {{0xAA, 0x57, 1, 2, 3}, [&] {
             EXPECT_EQ(a().satEdit->text(), "1");
             EXPECT_EQ(a().briEdit->text(), "2");
             EXPECT_EQ(a().cteEdit->text(), "3");
         }},
        {{0xAA, 0x59, 4, 5, 6}, [&] {
             EXPECT_EQ(a().redEdit->text(), "4");
             EXPECT_EQ(a().greenEdit->text(), "5");
             EXPECT_EQ(a().blueEdit->text(), "6");
         }},
        {{0xAA, 0x62, 2}, [&] { EXPECT_EQ(a().bordaEdit->text(), "2"); }},
        {{0xAA, 0x66, 7}, [&] { EXPECT_EQ(a().eclipseEdit->text(), "7"); }},
        {{0xAA, 0x6A, 2, 10, 20, 30}, [&] {
             EXPECT_EQ(a().whiteBalanceAlternativoRadio->itemIndex(), 2);
             EXPECT_EQ(a().redAlternativoEdit->text(), "10");
             EXPECT_EQ(a().greenAlternativoEdit->text(), "20");
             EXPECT_EQ(a().blueAlternativoEdit->text(), "30");
         }},
        {{0xAA, 0x6A, 3, 11, 21, 31}, [&] {
             // Mode 3 is none the group knows, so the selection stays at 2 while the three gains
             // are still written.
             EXPECT_EQ(a().whiteBalanceAlternativoRadio->itemIndex(), 2);
             EXPECT_EQ(a().blueAlternativoEdit->text(), "31");
         }},
        {{0xAA, 0x68, 1, 90}, [&] {
             // The mark protects only the text of the edit; the mode that comes in the same reply
             // is still selected.
             EXPECT_EQ(a().gammaAlternativoRadio->itemIndex(), 1);
             EXPECT_EQ(a().gammaAlternativoEdit->text(), ""); // marked: left alone
         }},
        {{0xAA, 0x6B, 100, 110, 120}, [&] {
             EXPECT_EQ(a().redAtualLabel->text(), "Vermelho: 100");
             EXPECT_EQ(a().greenAtualLabel->text(), "Verde: 110");
             EXPECT_EQ(a().blueAtualLabel->text(), "Azul: 120");
         }},
    };
    for (const auto& [bytes, check] : replies) {
        expect(bytes[1]);
        reply(bytes);
        check();
        EXPECT_TRUE(takeSent().empty()) << int(bytes[1]);
    }

    // With the mark gone the gamma is written, while the unknown mode 5 leaves the selection at 1.
    a().gammaAlternativoEdit->clearPending();
    expect(0x68);
    reply({0xAA, 0x68, 5, 95});
    EXPECT_EQ(a().gammaAlternativoRadio->itemIndex(), 1);
    EXPECT_EQ(a().gammaAlternativoEdit->text(), "95");
    EXPECT_TRUE(takeSent().empty());

    expect(0x64);
    reply({0xAA, 0x64, 1}); // the box changes and its handler echoes the state to the camera
    EXPECT_TRUE(a().coloridaCheck->isChecked());
    EXPECT_EQ(takeSent(), frame(0x63, {1}));
    // The box already shows this state, so nothing changes and nothing is echoed. Without that,
    // reply and echo could go on forever.
    expect(0x64);
    reply({0xAA, 0x64, 1});
    EXPECT_TRUE(takeSent().empty());

    reply({0xAA, 0x57, 9, 9, 9}); // not asked for: ignored
    EXPECT_EQ(a().satEdit->text(), "1");
}

// A nonzero acknowledgement clears the marks of exactly the edits its frame carried; zero none.
TEST_F(AdjustmentsDialog, AcknowledgementsClearTheirEditsMarks)
{
    startConnected();
    // The row for 0x63 lists no edits: forced colour is a check box, and its acknowledgement must
    // leave the mark of every edit in place.
    const std::initializer_list<std::pair<std::uint8_t, QList<SettingEdit*>>> acks = {
        {0x3F, {a().ganhoAlternativoEdit}},
        {0x56, {a().satEdit, a().briEdit, a().cteEdit}},
        {0x58, {a().redEdit, a().greenEdit, a().blueEdit}},
        {0x5A, {a().gammaEdit}},
        {0x61, {a().bordaEdit}},
        {0x63, {}},
        {0x65, {a().eclipseEdit}},
        {0x67, {a().gammaAlternativoEdit}},
        {0x69, {a().redAlternativoEdit, a().greenAlternativoEdit, a().blueAlternativoEdit}},
    };
    for (const auto& [code, cleared] : acks) {
        // Marks are set afresh for each code, because the row before has cleared some of them.
        markAll();
        // Acknowledgements are taken without expect(), unlike the status replies.
        reply({0xAA, code, 0x00});
        for (SettingEdit* edit : allEdits())
            EXPECT_TRUE(edit->isPending()) << int(code) << edit->objectName().toStdString();
        reply({0xAA, code, 0x01});
        // Looks at all edits and not just the listed ones, so an acknowledgement that clears too
        // much fails as well.
        for (SettingEdit* edit : allEdits())
            EXPECT_EQ(edit->isPending(), !cleared.contains(edit)) << int(code) << edit->objectName().toStdString();
    }
}

// The curves are drawn from the gamma edits as typed, at each key release in them, and after the
// camera's gamma replies.
TEST_F(AdjustmentsDialog, GammaCurvesFollowTypingAndReplies)
{
    startShown();
    EXPECT_EQ(curves(), gamma_curve::draw("", ""));
    QTest::keyClicks(a().gammaEdit, "999");
    EXPECT_EQ(curves(), gamma_curve::draw("", "")); // 999 draws nothing at that release...
    EXPECT_EQ(a().gammaEdit->text(), "255");        // ...and is limited by the commit
    // The End key changes no text, but its release draws the curves again, this time from the
    // limited 255.
    QTest::keyClick(a().gammaEdit, Qt::Key_End);
    EXPECT_EQ(curves(), gamma_curve::draw("255", ""));

    QTest::keyClicks(a().gammaAlternativoEdit, "0");
    EXPECT_EQ(curves(), gamma_curve::draw("255", "0"));

    // Typing has marked the edit, and a marked edit would keep its text against the reply, leaving
    // the curve as it was.
    a().gammaEdit->clearPending();
    expect(0x5B);
    reply({0xAA, 0x5B, 1});
    EXPECT_EQ(curves(), gamma_curve::draw("1", "0"));
    a().gammaAlternativoEdit->clearPending();
    expect(0x68);
    reply({0xAA, 0x68, 0, 110});
    EXPECT_EQ(curves(), gamma_curve::draw("1", "110"));
    // The picture and its control have the same size, so the curves are shown without scaling.
    EXPECT_EQ(curves().size(), QSize(256, 128));
    EXPECT_EQ(a().Image1->size(), QSize(256, 128));
}

// Without a connection the controls go on working on their own; only the sending falls away.
TEST_F(AdjustmentsDialog, OfflineTheDialogSendsNothing)
{
    start();
    adjustments->show();
    a().coloridaCheck->setChecked(true);
    a().foco2Button->click();
    a().ganhoAlternativoRadio->setItemIndex(1);
    QTest::keyClicks(a().bordaEdit, "7");
    // The commit still runs offline: 7 is limited to 3 and the edit is marked, although no
    // acknowledgement can come.
    EXPECT_EQ(a().bordaEdit->text(), "3");
    EXPECT_TRUE(a().bordaEdit->isPending());
    // A single count at the end covers the check box, the step button, the mode group and the
    // typing together.
    EXPECT_EQ(session->link().bytesSent(), 0u);
}

using AdjustmentsWithTheSimulator = SimulatedCamera;

// The simulated camera applies and acknowledges what the dialog sends, and its replies fill the
// dialog after connecting.
TEST_F(AdjustmentsWithTheSimulator, CommandsAreAppliedAndAcknowledged)
{
    connect();
    auto& a = adjustments->controls();
    // Waits until the simulated camera's first replies have filled the dialog, so that they do not
    // mix with the typing below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.gammaEdit->text() == "1" && a.satEdit->text() == "128"; }, 5000));
    ui().zerlok77Button->click();
    // The edit holds "1" by now, and typing 90 after it would give 190.
    a.gammaEdit->clear();
    QTest::keyClicks(a.gammaEdit, "90");
    a.eclipseEdit->clear();
    QTest::keyClicks(a.eclipseEdit, "4");
    // Typing marked both edits, so unmarked edits show that the acknowledgements have come back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.gammaEdit->isPending() && !a.eclipseEdit->isPending(); }, 5000));
    a.coloridaCheck->setChecked(true);
    a.ganhoAlternativoRadio->setItemIndex(2);
    a.foco2Button->click();
    const auto& settings = camera->model().settings();
    // The focus step is the last command sent, so once its effect is seen the earlier ones have
    // been applied too and can be checked without waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.focus == 501; }, 5000));
    EXPECT_EQ(settings.gamma, 90);
    EXPECT_EQ(settings.shadow, 4);
    EXPECT_TRUE(settings.forcedColour);
    EXPECT_EQ(settings.altGainMode, 2);
}
