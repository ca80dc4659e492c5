#include "dialogs/DialogReplies.h"

#include <initializer_list>
#include <optional>
#include <vector>

#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/NetworkFrames.h"
#include "dialogs/network/TForm2.h"
#include "protocol/ReplyTable.h"
#include "ui/SettingEdit.h"
#include "ui_TForm2.h"
#include "ui_TForm4.h"

namespace zerlok {
namespace {

void showValues(std::initializer_list<QLineEdit*> edits, std::span<const std::uint8_t> values)
{
    std::size_t i = 0;
    for (QLineEdit* edit : edits)
        edit->setText(QString::number(values[i++]));
}

// The four bytes of an address, first byte first, appended one at a time with their dots; the
// edit's address filter runs on every step.
void showAddress(QLineEdit* edit, std::span<const std::uint8_t> bytes)
{
    edit->setText(QString());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        edit->setText(edit->text() + QString::number(bytes[i]) + (i + 1 < bytes.size() ? "." : ""));
}

using Edits = std::vector<SettingEdit*>;

// The edits whose frame an acknowledgement answers, or nothing for a code that is no
// acknowledgement of the adjustments dialog.
std::optional<Edits> acknowledgedEdits(Ui::TForm4& ui, std::uint8_t code)
{
    switch (code) {
    case reply::AltGainAck: return Edits{ui.ganhoAlternativoEdit};
    case reply::ColourAck: return Edits{ui.satEdit, ui.briEdit, ui.cteEdit};
    case reply::WhiteBalanceAck: return Edits{ui.redEdit, ui.greenEdit, ui.blueEdit};
    case reply::GammaAck: return Edits{ui.gammaEdit};
    case reply::EdgeAck: return Edits{ui.bordaEdit};
    case reply::ForcedColourAck: return Edits{}; // the check box carries no mark
    case reply::ShadowAck: return Edits{ui.eclipseEdit};
    case reply::AltGammaAck: return Edits{ui.gammaAlternativoEdit};
    case reply::AltWhiteBalanceAck: return Edits{ui.redAlternativoEdit, ui.greenAlternativoEdit, ui.blueAlternativoEdit};
    default: return std::nullopt;
    }
}

} // namespace

bool DialogReplies::handle(std::uint8_t code, std::span<const std::uint8_t> p)
{
    auto& ui = adjustments_.controls();
    switch (code) {
    case reply::NetworkConfig:
        networkConfig(p);
        return true;
    case reply::NetworkAccepted:
        network_.showNetworkAccepted(p[0]);
        return true;
    case reply::Colour:
        showValues({ui.satEdit, ui.briEdit, ui.cteEdit}, p);
        return true;
    case reply::WhiteBalance:
        showValues({ui.redEdit, ui.greenEdit, ui.blueEdit}, p);
        return true;
    case reply::Gamma:
        gamma(p[0]);
        return true;
    case reply::Edge:
        showValues({ui.bordaEdit}, p);
        return true;
    case reply::ForcedColour:
        ui.coloridaCheck->setChecked(p[0] != 0); // a change runs the box's handler: echoed to the camera
        return true;
    case reply::Shadow:
        showValues({ui.eclipseEdit}, p);
        return true;
    case reply::AltGamma:
        alternativeGamma(p);
        return true;
    case reply::AltWhiteBalance:
        alternativeWhiteBalance(p);
        return true;
    case reply::CurrentWhiteBalance:
        whiteBalanceInUse(p);
        return true;
    default:
        return acknowledgement(code, p[0]);
    }
}

// The MAC goes first into the hidden label as "MAC: 00-1A-2B-3C-4D-5E"; the six edits take its
// digit pairs. Address, mask and gateway follow.
void DialogReplies::networkConfig(std::span<const std::uint8_t> p)
{
    auto& ui = network_.controls();
    QString caption = "MAC: ";
    for (std::size_t i = 0; i < 6; ++i)
        caption += hexByte(p[i]) + (i < 5 ? "-" : "");
    ui.macLabel->setText(caption);
    int pair = 5;
    for (QLineEdit* edit : {ui.mac1Edit, ui.mac2Edit, ui.mac3Edit, ui.mac4Edit, ui.mac5Edit, ui.mac6Edit}) {
        edit->setText(caption.mid(pair, 2));
        pair += 3;
    }
    showAddress(ui.ipEdit, p.subspan(6, 4));
    showAddress(ui.maskEdit, p.subspan(10, 4));
    showAddress(ui.gatewayEdit, p.subspan(14, 4));
}

void DialogReplies::gamma(std::uint8_t value)
{
    adjustments_.controls().gammaEdit->showCameraValue(value);
    adjustments_.drawGammaCurves();
}

// A mode the group does not have leaves the group as it is; the value is still handled.
void DialogReplies::alternativeGamma(std::span<const std::uint8_t> p)
{
    auto& ui = adjustments_.controls();
    if (p[0] < ui.gammaAlternativoRadio->count())
        ui.gammaAlternativoRadio->setItemIndexSilently(p[0]);
    ui.gammaAlternativoEdit->showCameraValue(p[1]);
    adjustments_.drawGammaCurves();
}

void DialogReplies::alternativeWhiteBalance(std::span<const std::uint8_t> p)
{
    auto& ui = adjustments_.controls();
    if (p[0] < ui.whiteBalanceAlternativoRadio->count())
        ui.whiteBalanceAlternativoRadio->setItemIndexSilently(p[0]);
    showValues({ui.redAlternativoEdit, ui.greenAlternativoEdit, ui.blueAlternativoEdit}, p.subspan(1));
}

void DialogReplies::whiteBalanceInUse(std::span<const std::uint8_t> p)
{
    auto& ui = adjustments_.controls();
    ui.redAtualLabel->setText("Vermelho: " + QString::number(p[0]));
    ui.greenAtualLabel->setText("Verde: " + QString::number(p[1]));
    ui.blueAtualLabel->setText("Azul: " + QString::number(p[2]));
}

// A nonzero acknowledgement clears the marks of the edits whose frame it answers; zero leaves
// them, so the user's values keep standing against later status replies.
bool DialogReplies::acknowledgement(std::uint8_t code, std::uint8_t status)
{
    const auto edits = acknowledgedEdits(adjustments_.controls(), code);
    if (!edits)
        return false;
    if (status != 0)
        for (SettingEdit* edit : *edits)
            edit->clearPending();
    return true;
}

} // namespace zerlok
