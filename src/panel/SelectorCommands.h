#pragma once

#include <cstdint>

namespace zerlok {

class TForm1;
class FocusMark;

// The selectors and switches of the settings panel. Each sends one command frame carrying its new
// state when it changes (by the user or by code); the output switch sends two frames, and the
// day/night selector and the context switch ask for the full status afterwards.
class SelectorCommands {
public:
    explicit SelectorCommands(TForm1& form);

    void shutterRadioClick();
    void ganhoRadioClick();
    void flashRadioClick();
    void triggerRadioClick();
    void saidaRadioClick();
    void daynightRadioClick();
    void testeComboChange();
    void hdrCheckClick();
    void autoirisCheckClick();
    void rotacaoCheckClick();
    void saidaCheckClick();
    void contextoCheckClick();
    void trocaContextoCheckClick();

    // From the moment the user enters the test-pattern list until they leave it for another
    // control, the camera's value does not replace the user's choice.
    bool testeComboFocused() const;

private:
    void sendIfConnected(std::uint8_t code, int argument);

    TForm1& form_;
    FocusMark* testeComboFocus_; // owned by the combo box
};

} // namespace zerlok
