#pragma once

namespace zerlok {

class CameraSession;
class SelectorCommands;
enum class Field;
struct PanelControls;

// Shows the camera's state in the settings panel as the session reports it: general and
// acquisition status, image counts, context, rotation, auto-iris, day/night, the lamps.
//
// Radio groups are set without running their handlers (a camera value is not sent back); check
// boxes are set with their handlers, so a change is echoed to the camera as that box's command;
// edits and switches that the user is changing (pending) are left alone.
class PanelStatus {
public:
    PanelStatus(CameraSession& session, PanelControls& controls, const SelectorCommands& selectors);

private:
    void show(Field field);
    void showGeneralStatus();
    void showAcquisitionStatus();
    void showModes();
    void showDayNightPosition();

    CameraSession& session_;
    PanelControls& ui_;
    const SelectorCommands& selectors_;
};

} // namespace zerlok
