#pragma once

namespace zerlok {

class CameraSession;
class FocusMark;
struct PanelControls;

// The selectors and switches of the settings panel. Each sends its command when it changes, by the
// user or by code (a check box set from a reply is echoed to the camera; a radio group set from a
// reply is not, since the panel sets those without their handlers).
class SelectorCommands {
public:
    SelectorCommands(CameraSession& session, PanelControls& controls);

    // From the moment the user enters the test-pattern list until they leave it for another
    // control, the camera's value does not replace the user's choice.
    bool testeComboFocused() const;

private:
    CameraSession& session_;
    PanelControls& ui_;
    FocusMark* testeComboFocus_; // owned by the combo box
};

} // namespace zerlok
