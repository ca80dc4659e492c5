#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

#include "dialogs/DialogLink.h"

namespace Ui {
class TForm4;
}

namespace zerlok {

class SettingEdit;

// The adjustments dialog of the ZERLOK77 model: colour, white balance, edge, shadow, gamma, the
// alternative DAY/NIGHT settings, focus and zoom. There is no OK: every change goes to the camera
// at once. The numeric edits commit on every key release through the main window's commit
// routine and never when code sets their text, so the camera's replies can write them freely.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFullHeight = 561;
    static constexpr int kCompactHeight = 330;

    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    Ui::TForm4& controls() { return *ui_; }
    void setLink(DialogLink link) { link_ = std::move(link); }

    // Shows or hides the alternative settings and the white balance in use, which only newer
    // cameras have, and sizes the dialog to match.
    void showExtendedSettings(bool shown);
    // Draws the curves of both gamma edits, from their texts as they stand, into Image1.
    void drawGammaCurves();

    // A key released in one of the numeric edits.
    void gammaEditChange(SettingEdit* edit);
    void coloridaCheckClick();
    void ganhoAlternativoRadioClick();
    void gammaAlternativoRadioClick();
    void whiteBalanceAlternativoRadioClick();
    // One of the six focus buttons: AA 5E with the step, or AA 6E (zoom) while "Z" is ticked.
    void stepButtonClick(std::uint16_t step);

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    // Esc does not close it: only its close box and a disconnect do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wireSettingEdits();
    void wireStepButtons();
    void commitKeepingMark(SettingEdit* edit);
    void sendWhenConnected(const Bytes& bytes);

    std::unique_ptr<Ui::TForm4> ui_;
    DialogLink link_;
    std::optional<bool> extendedShown_;
};

} // namespace zerlok
