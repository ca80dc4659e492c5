#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "protocol/Frame.h"

namespace zerlok {

class TForm1;
class SettingEdit;

// The settings panel of the main window: its visibility, the pending marks of the numeric edits,
// and the commit that sends an edit's value to the camera on every key release.
class SettingsPanel {
public:
    explicit SettingsPanel(TForm1& form);

    // Only the connection controls stay visible.
    void showOfflineControls();
    // Shows the panel (not the weight grid, the frame rate or the hidden context boxes) and clears
    // the pending marks of every edit, so the camera's values replace what the edits show.
    void showSettingsControls();

    void settingEditKeyDown(SettingEdit* edit);
    void settingEditKeyUp(SettingEdit* edit);
    // Keeps the edit's digits, limits the value, marks the edit and, when connected, sends the
    // edit's frame. Serves the edits of the main window and of the adjustments dialog.
    void ioEditChange(SettingEdit* edit);

    // Which of the camera's two shutter values an edit of the shutter sets, if any.
    std::optional<std::uint8_t> shutterCode() const;
    std::uint8_t gainCode() const;

private:
    std::optional<Bytes> commitFrame(const SettingEdit* edit, unsigned value) const;
    std::optional<Bytes> adjustmentsFrame(const SettingEdit* edit, unsigned value) const;

    TForm1& form_;
};

// The edit text reduced to its digits and limited: a value above `limit` becomes the limit.
QString limitedDigits(const QString& text, int limit);

} // namespace zerlok
