#include "dialogs/adjustments/TForm4.h"

#include <QKeyEvent>
#include <QShowEvent>

#include "dialogs/adjustments/GammaCurve.h"
#include "ui/SettingEdit.h"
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

} // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm4>())
{
    ui_->setupUi(this);
    wireSettingEdits();
    wireStepButtons();
    connect(ui_->coloridaCheck, &QCheckBox::toggled, this, &TForm4::coloridaCheckClick);
    connect(ui_->ganhoAlternativoRadio, &RadioGroup::itemSelected, this, &TForm4::ganhoAlternativoRadioClick);
    connect(ui_->gammaAlternativoRadio, &RadioGroup::itemSelected, this, &TForm4::gammaAlternativoRadioClick);
    connect(ui_->whiteBalanceAlternativoRadio, &RadioGroup::itemSelected, this,
            &TForm4::whiteBalanceAlternativoRadioClick);
    drawGammaCurves();
}

TForm4::~TForm4() = default;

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
void TForm4::gammaEditChange(SettingEdit* edit)
{
    if (edit == ui_->gammaEdit || edit == ui_->gammaAlternativoEdit)
        drawGammaCurves();
    link_.commit(edit);
}

void TForm4::coloridaCheckClick()
{
    sendWhenConnected(frame(0x63, {std::uint8_t(ui_->coloridaCheck->isChecked() ? 1 : 0)}));
}

void TForm4::ganhoAlternativoRadioClick()
{
    sendWhenConnected(frame(0x40, {std::uint8_t(ui_->ganhoAlternativoRadio->itemIndex())}));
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
    link_.commit(edit);
    if (!wasPending)
        edit->clearPending();
}

void TForm4::stepButtonClick(std::uint16_t step)
{
    const Le16 bytes = splitLe16(step);
    sendWhenConnected(frame(ui_->zoomCheck->isChecked() ? 0x6E : 0x5E, {bytes.low, bytes.high}));
}

void TForm4::sendWhenConnected(const Bytes& bytes)
{
    if (link_.connected())
        link_.send(bytes);
}

} // namespace zerlok
