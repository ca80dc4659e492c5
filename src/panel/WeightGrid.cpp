#include "panel/WeightGrid.h"

#include "app/TForm1.h"
#include "protocol/ReplyTable.h"
#include "ui/SettingEdit.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {

const QString kShowCaption = QStringLiteral("Mostrar pesos");
const QString kSaveCaption = QStringLiteral("Salvar pesos");
constexpr std::uint8_t kWeightsCommand = 0x4E;

} // namespace

WeightGrid::WeightGrid(TForm1& form) : form_(form)
{
    QObject::connect(form_.controls().pesosButton, &QPushButton::clicked, &form_, [this] { pesosButtonClick(); });
}

std::array<SettingEdit*, 16> WeightGrid::editsInFrameOrder(Ui::TForm1& ui)
{
    return {ui.coord00Edit, ui.coord10Edit, ui.coord20Edit, ui.coord30Edit,
            ui.coord01Edit, ui.coord11Edit, ui.coord21Edit, ui.coord31Edit,
            ui.coord02Edit, ui.coord12Edit, ui.coord22Edit, ui.coord32Edit,
            ui.coord03Edit, ui.coord13Edit, ui.coord23Edit, ui.coord33Edit};
}

Bytes WeightGrid::weightsFrame(const std::array<SettingEdit*, 16>& edits)
{
    Bytes weights;
    for (const SettingEdit* edit : edits)
        weights.push_back(static_cast<std::uint8_t>(edit->text().toInt() & 0xFF)); // empty reads as 0
    return frame(kWeightsCommand, weights);
}

bool WeightGrid::isShown() const
{
    return form_.controls().pesosButton->text() == kSaveCaption;
}

void WeightGrid::pesosButtonClick()
{
    if (!isShown()) {
        showGrid(true);
        form_.replyFlags().expect(reply::Weights);
        if (form_.connected())
            form_.send(frame(reply::Weights));
        return;
    }
    showGrid(false);
    if (form_.connected())
        form_.send(weightsFrame(editsInFrameOrder(form_.controls())));
}

void WeightGrid::reset()
{
    showGrid(false);
}

// Over the image: the grid is raised so that live video never covers it.
void WeightGrid::showGrid(bool shown)
{
    for (QWidget* control : gridControls()) {
        control->setVisible(shown);
        if (shown)
            control->raise();
    }
    form_.controls().pesosButton->setText(shown ? kSaveCaption : kShowCaption);
}

bool WeightGrid::isGridControl(const QWidget& control)
{
    const QString name = control.objectName();
    return name.contains("coord") || name.startsWith("Shape");
}

QList<QWidget*> WeightGrid::gridControls() const
{
    QList<QWidget*> controls;
    for (QWidget* control : form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (isGridControl(*control))
            controls.push_back(control);
    return controls;
}

} // namespace zerlok
