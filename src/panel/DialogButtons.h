#pragma once

class QWidget;

namespace zerlok {

class CameraSession;
class UserMessages;
struct PanelControls;

// The three buttons of the settings panel that do more than set one value: the camera's factory
// configuration (after a confirmation), the network dialog (which stops video first) and the
// ZERLOK77 adjustments dialog.
class DialogButtons {
public:
    DialogButtons(CameraSession& session, PanelControls& controls, UserMessages& messages);

    // The dialogs the buttons open.
    void setDialogs(QWidget* network, QWidget* adjustments);

    void padraoButtonClick();
    void redeButtonClick();
    void zerlok77ButtonClick();

private:
    void clearCameraSelections();

    CameraSession& session_;
    PanelControls& ui_;
    UserMessages& messages_;
    QWidget* networkDialog_ = nullptr;
    QWidget* adjustmentsDialog_ = nullptr;
};

} // namespace zerlok
