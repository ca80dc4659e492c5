#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm4;
}

namespace zerlok {

// The adjustments dialog of the ZERLOK77 model: colour, white balance, edge, shadow, gamma, the
// alternative DAY/NIGHT settings, focus and zoom.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFullHeight = 561;
    static constexpr int kCompactHeight = 330;

    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    Ui::TForm4& controls() { return *ui_; }
    // Shows or hides the alternative settings and the white balance in use, which only newer
    // cameras have, and sizes the dialog to match.
    void showExtendedSettings(bool shown);

private:
    std::unique_ptr<Ui::TForm4> ui_;
};

} // namespace zerlok
