#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TForm2;
}

namespace zerlok {

// The network configuration dialog: the camera's MAC address, IP address, mask and gateway. Its six
// MAC edits are also the program's record of the connected camera's MAC address (the log file is
// named after it).
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    Ui::TForm2& controls() { return *ui_; }
    // The texts of the six MAC edits, first byte first.
    QStringList macBytes() const;

private:
    std::unique_ptr<Ui::TForm2> ui_;
};

} // namespace zerlok
