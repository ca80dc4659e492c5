#pragma once

#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

namespace zerlok {

// How the program speaks to the user. The windows use this instead of message boxes directly, so
// tests can record what would be shown.
class UserMessages {
public:
    virtual ~UserMessages() = default;

    // A plain message box with an OK button; returns when the user has closed it. The event loop
    // keeps running underneath, so camera data and timers go on being handled.
    virtual void showMessage(const QString& text) = 0;
    // An error that escaped a handler; returns when the user has closed it.
    virtual void showError(const QString& text) = 0;
    // A Yes/No question ("Sim"/"Não") with No as the default answer; Escape or closing answers No.
    // The event loop keeps running underneath.
    virtual bool confirm(const QString& text, const QString& caption) = 0;
    // A note that must not hold anything up (shown without waiting for the user).
    virtual void showNotice(const QString& text) = 0;
};

// Message boxes over the given window.
class MessageBoxes : public UserMessages {
public:
    explicit MessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& text, const QString& caption) override;
    void showNotice(const QString& text) override;

private:
    QWidget* owner_;
    QPointer<QMessageBox> openNotice_; // a note still on screen is not opened a second time
};

} // namespace zerlok
