#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class QLineEdit;

namespace Ui {
class TForm2;
}

namespace zerlok {

class CameraSession;
enum class Field;

// The network configuration dialog, a view of the session's network settings: the camera's MAC
// address, IP address, mask and gateway. OK sends the four network frames and leaves the dialog
// open; the camera applies them at its next restart. A disconnect closes it.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(CameraSession& session, QWidget* parent = nullptr);
    ~TForm2() override;

    Ui::TForm2& controls() { return *ui_; }

    // The texts of the six MAC edits, first byte first.
    QStringList macBytes() const;
    // The first three bytes of the MAC address of the maker's cameras, which F8 fills in.
    static std::array<std::uint8_t, 3> makerMacPrefix();

    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Cancel
    void FormKeyDown(const QKeyEvent& event);

signals:
    // The dialog was closed: by Cancel, by Esc or by a disconnect. Video, stopped while it is
    // open, may run again.
    void dismissed();

protected:
    void showEvent(QShowEvent* event) override;   // FormShow
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Esc
    bool eventFilter(QObject* watched, QEvent* event) override; // key preview

private:
    void showField(Field field);
    void showNetworkSettings();
    static void mac1EditChange(QLineEdit& edit);
    void centreOnScreen();
    QString incompleteAddressMessage() const;
    void showMessage(const QString& text);

    std::unique_ptr<Ui::TForm2> ui_;
    CameraSession& session_;
    bool showingInputError_ = false;
};

} // namespace zerlok
