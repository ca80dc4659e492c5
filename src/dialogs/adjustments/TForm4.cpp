#include "dialogs/adjustments/TForm4.h"

#include <QKeyEvent>
#include <QShowEvent>

#include <stdexcept>
#include <vector>

#include "dialogs/adjustments/GammaCurve.h"
#include "session/CameraSession.h"
#include "ui/EditCommit.h"
#include "ui/SettingEdit.h"
#include "ui/UserMessages.h"
#include "ui_TForm4.h"

namespace zerlok {
namespace {

// The step buttons from "---" to "+++": below 1000 that many steps one way, 1000 plus n steps the
// other way.
struct StepButton {
    QPushButton* Ui::TForm4::*button;
    std::uint16_t step;
};
constexpr StepButton kStepButtons[] = {
    {&Ui::TForm4::foco111Button, 200},  {&Ui::TForm4::foco11Button, 20},  {&Ui::TForm4::foco1Button, 1},
    {&Ui::TForm4::foco2Button, 1001},   {&Ui::TForm4::foco22Button, 1020}, {&Ui::TForm4::foco222Button, 1200},
};

void showValue(SettingEdit* edit, int value)
{
    edit->setText(QString::number(value));
}

void showGains(std::initializer_list<SettingEdit*> edits, const ColourGains& gains)
{
    const int values[] = {gains.red, gains.green, gains.blue};
    const int* value = values;
    for (SettingEdit* edit : edits)
        showValue(edit, *value++);
}

} // namespace

TForm4::TForm4(CameraSession& session, UserMessages& messages, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TForm4>()), session_(session), messages_(messages)
{
    ui_->setupUi(this);
    wireSettingEdits();
    wireStepButtons();
    wireSession();
    connect(ui_->coloridaCheck, &QCheckBox::toggled, this, [this](bool on) { session_.setForcedColour(on); });
    connect(ui_->ganhoAlternativoRadio, &RadioGroup::itemSelected, this,
            [this](int mode) { session_.setAlternativeGainMode(mode); });
    connect(ui_->gammaAlternativoRadio, &RadioGroup::itemSelected, this, &TForm4::gammaAlternativoRadioClick);
    connect(ui_->whiteBalanceAlternativoRadio, &RadioGroup::itemSelected, this,
            &TForm4::whiteBalanceAlternativoRadioClick);
    drawGammaCurves();
}

TForm4::~TForm4() = default;

// The camera's values fill the dialog whether it is shown or not; a new connection clears the
// marks, so that they replace whatever the edits show; a disconnect closes it.
void TForm4::wireSession()
{
    connect(&session_, &CameraSession::updated, this, &TForm4::showField);
    connect(&session_, &CameraSession::acknowledged, this, &TForm4::clearMarks);
    connect(&session_, &CameraSession::connected, this, &TForm4::clearAllMarks);
    connect(&session_, &CameraSession::disconnected, this, &TForm4::close);
    connect(&session_, &CameraSession::linkLost, this, &TForm4::close);
}

// A key pressed marks the edit (the user is changing it); the key's release commits it.
void TForm4::wireSettingEdits()
{
    for (SettingEdit* edit : findChildren<SettingEdit*>()) {
        connect(edit, &SettingEdit::keyPressed, this, [edit] { edit->markPending(); });
        connect(edit, &SettingEdit::keyReleased, this, [this, edit] { gammaEditChange(edit); });
    }
}

// None of them is a default button: Enter in an edit must not move the lens.
void TForm4::wireStepButtons()
{
    for (const StepButton& entry : kStepButtons) {
        QPushButton* button = ui_.get()->*entry.button;
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, step = entry.step] { stepButtonClick(step); });
    }
}

// Edits are written by setting their text (which commits nothing), the gamma and alternative
// edits only while the user is not changing them; radio groups without running their handlers;
// the colour check box with its handler, so a change is echoed to the camera.
void TForm4::showField(Field field)
{
    const CameraState& s = session_.state();
    switch (field) {
    case Field::GeneralStatus:
        return showExtendedSettings(s.general->versionMajor > 10);
    case Field::AcquisitionStatus:
        if (s.acquisition->alternativeGainMode < ui_->ganhoAlternativoRadio->count())
            ui_->ganhoAlternativoRadio->setItemIndexSilently(s.acquisition->alternativeGainMode);
        return ui_->ganhoAlternativoEdit->showCameraValue(s.acquisition->alternativeGain);
    case Field::Colour:
        showValue(ui_->satEdit, s.colour->saturation);
        showValue(ui_->briEdit, s.colour->brightness);
        return showValue(ui_->cteEdit, s.colour->contrast);
    case Field::WhiteBalance:
        return showGains({ui_->redEdit, ui_->greenEdit, ui_->blueEdit}, *s.whiteBalance);
    case Field::Gamma:
        ui_->gammaEdit->showCameraValue(*s.gamma);
        return drawGammaCurves();
    case Field::Edge:
        return showValue(ui_->bordaEdit, *s.edge);
    case Field::ForcedColour:
        return ui_->coloridaCheck->setChecked(*s.forcedColour);
    case Field::Shadow:
        return showValue(ui_->eclipseEdit, *s.shadow);
    case Field::AlternativeGamma:
        return showAlternativeGamma();
    case Field::AlternativeWhiteBalance:
        return showAlternativeWhiteBalance();
    case Field::WhiteBalanceInUse:
        ui_->redAtualLabel->setText("Vermelho: " + QString::number(s.whiteBalanceInUse->red));
        ui_->greenAtualLabel->setText("Verde: " + QString::number(s.whiteBalanceInUse->green));
        return ui_->blueAtualLabel->setText("Azul: " + QString::number(s.whiteBalanceInUse->blue));
    default:
        return;
    }
}

// A mode the group does not have leaves the group as it is; the value is still shown.
void TForm4::showAlternativeGamma()
{
    const AlternativeGamma& gamma = *session_.state().alternativeGamma;
    if (gamma.mode < ui_->gammaAlternativoRadio->count())
        ui_->gammaAlternativoRadio->setItemIndexSilently(gamma.mode);
    ui_->gammaAlternativoEdit->showCameraValue(gamma.value);
    drawGammaCurves();
}

void TForm4::showAlternativeWhiteBalance()
{
    const AlternativeWhiteBalance& wb = *session_.state().alternativeWhiteBalance;
    if (wb.mode < ui_->whiteBalanceAlternativoRadio->count())
        ui_->whiteBalanceAlternativoRadio->setItemIndexSilently(wb.mode);
    showGains({ui_->redAlternativoEdit, ui_->greenAlternativoEdit, ui_->blueAlternativoEdit}, wb.gains);
}

// A nonzero acknowledgement clears the marks of the edits whose frame it answers.
void TForm4::clearMarks(Setting setting)
{
    std::vector<SettingEdit*> edits;
    switch (setting) {
    case Setting::AlternativeGain: edits = {ui_->ganhoAlternativoEdit}; break;
    case Setting::Colour: edits = {ui_->satEdit, ui_->briEdit, ui_->cteEdit}; break;
    case Setting::WhiteBalance: edits = {ui_->redEdit, ui_->greenEdit, ui_->blueEdit}; break;
    case Setting::Gamma: edits = {ui_->gammaEdit}; break;
    case Setting::Edge: edits = {ui_->bordaEdit}; break;
    case Setting::Shadow: edits = {ui_->eclipseEdit}; break;
    case Setting::AlternativeGamma: edits = {ui_->gammaAlternativoEdit}; break;
    case Setting::AlternativeWhiteBalance:
        edits = {ui_->redAlternativoEdit, ui_->greenAlternativoEdit, ui_->blueAlternativoEdit};
        break;
    default: return;
    }
    for (SettingEdit* edit : edits)
        edit->clearPending();
}

void TForm4::clearAllMarks()
{
    for (SettingEdit* edit : findChildren<SettingEdit*>())
        edit->clearPending();
}

// The heights are the client area's, whatever frame the window system adds; they are set when the
// layout changes, not at every status reply, so the dialog does not jump while it is shown.
void TForm4::showExtendedSettings(bool shown)
{
    if (extendedShown_ == shown)
        return;
    extendedShown_ = shown;
    ui_->GroupBox1->setVisible(shown);
    ui_->Label26->setVisible(shown);
    ui_->redAtualLabel->setVisible(shown);
    ui_->greenAtualLabel->setVisible(shown);
    ui_->blueAtualLabel->setVisible(shown);
    setFixedHeight(shown ? kFullHeight : kCompactHeight);
}

void TForm4::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return event->accept();
    QDialog::keyPressEvent(event);
}

// Centred over the main window each time the program shows it (not when the window system shows
// it again after a minimize).
void TForm4::showEvent(QShowEvent* event)
{
    if (const QWidget* main = parentWidget(); main && !event->spontaneous()) {
        const QRect outer = main->frameGeometry();
        move(outer.x() + outer.width() / 2 - frameGeometry().width() / 2,
             outer.y() + outer.height() / 2 - frameGeometry().height() / 2);
    }
    QDialog::showEvent(event);
}

void TForm4::drawGammaCurves()
{
    ui_->Image1->setImage(gamma_curve::draw(ui_->gammaEdit->text(), ui_->gammaAlternativoEdit->text()));
}

// The curves follow a gamma edit as typed, before the commit has filtered and limited the text.
// A companion value that is no number is reported, and nothing is sent.
void TForm4::gammaEditChange(SettingEdit* edit)
{
    if (edit == ui_->gammaEdit || edit == ui_->gammaAlternativoEdit)
        drawGammaCurves();
    try {
        commit(edit);
    } catch (const std::exception& error) {
        messages_.showError(QString::fromUtf8(error.what()));
    }
}

void TForm4::commit(SettingEdit* edit)
{
    const auto value = commitEdit(*edit);
    if (value && session_.isConnected())
        send(edit, *value);
}

// The three-value frames take the other two edits as they stand; nothing goes out while one of
// them is empty.
void TForm4::send(SettingEdit* edit, unsigned value)
{
    auto& u = *ui_;
    const auto gains = [](SettingEdit* r, SettingEdit* g, SettingEdit* b) -> std::optional<ColourGains> {
        const auto red = companionValue(*r), green = companionValue(*g), blue = companionValue(*b);
        if (!red || !green || !blue)
            return std::nullopt;
        return ColourGains{std::uint8_t(*red), std::uint8_t(*green), std::uint8_t(*blue)};
    };
    if (edit == u.gammaEdit)
        session_.setGamma(value);
    else if (edit == u.bordaEdit)
        session_.setEdge(value);
    else if (edit == u.eclipseEdit)
        session_.setShadow(value);
    else if (edit == u.ganhoAlternativoEdit)
        session_.setAlternativeGain(value);
    else if (edit == u.gammaAlternativoEdit)
        session_.setAlternativeGamma(u.gammaAlternativoRadio->itemIndex(), value);
    else if (edit == u.satEdit || edit == u.briEdit || edit == u.cteEdit) {
        if (const auto v = gains(u.satEdit, u.briEdit, u.cteEdit))
            session_.setColour({v->red, v->green, v->blue});
    } else if (edit == u.redEdit || edit == u.greenEdit || edit == u.blueEdit) {
        if (const auto v = gains(u.redEdit, u.greenEdit, u.blueEdit))
            session_.setWhiteBalance(*v);
    } else if (edit == u.redAlternativoEdit || edit == u.greenAlternativoEdit || edit == u.blueAlternativoEdit) {
        if (u.whiteBalanceAlternativoRadio->itemIndex() < 0)
            return;
        if (const auto v = gains(u.redAlternativoEdit, u.greenAlternativoEdit, u.blueAlternativoEdit))
            session_.setAlternativeWhiteBalance(u.whiteBalanceAlternativoRadio->itemIndex(), *v);
    }
}

// A new mode goes to the camera with the values in the edits; the mode alone does not hold the
// edit against the camera's replies.
void TForm4::gammaAlternativoRadioClick()
{
    commitKeepingMark(ui_->gammaAlternativoEdit);
}

void TForm4::whiteBalanceAlternativoRadioClick()
{
    commitKeepingMark(ui_->redAlternativoEdit);
}

void TForm4::commitKeepingMark(SettingEdit* edit)
{
    const bool wasPending = edit->isPending();
    gammaEditChange(edit);
    if (!wasPending)
        edit->clearPending();
}

void TForm4::stepButtonClick(std::uint16_t step)
{
    session_.stepLens(step, ui_->zoomCheck->isChecked());
}

} // namespace zerlok
