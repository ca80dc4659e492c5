#pragma once

namespace zerlok {

class CameraSession;
class SettingEdit;
enum class Setting;
struct PanelControls;

// The settings panel's visibility and its numeric edits: a key pressed in an edit marks it, a key
// released commits it (digits kept, value limited, marked, sent to the camera when connected); the
// camera's acknowledgement clears the mark.
class SettingsPanel {
public:
    SettingsPanel(CameraSession& session, PanelControls& controls);

    // Only the connection controls stay visible.
    void showOfflineControls();
    // Shows the panel (not the weight grid, the frame rate or the hidden context boxes) and clears
    // the pending marks of every edit, so the camera's values replace what the edits show.
    void showSettingsControls();

    void settingEditKeyDown(SettingEdit* edit);
    void settingEditKeyUp(SettingEdit* edit);
    void ioEditChange(SettingEdit* edit);

private:
    void send(SettingEdit* edit, unsigned value);
    void clearMarkOf(Setting setting);

    CameraSession& session_;
    PanelControls& ui_;
};

} // namespace zerlok
