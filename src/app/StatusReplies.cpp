/*
 * Turns the camera's reply payloads into the state of the window's controls. handle picks the
 * method by reply code, and codes it does not list are taken as acknowledgements. Bytes are read
 * at fixed places, so the caller must pass a payload as long as its code's layout. The replies
 * depend on one another: the version in the general status sets the format lists, and the
 * day/night label decides which shutter value the acquisition status shows. Values go in through
 * showCameraValue and showCameraState where a control can be pending, and acknowledgements lift
 * that mark.
 */
#include "app/StatusReplies.h"

#include <QTextBlock>

#include "app/TForm1.h"
#include "dialogs/adjustments/TForm4.h"
#include "panel/SelectorCommands.h"
#include "panel/WeightGrid.h"
#include "protocol/ReplyTable.h"
#include "protocol/Windows1252.h"
#include "ui_TForm1.h"
#include "ui_TForm4.h"

namespace zerlok {
namespace {

const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

constexpr int kMemoLineLimit = 1000;
constexpr int kWidthWithMessages = 1070;

// The two lists must differ in length, since showVersion tells by the count alone which one a
// group holds.
const QStringList kFormatsWithBayer = {"BMP", "JPG", "BYR", "BWB"};
const QStringList kFormatsWithBmp24 = {"BMP", "JPG", "BMP24"};

// Joins two payload bytes, low one first: 0x2C and 0x01 give 1 * 256 + 44 = 300.
int le16(std::uint8_t low, std::uint8_t high)
{
    return high * 256 + low;
}

int memoLines(const QPlainTextEdit* memo)
{
    // An empty document still has one block, so it is counted as zero lines here.
    return memo->document()->isEmpty() ? 0 : memo->document()->blockCount();
}

} // namespace

QString cameraMessageText(std::span<const std::uint8_t> bytes)
{
    QString text;
    for (std::uint8_t b : bytes) {
        if (b == 0)
            break;
        text.append(fromWindows1252(b));
    }
    return text;
}

void StatusReplies::handle(std::uint8_t code, std::span<const std::uint8_t> p)
{
    auto& ui = form_.controls();
    switch (code) {
    case reply::GeneralStatus:
        return generalStatus(p);
    case reply::AcquisitionStatus:
        return acquisitionStatus(p);
    case reply::ImageCounts:
        return imageCounts(p);
    case reply::Context:
        return ui.contextoCheck->setChecked(p[0] != 0);
    case reply::Rotation:
        return ui.rotacaoCheck->setChecked(p[0] != 0);
    case reply::Weights:
        return weights(p);
    case reply::AutoIris:
        return ui.autoirisCheck->setChecked(p[0] != 0);
    case reply::DayNightMode:
        return ui.daynightRadio->setItemIndexSilently(p[0]);
    case reply::DayNightPosition:
        return dayNightPosition(p[0]);
    case reply::Indicator:
        return ui.fcShape->setBrushColor((p[0] & 0x80) ? kGreen : kRed);
    case reply::FactoryDefaults:
        // Once the defaults are confirmed the controls show old values, so the status is asked for
        // anew.
        if (p[0] != 0)
            form_.statusPoll();
        return;
    case reply::Message:
        return cameraMessage(p);
    default:
        return acknowledgement(code, p[0]);
    }
}

// The major version decides the image formats offered and the model-specific controls.
void StatusReplies::generalStatus(std::span<const std::uint8_t> p)
{
    auto& ui = form_.controls();
    showVersion(p[0], p[1]);
    // The camera numbers these choices from 1 and the radio groups from 0: a byte of 1 selects the
    // first item.
    ui.flashRadio->setItemIndexSilently(p[2] - 1);
    ui.triggerRadio->setItemIndexSilently(p[3] - 1);
    ui.saidaRadio->setItemIndexSilently(p[4] - 1);
    ui.saidaCheck->showCameraState(p[5] != 0);
    // Bit 0 is the first input and bit 1 the second: a value of 2 shows the first red and the
    // second lime.
    ui.entrada1Shape->setBrushColor((p[6] & 1) ? kLime : kRed);
    ui.entrada2Shape->setBrushColor((p[6] & 2) ? kLime : kRed);
    ui.delayEdit->showCameraValue(le16(p[7], p[8]));
}

void StatusReplies::showVersion(int major, int minor)
{
    auto& ui = form_.controls();
    const bool newFormats = major >= 10;
    const QStringList& formats = newFormats ? kFormatsWithBmp24 : kFormatsWithBayer;
    // The items are replaced only when the other list is needed, so a repeated status does not
    // undo the user's choice. A new list starts at JPG from version 10 on, and at BMP before it.
    if (ui.redeRadio->count() != formats.size()) {
        ui.redeRadio->setItems(formats);
        ui.redeRadio->setItemIndexSilently(newFormats ? 1 : 0);
    }
    // No item is chosen here; the acquisition status brings the selection.
    if (ui.ioRadio->count() != formats.size())
        ui.ioRadio->setItems(formats);
    ui.zerlok77Button->setVisible(newFormats);
    ui.versaoLabel->setText("Versao " + QString::number(major) + "." + QString::number(minor));
    // The limits differ on purpose of the comparison: version 10 shows zerlok77Button but not the
    // extended settings, version 11 shows both.
    form_.adjustmentsDialog().showExtendedSettings(major > 10);
}

// Shutter and gain values go to their edit only when they are the ones the mode just received
// makes active; in the day/night mode the shown day/night position picks the shutter value.
void StatusReplies::acquisitionStatus(std::span<const std::uint8_t> p)
{
    auto& ui = form_.controls();
    auto& adjustments = form_.adjustmentsDialog().controls();
    ui.hdrCheck->showCameraState(p[0] != 0);
    ui.shutterRadio->setItemIndexSilently(p[1]);
    // Read back from the group, so the choice below follows the mode it really shows.
    const int shutterMode = ui.shutterRadio->itemIndex();
    const QString position = ui.daynightLabel->text();
    // Mode 0 takes bytes 2 and 3, mode 1 bytes 4 and 5, and mode 2 one of these pairs by the
    // label. Mode 2 at NIGHT thus shows bytes 4 and 5. While the label holds neither text, the
    // edit is left as it is.
    if (shutterMode == 0 || (shutterMode == 2 && position == "Pos Atual: DAY"))
        ui.shutterEdit->showCameraValue(le16(p[2], p[3]));
    if (shutterMode == 1 || (shutterMode == 2 && position == "Pos Atual: NIGHT"))
        ui.shutterEdit->showCameraValue(le16(p[4], p[5]));
    ui.ganhoRadio->setItemIndexSilently(p[6]);
    if (ui.ganhoRadio->itemIndex() == 0)
        ui.ganhoEdit->showCameraValue(p[7]);
    if (ui.ganhoRadio->itemIndex() == 1)
        ui.ganhoEdit->showCameraValue(p[8]);
    // The combo is left alone while it has the focus, so a reply does not change it under the
    // user's hand. An index past its end clears the selection.
    if (!form_.selectorCommands().testeComboFocused())
        ui.testeCombo->setCurrentIndex(p[9] < ui.testeCombo->count() ? p[9] : -1);
    ui.nivelEdit->showCameraValue(p[10]);
    ui.nivelLabel->setText("Nivel Atual: " + QString::number(p[11]));
    ui.ganhoLabel->setText("Ganho Atual: " + QString::number(p[12]));
    ui.shutterLabel->setText("Shutter Atual: " + QString::number(le16(p[13], p[14])));
    // Unlike testeCombo, a value outside the group keeps the present selection.
    if (p[15] < adjustments.ganhoAlternativoRadio->count())
        adjustments.ganhoAlternativoRadio->setItemIndexSilently(p[15]);
    adjustments.ganhoAlternativoEdit->showCameraValue(p[16]);
    // Value 6 stands for the third item; other values are used as the index itself.
    ui.ioRadio->setItemIndexSilently(p[17] == 6 ? 2 : p[17]);
    ui.ioEdit->showCameraValue(p[18]);
    form_.poller().acquisitionStatusEnded();
}

void StatusReplies::imageCounts(std::span<const std::uint8_t> p)
{
    auto& ui = form_.controls();
    ui.numredeEdit->setText(QString::number(p[0]));
    ui.numioEdit->setText(QString::number(p[1]));
}

// The weights come row by row from the top, each row from the left.
void StatusReplies::weights(std::span<const std::uint8_t> p)
{
    // The number of edits sets how many bytes are read, so the payload needs one for each.
    const auto grid = WeightGrid::editsInFrameOrder(form_.controls());
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i]->setText(QString::number(p[i]));
}

// A change of the day/night position changes which settings are active: the full status is asked
// for again before the new position is shown.
void StatusReplies::dayNightPosition(std::uint8_t day)
{
    QLabel* label = form_.controls().daynightLabel;
    // Any nonzero byte means DAY. acquisitionStatus compares the label with these exact texts, so
    // both places must change together.
    const QString text = day ? "Pos Atual: DAY" : "Pos Atual: NIGHT";
    if (label->text() != text)
        form_.statusPoll();
    label->setText(text);
}

// A nonzero acknowledgement clears the pending mark of the control whose command it answers;
// zero leaves the mark, so the user's value keeps standing against later status replies.
void StatusReplies::acknowledgement(std::uint8_t code, std::uint8_t status)
{
    if (status == 0)
        return;
    auto& ui = form_.controls();
    switch (code) {
    case reply::OutputAck:
        return ui.saidaCheck->clearPending();
    case reply::DelayAck:
        return ui.delayEdit->clearPending();
    case reply::HdrAck:
        return ui.hdrCheck->clearPending();
    // Both codes clear the same edit, because one edit serves the two shutter values; gain works
    // the same way.
    case reply::ShutterAck1:
    case reply::ShutterAck2:
        return ui.shutterEdit->clearPending();
    case reply::GainAck1:
    case reply::GainAck2:
        return ui.ganhoEdit->clearPending();
    case reply::LevelAck:
        return ui.nivelEdit->clearPending();
    case reply::IoQualityAck:
        return ui.ioEdit->clearPending();
    default:
        return; // rotation carries no mark; the dialogs' replies are the dialogs' own
    }
}

void StatusReplies::cameraMessage(std::span<const std::uint8_t> bytes)
{
    const QString text = cameraMessageText(bytes);
    // A message that starts with a zero byte adds no line and does not widen the window.
    if (text.isEmpty())
        return;
    auto* memo = form_.controls().Memo1;
    // Checked before the new text is added: at 1000 lines the memo still grows to 1001, and the
    // next message empties it first.
    if (memoLines(memo) > kMemoLineLimit)
        memo->clear();
    memo->appendPlainText(text);
    form_.logCameraMessage(text);
    form_.setWindowWidth(kWidthWithMessages);
}

} // namespace zerlok
