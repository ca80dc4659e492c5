#pragma once

namespace zerlok {

class TForm1;

// The three buttons of the settings panel that do more than set one value: the camera's factory
// configuration (after a confirmation), the network dialog (which stops video first) and the
// ZERLOK77 adjustments dialog.
class DialogButtons {
public:
    explicit DialogButtons(TForm1& form);

    void padraoButtonClick();
    void redeButtonClick();
    void zerlok77ButtonClick();

private:
    void clearCameraSelections();

    TForm1& form_;
};

} // namespace zerlok
