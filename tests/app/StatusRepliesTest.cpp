/*
 * Feeds the window raw camera replies and checks both what it shows and what it sends back. For a
 * polled code, expect() comes before every reply(), even a repeated one; the replies 0x0A, 0x17
 * and 0x18 are delivered without it. The builders below lay out the longer replies byte by byte.
 * Within a test the replies build on each other: version, day/night position and pending edits
 * carry over, so the order of the steps matters. takeSent() is called between steps to empty what
 * was sent, so that the next comparison covers one step only.
 */
#include "WindowFixture.h"

#include <QDir>
#include <QTextBlock>

using namespace zerlok;

namespace {

// The delay takes two bytes, low byte first: 1000 is 0x03E8 and goes out as 0xE8, 0x03. The other
// values are cut to one byte.
Bytes generalStatus(int major, int minor, int flash, int trigger, int output, int outputActive, int inputs, int delay)
{
    return {0xAA, 0x10, std::uint8_t(major), std::uint8_t(minor), std::uint8_t(flash), std::uint8_t(trigger),
            std::uint8_t(output), std::uint8_t(outputActive), std::uint8_t(inputs), std::uint8_t(delay & 0xFF),
            std::uint8_t(delay >> 8)};
}

// Tests change the fields they care about and then call bytes(). Neighbouring values such as 31
// and 32 differ on purpose of the comparison: a control filled from the wrong byte shows the wrong
// number.
struct Acquisition {
    int hdr = 0, shutterMode = 0, shutter1 = 100, shutter2 = 200, gainMode = 0, gain1 = 10, gain2 = 20;
    int pattern = 0, level = 30, currentLevel = 31, currentGain = 32, currentShutter = 0x1234;
    int altGainMode = 1, altGain = 40, ioFormat = 1, ioQuality = 90;

    Bytes bytes() const
    {
        // The cast keeps the low eight bits, so a two-byte value is written as b(v), b(v >> 8):
        // 0x1234 becomes 0x34, 0x12. The frame has 21 bytes in all.
        auto b = [](int v) { return std::uint8_t(v); };
        return {0xAA, 0x30, b(hdr), b(shutterMode), b(shutter1), b(shutter1 >> 8), b(shutter2), b(shutter2 >> 8),
                b(gainMode), b(gain1), b(gain2), b(pattern), b(level), b(currentLevel), b(currentGain),
                b(currentShutter), b(currentShutter >> 8), b(altGainMode), b(altGain), b(ioFormat), b(ioQuality)};
    }
};

Bytes message(const QByteArray& text)
{
    Bytes bytes{0xAA, 0x0A};
    bytes.insert(bytes.end(), text.begin(), text.end());
    // Pads with zeros, or cuts, to the fixed 64 bytes. Two are taken by the header, so at most 62
    // characters of text fit, and a text of that length has no zero after it.
    bytes.resize(64, 0);
    return bytes;
}

} // namespace

using MainWindowReplies = WindowFixture;

TEST_F(MainWindowReplies, GeneralStatusFillsTheMainWindowByVersion)
{
    startConnected();
    expect(0x10);
    reply(generalStatus(9, 3, 2, 0, 1, 0, 0b01, 1000));
    EXPECT_EQ(ui().versaoLabel->text(), "Versao 9.3");
    EXPECT_EQ(ui().redeRadio->items(), (QStringList{"BMP", "JPG", "BYR", "BWB"}));
    EXPECT_EQ(ui().ioRadio->count(), 4);
    EXPECT_FALSE(ui().zerlok77Button->isVisible());
    // Flash, trigger and output count from 1 in the reply while radio items count from 0: flash 2
    // selects item 1, and trigger 0 gives -1, nothing selected.
    EXPECT_EQ(ui().flashRadio->itemIndex(), 1);
    EXPECT_EQ(ui().triggerRadio->itemIndex(), -1);
    EXPECT_EQ(ui().saidaRadio->itemIndex(), 0);
    // The inputs value is a bit mask: 0b01 turns the first lamp green and leaves the second red.
    EXPECT_EQ(ui().entrada1Shape->brushColor(), QColor(0, 255, 0));
    EXPECT_EQ(ui().entrada2Shape->brushColor(), QColor(255, 0, 0));
    EXPECT_EQ(ui().delayEdit->text(), "1000");
    EXPECT_TRUE(takeSent().empty()); // radio groups set by a reply send nothing

    expect(0x10);
    reply(generalStatus(10, 0, 1, 1, 1, 0, 0, 0));
    EXPECT_EQ(ui().redeRadio->items(), (QStringList{"BMP", "JPG", "BMP24"}));
    EXPECT_EQ(ui().redeRadio->itemIndex(), 1);
    EXPECT_EQ(ui().ioRadio->items(), (QStringList{"BMP", "JPG", "BMP24"}));
    EXPECT_EQ(ui().ioRadio->itemIndex(), -1); // its selection is not set
    EXPECT_TRUE(ui().zerlok77Button->isVisible());
    // isVisibleTo() asks whether the group would show if its window were open, so the adjustments
    // window need not be.
    EXPECT_FALSE(adjustmentsUi().GroupBox1->isVisibleTo(adjustments.get()));
    EXPECT_EQ(adjustments->height(), TForm4::kCompactHeight);

    expect(0x10);
    reply(generalStatus(11, 2, 1, 1, 1, 0, 0, 0));
    EXPECT_TRUE(adjustmentsUi().GroupBox1->isVisibleTo(adjustments.get()));
    EXPECT_EQ(adjustments->height(), TForm4::kFullHeight);

    // Item 2 is BMP24 in this list but BYR in the older one. Keeping the index across the change
    // would select another format, so item 0 is expected instead.
    ui().redeRadio->setItemIndexSilently(2);
    expect(0x10);
    reply(generalStatus(9, 0, 1, 1, 1, 0, 0, 0)); // an older camera: back to the raw formats
    EXPECT_EQ(ui().redeRadio->items(), (QStringList{"BMP", "JPG", "BYR", "BWB"}));
    EXPECT_EQ(ui().redeRadio->itemIndex(), 0);
    EXPECT_EQ(ui().ioRadio->count(), 4);
}

// Here a reply does cause sending: a box whose state changes passes its new state back to the
// camera, while an unchanged one stays quiet.
TEST_F(MainWindowReplies, CheckBoxChangedByAReplyIsEchoedToTheCamera)
{
    startConnected();
    expect(0x10);
    reply(generalStatus(9, 0, 1, 1, 1, /*outputActive=*/1, 0, 0));
    EXPECT_TRUE(ui().saidaCheck->isChecked());
    // One change of the box gives two 0x15 frames, with the values 0x01 and 0x03.
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x15, 0x01, 0xFA, 0x96, 0xAA, 0x15, 0x03, 0xB8, 0xB6}));

    expect(0x81);
    reply({0xAA, 0x81, 0x01});
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x80, 0x01, 0xE4, 0x71}));
    expect(0x81);
    reply({0xAA, 0x81, 0x01}); // unchanged: nothing echoed
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(MainWindowReplies, PendingEditHoldsAgainstRepliesUntilAcknowledged)
{
    startConnected();
    ui().delayEdit->setFocus();
    QTest::keyClicks(ui().delayEdit, "5");
    // Empties the bytes sent because of the typing; this test looks only at the text.
    takeSent();
    expect(0x10);
    reply(generalStatus(9, 0, 1, 1, 1, 0, 0, 1000));
    EXPECT_EQ(ui().delayEdit->text(), "5");

    reply({0xAA, 0x18, 0x00}); // a refusal keeps the mark
    expect(0x10);
    reply(generalStatus(9, 0, 1, 1, 1, 0, 0, 1000));
    EXPECT_EQ(ui().delayEdit->text(), "5");

    // The acknowledgement releases the edit but brings no value itself; the next general status
    // puts 1000 there.
    reply({0xAA, 0x18, 0x01});
    expect(0x10);
    reply(generalStatus(9, 0, 1, 1, 1, 0, 0, 1000));
    EXPECT_EQ(ui().delayEdit->text(), "1000");
}

TEST_F(MainWindowReplies, AcquisitionStatusUsesTheModesItCarries)
{
    startConnected();
    Acquisition a;
    a.shutterMode = 2; // day/night: the shown position picks the value
    expect(0x30);
    reply(a.bytes());
    EXPECT_EQ(ui().shutterRadio->itemIndex(), 2);
    EXPECT_EQ(ui().shutterEdit->text(), ""); // no position yet
    // Gain mode 0 shows the first gain, 10; mode 1 further down shows the second, 20.
    EXPECT_EQ(ui().ganhoEdit->text(), "10");
    EXPECT_EQ(ui().nivelEdit->text(), "30");
    EXPECT_EQ(ui().nivelLabel->text(), "Nivel Atual: 31");
    EXPECT_EQ(ui().ganhoLabel->text(), "Ganho Atual: 32");
    // 4660 is 0x1234, which confirms the low-byte-first order; swapped bytes would give 13330.
    EXPECT_EQ(ui().shutterLabel->text(), "Shutter Atual: 4660");
    EXPECT_EQ(ui().ioRadio->itemIndex(), 1);
    EXPECT_EQ(ui().ioEdit->text(), "90");
    EXPECT_EQ(adjustmentsUi().ganhoAlternativoRadio->itemIndex(), 1);
    EXPECT_EQ(adjustmentsUi().ganhoAlternativoEdit->text(), "40");
    EXPECT_EQ(ui().testeCombo->currentIndex(), 0);

    expect(0x84);
    // With the position known, the next acquisition status in mode 2 can choose a shutter value:
    // NIGHT takes the second, 200.
    reply({0xAA, 0x84, 0x00}); // NIGHT
    EXPECT_EQ(ui().daynightLabel->text(), "Pos Atual: NIGHT");
    a.gainMode = 1;
    a.pattern = 9;      // outside the list: nothing selected
    a.altGainMode = 5;  // outside the group: left as it was
    expect(0x30);
    reply(a.bytes());
    EXPECT_EQ(ui().shutterEdit->text(), "200");
    EXPECT_EQ(ui().ganhoEdit->text(), "20");
    EXPECT_EQ(ui().testeCombo->currentIndex(), -1);
    EXPECT_EQ(adjustmentsUi().ganhoAlternativoRadio->itemIndex(), 1);
}

TEST_F(MainWindowReplies, IoFormatOnAThreeItemList)
{
    startConnected();
    expect(0x10);
    // Version 11 gives the three-item list BMP, JPG, BMP24, which the formats below are mapped
    // onto.
    reply(generalStatus(11, 0, 1, 1, 1, 0, 0, 0));
    // Formats 6 and 3 lie beyond the last index of the list, and both select item 2, BMP24. Format
    // 0 selects item 0 directly.
    for (auto [format, index] : {std::pair{6, 2}, std::pair{3, 2}, std::pair{0, 0}}) {
        Acquisition a;
        a.ioFormat = format;
        expect(0x30);
        reply(a.bytes());
        EXPECT_EQ(ui().ioRadio->itemIndex(), index) << format;
    }
}

TEST_F(MainWindowReplies, TestPatternLeftAloneWhileTheListHasTheFocus)
{
    startConnected();
    // The user's choice, 2, differs from the camera's pattern, 1, so the index tells which of them
    // won.
    ui().testeCombo->setCurrentIndex(2);
    ui().testeCombo->setFocus();
    // Focus may arrive only through the event loop; a reply sent earlier could find the list
    // without it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().testeCombo->hasFocus(); }, 1000));
    Acquisition a;
    a.pattern = 1;
    expect(0x30);
    reply(a.bytes());
    EXPECT_EQ(ui().testeCombo->currentIndex(), 2);

    ui().testeCombo->showPopup(); // its open list takes the focus, but the user is still in it
    expect(0x30);
    reply(a.bytes());
    EXPECT_EQ(ui().testeCombo->currentIndex(), 2);
    ui().testeCombo->hidePopup();

    ui().delayEdit->setFocus(); // once the user has left it, the camera's value is shown
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().delayEdit->hasFocus(); }, 1000));
    expect(0x30);
    reply(a.bytes());
    EXPECT_EQ(ui().testeCombo->currentIndex(), 1);
}

TEST_F(MainWindowReplies, CountsWeightsLampsAndPosition)
{
    startConnected();
    expect(0x48);
    reply({0xAA, 0x48, 3, 4});
    EXPECT_EQ(ui().numredeEdit->text(), "3");
    EXPECT_EQ(ui().numioEdit->text(), "4");

    // Weights 0 to 15 run row by row, so coordXY receives 4 * Y + X: coord10 gets 1, coord01 gets
    // 4 and coord33 gets 15.
    Bytes weights{0xAA, 0x4F};
    for (int i = 0; i < 16; ++i)
        weights.push_back(std::uint8_t(i));
    expect(0x4F);
    reply(weights);
    EXPECT_EQ(ui().coord00Edit->text(), "0");
    EXPECT_EQ(ui().coord10Edit->text(), "1");
    EXPECT_EQ(ui().coord01Edit->text(), "4");
    EXPECT_EQ(ui().coord33Edit->text(), "15");

    expect(0x93);
    reply({0xAA, 0x93, 0x80});
    EXPECT_EQ(ui().fcShape->brushColor(), QColor(0, 128, 0));

    expect(0x83);
    reply({0xAA, 0x83, 0x02});
    // The day/night value is the item index itself, without the offset of one used for flash and
    // output.
    EXPECT_EQ(ui().daynightRadio->itemIndex(), 2);
    // Clears earlier traffic, so that the comparison after the first position sees the poll alone.
    takeSent();

    ReplyFlags flags;
    const Bytes poll = StatusPoller(flags).statusPoll(false);
    expect(0x84);
    reply({0xAA, 0x84, 0x01}); // first position: the whole status is asked for
    EXPECT_EQ(ui().daynightLabel->text(), "Pos Atual: DAY");
    EXPECT_EQ(takeSent(), poll);
    expect(0x84);
    reply({0xAA, 0x84, 0x01}); // same position: no second poll
    EXPECT_TRUE(takeSent().empty());

    reply({0xAA, 0x17, 0x01}); // factory defaults applied
    EXPECT_EQ(takeSent(), poll);
}

TEST_F(MainWindowReplies, ContextReplyIsEchoedAndRefreshesTheStatus)
{
    startConnected();
    // Gives the group a selection, so that its reset to -1 by the context reply can be seen.
    ui().shutterRadio->setItemIndexSilently(1);
    expect(0x4B);
    reply({0xAA, 0x4B, 0x01});
    EXPECT_TRUE(ui().contextoCheck->isChecked());
    EXPECT_EQ(ui().shutterRadio->itemIndex(), -1);
    const Bytes sent = takeSent();
    // Guards the iterator arithmetic below, which needs at least five bytes. The echo comes first,
    // and the 68 bytes after it are the poll.
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 5), (Bytes{0xAA, 0x49, 0x01, 0x28, 0xDD}));
    EXPECT_EQ(sent.size(), 5u + 68u);
    EXPECT_TRUE(session->replyFlags().accepts(0x4B)); // the poll asked for the context again
}

TEST_F(MainWindowReplies, CameraMessagesGoToTheMemoAndTheLog)
{
    QTemporaryDir dir;
    startConnected();
    ui().dirEdit->setText(dir.path());

    // An empty message adds no line, neither to the memo nor to the log, and the window keeps its
    // narrow width.
    reply(message(""));
    EXPECT_TRUE(ui().Memo1->document()->isEmpty());
    EXPECT_EQ(form->clientSize().width(), 818);

    // Fills the frame to its last byte, so the text must end at the frame's end without a zero.
    reply(message(QByteArray(62, 'x')));
    EXPECT_EQ(ui().Memo1->toPlainText(), QString(62, 'x'));
    // The window's width, frame included, is 1070: its client area the rest.
    EXPECT_EQ(form->clientSize().width(), 1070 - (form->frameGeometry().width() - form->width()));

    // The explicit length, 7 + 1 + 14 = 22, carries the inner zero into the frame; the text shown
    // and logged stops there.
    reply(message(QByteArray("Bom dia\0resto ignorado", 22)));
    // 0xBA is the Latin-1 code of "º": the memo shows the character, and the log keeps the single
    // byte.
    reply(message("Temperatura 40\xBA"));
    EXPECT_EQ(ui().Memo1->document()->blockCount(), 3);
    EXPECT_EQ(ui().Memo1->document()->lastBlock().text(), QString::fromUtf8("Temperatura 40º"));

    QFile log(dir.filePath("AAAAAAAAAAAA_zerlok_log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4); // three lines and the empty rest after the last line end
    EXPECT_TRUE(lines[1].endsWith(" Bom dia\r"));
    EXPECT_TRUE(lines[2].endsWith(" Temperatura 40\xBA\r"));
    // The size checks the time stamp's width, which endsWith() cannot: 13 characters, a blank, the
    // text and the "\r" left by splitting at "\n".
    EXPECT_EQ(lines[1].size(), QByteArray("yymmdd hhnnss Bom dia\r").size());
}

TEST_F(MainWindowReplies, MemoIsClearedOnceItHoldsMoreThanAThousandLines)
{
    startConnected();
    // The count before the new line decides: 1000 lines are kept and become 1001, while 1001 are
    // cleared and one block remains.
    for (int lines : {1000, 1001}) {
        ui().Memo1->clear();
        for (int i = 0; i < lines; ++i)
            ui().Memo1->appendPlainText("linha");
        reply(message("nova"));
        EXPECT_EQ(ui().Memo1->document()->blockCount(), lines == 1000 ? 1001 : 1) << lines;
    }
}
