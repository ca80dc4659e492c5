#include "panel/WeightGrid.h"

#include <QPushButton>

#include "panel/PanelControls.h"
#include "session/CameraSession.h"
#include "ui/SettingEdit.h"

namespace zerlok {
namespace {

const QString kShowCaption = QStringLiteral("Mostrar pesos");
const QString kSaveCaption = QStringLiteral("Salvar pesos");

} // namespace

WeightGrid::WeightGrid(CameraSession& session, PanelControls& controls) : session_(session), ui_(controls)
{
    QObject::connect(ui_.pesosButton, &QPushButton::clicked, ui_.pesosButton, [this] { pesosButtonClick(); });
    QObject::connect(&session_, &CameraSession::updated, ui_.window, [this](Field field) {
        if (field == Field::RegionWeights)
            showWeights();
    });
}

// An empty edit reads as 0; each weight goes as its low 8 bits.
void WeightGrid::pesosButtonClick()
{
    showGrid(!shown_);
    if (shown_)
        return session_.queryWeights();
    RegionWeights weights{};
    for (std::size_t i = 0; i < weights.size(); ++i)
        weights[i] = static_cast<std::uint8_t>(ui_.weightEdits[i]->text().toInt() & 0xFF);
    session_.sendWeights(weights);
}

void WeightGrid::reset()
{
    showGrid(false);
}

// The camera's weights are written whatever the marks.
void WeightGrid::showWeights()
{
    const RegionWeights& weights = *session_.state().weights;
    for (std::size_t i = 0; i < weights.size(); ++i)
        ui_.weightEdits[i]->setText(QString::number(weights[i]));
}

// Over the image: the grid is raised so that live video never covers it.
void WeightGrid::showGrid(bool shown)
{
    shown_ = shown;
    QList<QWidget*> controls = ui_.gridLines;
    controls.append(QList<QWidget*>(ui_.weightEdits.begin(), ui_.weightEdits.end()));
    for (QWidget* control : controls) {
        control->setVisible(shown);
        if (shown)
            control->raise();
    }
    ui_.pesosButton->setText(shown ? kSaveCaption : kShowCaption);
}

} // namespace zerlok
