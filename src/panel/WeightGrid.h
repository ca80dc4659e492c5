#pragma once

#include <QList>

#include <array>

#include "protocol/Frame.h"

namespace Ui {
class TForm1;
}
class QWidget;

namespace zerlok {

class TForm1;
class SettingEdit;

// The 4 x 4 region weights laid over the image area. "Mostrar pesos" shows the grid and asks the
// camera for its weights; "Salvar pesos" hides it and sends the weights as they stand in the edits.
// The button's caption is the grid's state.
class WeightGrid {
public:
    explicit WeightGrid(TForm1& form);

    void pesosButtonClick();
    // Back to hidden without sending anything, as a disconnect leaves it.
    void reset();
    bool isShown() const;

    // The weight edits and the grid lines ("Shape1" to "Shape6"), not the window's other shapes.
    static bool isGridControl(const QWidget& control);
    // The weight edits in the camera's order: row by row from the top, each row from the left.
    static std::array<SettingEdit*, 16> editsInFrameOrder(Ui::TForm1& ui);
    // AA 4E, the sixteen weights (an empty edit reads as 0, low 8 bits), CRC.
    static Bytes weightsFrame(const std::array<SettingEdit*, 16>& edits);

private:
    void showGrid(bool shown);
    QList<QWidget*> gridControls() const;

    TForm1& form_;
};

} // namespace zerlok
