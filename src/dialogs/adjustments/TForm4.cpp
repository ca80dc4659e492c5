#include "dialogs/adjustments/TForm4.h"

#include "ui_TForm4.h"

namespace zerlok {

TForm4::TForm4(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm4>())
{
    ui_->setupUi(this);
}

TForm4::~TForm4() = default;

void TForm4::showExtendedSettings(bool shown)
{
    ui_->GroupBox1->setVisible(shown);
    ui_->Label26->setVisible(shown);
    ui_->redAtualLabel->setVisible(shown);
    ui_->greenAtualLabel->setVisible(shown);
    ui_->blueAtualLabel->setVisible(shown);
    const int frame = frameGeometry().height() - height(); // the heights are the window's, frame included
    setFixedHeight((shown ? kFullHeight : kCompactHeight) - frame);
}

} // namespace zerlok
