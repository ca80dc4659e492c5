#pragma once

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>

namespace zerlok {

// Marks a control from the moment the user enters it until the user leaves it for another
// control. Opening the control's own drop-down list, or switching to another application, does not
// count as leaving it.
class FocusMark : public QObject {
public:
    explicit FocusMark(QWidget* control) : QObject(control), control_(control) { control->installEventFilter(this); }

    bool isMarked() const { return marked_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            marked_ = true;
        else if (event->type() == QEvent::FocusOut && leftForAnotherControl(static_cast<QFocusEvent*>(event)->reason()))
            marked_ = false;
        return false;
    }

private:
    bool leftForAnotherControl(Qt::FocusReason reason) const
    {
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // The focus may move into the control's own pop-up (a window whose parent is the control).
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == control_)
                return false;
        return true;
    }

    QWidget* control_;
    bool marked_ = false;
};

} // namespace zerlok
