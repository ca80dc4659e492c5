#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class TForm4;
}

namespace zerlok {

class CameraSession;
class SettingEdit;
class UserMessages;
enum class Field;
enum class Setting;

// The adjustments dialog of the ZERLOK77 model, a view of the session: colour, white balance,
// edge, shadow, gamma, the alternative DAY/NIGHT settings, focus and zoom. There is no OK: every
// change goes to the camera at once. The numeric edits commit on every key release, never when
// the camera's replies set their text.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFullHeight = 561;
    static constexpr int kCompactHeight = 330;

    TForm4(CameraSession& session, UserMessages& messages, QWidget* parent = nullptr);
    ~TForm4() override;

    Ui::TForm4& controls() { return *ui_; }

    // Shows or hides the alternative settings and the white balance in use, which only newer
    // cameras have, and sizes the dialog to match.
    void showExtendedSettings(bool shown);
    // Draws the curves of both gamma edits, from their texts as they stand, into Image1.
    void drawGammaCurves();

    // A key released in one of the numeric edits.
    void gammaEditChange(SettingEdit* edit);
    // Filters, limits and marks the edit, and sends its frame when connected.
    void commit(SettingEdit* edit);
    void gammaAlternativoRadioClick();
    void whiteBalanceAlternativoRadioClick();
    // One of the six focus buttons: AA 5E with the step, or AA 6E (zoom) while "Z" is ticked.
    void stepButtonClick(std::uint16_t step);

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    // Esc does not close it: only its close box and a disconnect do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wireSession();
    void wireSettingEdits();
    void wireStepButtons();
    void showField(Field field);
    void showAlternativeGamma();
    void showAlternativeWhiteBalance();
    void clearMarks(Setting setting);
    void send(SettingEdit* edit, unsigned value);
    void commitKeepingMark(SettingEdit* edit);
    void clearAllMarks();

    std::unique_ptr<Ui::TForm4> ui_;
    CameraSession& session_;
    UserMessages& messages_;
    std::optional<bool> extendedShown_;
};

} // namespace zerlok
