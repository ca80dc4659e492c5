#include "panel/SettingsPanel.h"

#include <stdexcept>

#include "app/TForm1.h"
#include "app/UserMessages.h"
#include "dialogs/adjustments/TForm4.h"
#include "panel/WeightGrid.h"
#include "ui/SettingEdit.h"
#include "ui_TForm1.h"
#include "ui_TForm4.h"

namespace zerlok {
namespace {

std::uint8_t low8(unsigned value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

// A value of another edit of a three-value frame, read as it stands; nullopt when it is empty.
// Text that is not a number can only be there when pasted without a key release: that is reported.
std::optional<std::uint8_t> companionValue(const QLineEdit* edit)
{
    const QString text = edit->text();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + text + "' não é um valor inteiro válido.").toStdString());
    return low8(static_cast<unsigned>(value));
}

std::optional<Bytes> threeValueFrame(std::uint8_t code, std::initializer_list<const QLineEdit*> edits,
                                     std::optional<std::uint8_t> leading = std::nullopt)
{
    Bytes args;
    if (leading)
        args.push_back(*leading);
    for (const QLineEdit* edit : edits) {
        const auto value = companionValue(edit);
        if (!value)
            return std::nullopt;
        args.push_back(*value);
    }
    return frame(code, args);
}

std::optional<std::uint8_t> selectedMode(const RadioGroup* group)
{
    if (group->itemIndex() < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(group->itemIndex());
}

} // namespace

QString limitedDigits(const QString& text, int limit)
{
    QString digits;
    for (const QChar c : text)
        if (c >= '0' && c <= '9')
            digits.append(c);
    if (digits.isEmpty())
        return digits;
    bool fits = false;
    const qulonglong value = digits.toULongLong(&fits);
    if (!fits || value > static_cast<qulonglong>(limit))
        return QString::number(limit);
    return digits;
}

SettingsPanel::SettingsPanel(TForm1& form) : form_(form)
{
    for (SettingEdit* edit : form_.findChildren<SettingEdit*>()) {
        if (edit->window() != &form_)
            continue; // the adjustments dialog wires its own edits
        QObject::connect(edit, &SettingEdit::keyPressed, &form_, [this, edit] { settingEditKeyDown(edit); });
        QObject::connect(edit, &SettingEdit::keyReleased, &form_, [this, edit] { settingEditKeyUp(edit); });
    }
}

void SettingsPanel::showOfflineControls()
{
    for (QWidget* control : form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow())
            control->setVisible(false);
    auto& ui = form_.controls();
    const std::initializer_list<QWidget*> connectionControls = {
        ui.ListBox1, ui.atualizarButton, ui.Edit1, ui.dirEdit, ui.conectarButton, ui.desconectarButton, ui.Label2,
        ui.numCamLabel};
    for (QWidget* control : connectionControls)
        control->setVisible(true);
}

void SettingsPanel::showSettingsControls()
{
    auto& ui = form_.controls();
    for (QWidget* control : form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool keptHidden = control == ui.fpsLabel || control == ui.contextoCheck ||
                                control == ui.trocaContextoCheck || WeightGrid::isGridControl(*control);
        if (!control->isWindow() && !keptHidden)
            control->setVisible(true);
    }
    for (SettingEdit* edit : form_.findChildren<SettingEdit*>())
        edit->clearPending();
    for (SettingEdit* edit : form_.adjustmentsDialog().findChildren<SettingEdit*>())
        edit->clearPending();
}

void SettingsPanel::settingEditKeyDown(SettingEdit* edit)
{
    edit->markPending();
}

void SettingsPanel::settingEditKeyUp(SettingEdit* edit)
{
    try {
        ioEditChange(edit);
    } catch (const std::exception& error) {
        form_.messages().showError(QString::fromUtf8(error.what()));
    }
}

void SettingsPanel::ioEditChange(SettingEdit* edit)
{
    const QString digits = limitedDigits(edit->text(), edit->limit());
    if (digits != edit->text())
        edit->setText(digits);
    edit->markPending();
    if (!form_.connected() || digits.isEmpty())
        return;
    if (const auto bytes = commitFrame(edit, digits.toUInt()))
        form_.send(*bytes);
}

std::optional<std::uint8_t> SettingsPanel::shutterCode() const
{
    auto& ui = form_.controls();
    switch (ui.shutterRadio->itemIndex()) {
    case 0:
        return 0x35;
    case 1:
        return 0x36;
    case 2:
        if (ui.daynightLabel->text() == "Pos Atual: DAY")
            return 0x35;
        if (ui.daynightLabel->text() == "Pos Atual: NIGHT")
            return 0x36;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::uint8_t SettingsPanel::gainCode() const
{
    return form_.controls().ganhoRadio->itemIndex() == 0 ? 0x3A : 0x3B;
}

std::optional<Bytes> SettingsPanel::commitFrame(const SettingEdit* edit, unsigned value) const
{
    auto& ui = form_.controls();
    const Le16 v16 = splitLe16(value);
    if (edit == ui.delayEdit)
        return frame(0x18, {v16.low, v16.high});
    if (edit == ui.shutterEdit) {
        const auto code = shutterCode();
        return code ? std::optional(frame(*code, {v16.low, v16.high})) : std::nullopt;
    }
    if (edit == ui.ganhoEdit)
        return frame(gainCode(), {low8(value)});
    if (edit == ui.nivelEdit) // levels 1 to 6 are not valid targets for the camera
        return (value == 0 || value >= 7) ? std::optional(frame(0x3D, {low8(value)})) : std::nullopt;
    if (edit == ui.ioEdit)
        return frame(0x45, {low8(value)});
    if (edit == ui.numredeEdit)
        return frame(0x46, {low8(value)});
    if (edit == ui.numioEdit)
        return frame(0x47, {low8(value)});
    return adjustmentsFrame(edit, value); // redeEdit and the weight edits send nothing here
}

std::optional<Bytes> SettingsPanel::adjustmentsFrame(const SettingEdit* edit, unsigned value) const
{
    auto& ui = form_.adjustmentsDialog().controls();
    if (edit == ui.gammaEdit)
        return frame(0x5A, {low8(value)});
    if (edit == ui.bordaEdit)
        return frame(0x61, {low8(value)});
    if (edit == ui.eclipseEdit)
        return frame(0x65, {low8(value)});
    if (edit == ui.ganhoAlternativoEdit)
        return frame(0x3F, {low8(value)});
    if (edit == ui.satEdit || edit == ui.briEdit || edit == ui.cteEdit)
        return threeValueFrame(0x56, {ui.satEdit, ui.briEdit, ui.cteEdit});
    if (edit == ui.redEdit || edit == ui.greenEdit || edit == ui.blueEdit)
        return threeValueFrame(0x58, {ui.redEdit, ui.greenEdit, ui.blueEdit});
    if (edit == ui.redAlternativoEdit || edit == ui.greenAlternativoEdit || edit == ui.blueAlternativoEdit) {
        const auto mode = selectedMode(ui.whiteBalanceAlternativoRadio);
        if (!mode)
            return std::nullopt;
        return threeValueFrame(0x69, {ui.redAlternativoEdit, ui.greenAlternativoEdit, ui.blueAlternativoEdit}, mode);
    }
    if (edit == ui.gammaAlternativoEdit) {
        const auto mode = selectedMode(ui.gammaAlternativoRadio);
        return mode ? std::optional(frame(0x67, {*mode, low8(value)})) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace zerlok
