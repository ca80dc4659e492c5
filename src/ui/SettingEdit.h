#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace zerlok {

// A numeric settings edit. It carries the largest value it accepts (its limit) and a pending mark:
// set when the user starts changing it or its value is sent to the camera, cleared when the camera
// acknowledges. While marked, status replies leave its text alone. Text set from code commits
// nothing; the window commits on every key release (keyReleased).
class SettingEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int limit READ limit WRITE setLimit)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    explicit SettingEdit(QWidget* parent = nullptr) : QLineEdit(parent) { setValidator(&lengthLimit_); }

    int limit() const { return limit_; }
    void setLimit(int limit) { limit_ = limit; }

    // Limits what the user can type or paste, but not what code shows: a camera value longer than
    // the edit's input length is shown whole.
    int maxLength() const { return lengthLimit_.maxLength; }
    void setMaxLength(int length) { lengthLimit_.maxLength = length; }

    bool isPending() const { return pending_; }
    void markPending() { pending_ = true; }
    void clearPending() { pending_ = false; }

    // Writes a value that came from the camera unless the user's own change is still pending.
    void showCameraValue(int value)
    {
        if (!pending_)
            setText(QString::number(value));
    }

signals:
    void keyPressed(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        emit keyPressed(event);
        QLineEdit::keyPressEvent(event);
    }
    // A held key repeats its press but counts as released once, when it is let go.
    void keyReleaseEvent(QKeyEvent* event) override
    {
        QLineEdit::keyReleaseEvent(event);
        if (!event->isAutoRepeat())
            emit keyReleased(event);
    }

private:
    struct LengthLimit : QValidator {
        int maxLength = 32767;
        State validate(QString& input, int&) const override
        {
            return input.size() <= maxLength ? Acceptable : Invalid;
        }
    };

    LengthLimit lengthLimit_;
    int limit_ = 0;
    bool pending_ = false;
};

} // namespace zerlok
