#include "panel/SelectorCommands.h"

#include "app/TForm1.h"
#include "ui/FocusMark.h"
#include "ui_TForm1.h"

namespace zerlok {

SelectorCommands::SelectorCommands(TForm1& form)
    : form_(form), testeComboFocus_(new FocusMark(form.controls().testeCombo))
{
    auto& ui = form_.controls();
    auto onSelect = [this](RadioGroup* group, void (SelectorCommands::*handler)()) {
        QObject::connect(group, &RadioGroup::itemSelected, &form_, [this, handler] { (this->*handler)(); });
    };
    auto onToggle = [this](QCheckBox* box, void (SelectorCommands::*handler)()) {
        QObject::connect(box, &QCheckBox::toggled, &form_, [this, handler] { (this->*handler)(); });
    };
    onSelect(ui.shutterRadio, &SelectorCommands::shutterRadioClick);
    onSelect(ui.ganhoRadio, &SelectorCommands::ganhoRadioClick);
    onSelect(ui.flashRadio, &SelectorCommands::flashRadioClick);
    onSelect(ui.triggerRadio, &SelectorCommands::triggerRadioClick);
    onSelect(ui.saidaRadio, &SelectorCommands::saidaRadioClick);
    onSelect(ui.daynightRadio, &SelectorCommands::daynightRadioClick);
    onToggle(ui.hdrCheck, &SelectorCommands::hdrCheckClick);
    onToggle(ui.autoirisCheck, &SelectorCommands::autoirisCheckClick);
    onToggle(ui.rotacaoCheck, &SelectorCommands::rotacaoCheckClick);
    onToggle(ui.saidaCheck, &SelectorCommands::saidaCheckClick);
    onToggle(ui.contextoCheck, &SelectorCommands::contextoCheckClick);
    onToggle(ui.trocaContextoCheck, &SelectorCommands::trocaContextoCheckClick);
    QObject::connect(ui.testeCombo, &QComboBox::activated, &form_, [this] { testeComboChange(); });
}

void SelectorCommands::sendIfConnected(std::uint8_t code, int argument)
{
    if (form_.connected())
        form_.send(frame(code, {static_cast<std::uint8_t>(argument)}));
}

void SelectorCommands::shutterRadioClick()
{
    sendIfConnected(0x34, form_.controls().shutterRadio->itemIndex());
}

void SelectorCommands::ganhoRadioClick()
{
    sendIfConnected(0x39, form_.controls().ganhoRadio->itemIndex());
}

void SelectorCommands::flashRadioClick()
{
    sendIfConnected(0x12, form_.controls().flashRadio->itemIndex() + 1);
}

void SelectorCommands::triggerRadioClick()
{
    sendIfConnected(0x13, form_.controls().triggerRadio->itemIndex() + 1);
}

void SelectorCommands::saidaRadioClick()
{
    sendIfConnected(0x14, form_.controls().saidaRadio->itemIndex() + 1);
}

void SelectorCommands::daynightRadioClick()
{
    sendIfConnected(0x82, form_.controls().daynightRadio->itemIndex());
    form_.statusPoll();
}

void SelectorCommands::testeComboChange()
{
    sendIfConnected(0x3C, form_.controls().testeCombo->currentIndex());
}

bool SelectorCommands::testeComboFocused() const
{
    return testeComboFocus_->isMarked();
}

void SelectorCommands::hdrCheckClick()
{
    auto& ui = form_.controls();
    ui.hdrCheck->markPending();
    sendIfConnected(0x33, ui.hdrCheck->isChecked() ? 1 : 0);
}

void SelectorCommands::autoirisCheckClick()
{
    sendIfConnected(0x80, form_.controls().autoirisCheck->isChecked() ? 1 : 0);
}

void SelectorCommands::rotacaoCheckClick()
{
    sendIfConnected(0x4C, form_.controls().rotacaoCheck->isChecked() ? 1 : 0);
}

// The output switch goes out as two frames in one send: (1, 3) when ticked, (0, 0) when not.
void SelectorCommands::saidaCheckClick()
{
    auto& ui = form_.controls();
    ui.saidaCheck->markPending();
    if (!form_.connected())
        return;
    const bool on = ui.saidaCheck->isChecked();
    Bytes frames;
    appendFrame(frames, 0x15, {static_cast<std::uint8_t>(on ? 1 : 0)});
    appendFrame(frames, 0x15, {static_cast<std::uint8_t>(on ? 3 : 0)});
    form_.send(frames);
}

// Switching the camera's context changes which settings are active, so the shutter and gain modes
// are cleared and the whole status is asked for again.
void SelectorCommands::contextoCheckClick()
{
    if (!form_.connected())
        return;
    auto& ui = form_.controls();
    sendIfConnected(0x49, ui.contextoCheck->isChecked() ? 1 : 0);
    ui.shutterRadio->clearSelection();
    ui.ganhoRadio->clearSelection();
    form_.statusPoll();
}

void SelectorCommands::trocaContextoCheckClick()
{
    sendIfConnected(0x4A, form_.controls().trocaContextoCheck->isChecked() ? 1 : 0);
}

} // namespace zerlok
