#pragma once

namespace zerlok {

class CameraSession;
struct PanelControls;

// The 4 x 4 region weights laid over the image area. "Mostrar pesos" shows the grid and asks the
// camera for its weights (its reply fills the edits); "Salvar pesos" hides it and sends the
// weights as they stand in the edits.
class WeightGrid {
public:
    WeightGrid(CameraSession& session, PanelControls& controls);

    void pesosButtonClick();
    // Back to hidden without sending anything, as a disconnect leaves it.
    void reset();
    bool isShown() const { return shown_; }

private:
    void showGrid(bool shown);
    void showWeights();

    CameraSession& session_;
    PanelControls& ui_;
    bool shown_ = false;
};

} // namespace zerlok
