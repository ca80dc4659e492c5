#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

#include "dialogs/DialogLink.h"

class QLineEdit;

namespace Ui {
class TForm2;
}

namespace zerlok {

// The network configuration dialog: the camera's MAC address, IP address, mask and gateway. Its six
// MAC edits are also the program's record of the connected camera's MAC address (the log file is
// named after it). OK sends the four network frames and leaves the dialog open; the camera applies
// them at its next restart.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    Ui::TForm2& controls() { return *ui_; }
    void setLink(DialogLink link) { link_ = std::move(link); }

    // The texts of the six MAC edits, first byte first.
    QStringList macBytes() const;
    // The first three bytes of the MAC address of the maker's cameras, which F8 fills in.
    static std::array<std::uint8_t, 3> makerMacPrefix();

    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Cancel
    void FormKeyDown(const QKeyEvent& event);

    // The camera's answer to the network frames (reply 0x23).
    void showNetworkAccepted(std::uint8_t status);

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
    static void mac1EditChange(QLineEdit& edit);
    void centreOnScreen();
    QString incompleteAddressMessage() const;
    void showMessage(const QString& text);

    std::unique_ptr<Ui::TForm2> ui_;
    DialogLink link_;
    bool showingInputError_ = false;
};

} // namespace zerlok
