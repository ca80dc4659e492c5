#pragma once

#include <QCheckBox>

namespace zerlok {

// A switch whose change the camera must acknowledge. The mark is set when the box sends its state
// and cleared by the camera's acknowledgement; while marked, status replies leave the box alone.
class PendingCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit PendingCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

    bool isPending() const { return pending_; }
    void markPending() { pending_ = true; }
    void clearPending() { pending_ = false; }

    // Shows the camera's state unless a change of the user's is still unacknowledged. Goes through
    // setChecked, so a change still runs the box's handler (and is echoed to the camera).
    void showCameraState(bool on)
    {
        if (!pending_)
            setChecked(on);
    }

private:
    bool pending_ = false;
};

} // namespace zerlok
