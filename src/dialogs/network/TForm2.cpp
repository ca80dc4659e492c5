#include "dialogs/network/TForm2.h"

#include "ui_TForm2.h"

namespace zerlok {

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm2>())
{
    ui_->setupUi(this);
    ui_->macLabel->setVisible(false);
    ui_->msgLabel->setVisible(false);
}

TForm2::~TForm2() = default;

QStringList TForm2::macBytes() const
{
    return {ui_->mac1Edit->text(), ui_->mac2Edit->text(), ui_->mac3Edit->text(),
            ui_->mac4Edit->text(), ui_->mac5Edit->text(), ui_->mac6Edit->text()};
}

} // namespace zerlok
