#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <array>

class QWidget;

namespace zerlok {

// The kinds of problem the program tells in notes. Each kind has at most one note window.
enum class Notice {
    UnreadableImage, // an image that could not be decoded or was refused
    SaveFailed,      // a photo that could not be written
    MissingFolder,   // the typed "Diretório" does not exist
    LinkClosed,      // the camera closed the link
    CameraSilent,    // the camera stopped answering but keeps the link
    PluginNotLoaded, // the plate plug-in is there but could not be loaded
};
inline constexpr std::size_t kNoticeKinds = 6;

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
    // A note that must not hold anything up (shown without waiting for the user). While the note
    // of that kind is still open, a repeat updates its text and counts instead of opening another.
    virtual void showNotice(Notice kind, const QString& text) = 0;
    // Closes the note of that kind, if open, once its cause has gone.
    virtual void clearNotice(Notice kind) = 0;
};

// Message boxes over the given window.
class MessageBoxes : public UserMessages {
public:
    explicit MessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& text, const QString& caption) override;
    void showNotice(Notice kind, const QString& text) override;
    void clearNotice(Notice kind) override;

    // The note window of a kind while it is open, for tests.
    QMessageBox* openNotice(Notice kind) const { return notes_[static_cast<std::size_t>(kind)].box; }

private:
    struct Note {
        QPointer<QMessageBox> box;
        int count = 0; // how many times its problem happened while it was open
    };
    static constexpr int kNoteGap = 8;

    void placeApart(QMessageBox& box) const;

    QWidget* owner_;
    std::array<Note, kNoticeKinds> notes_;
};

// "texto (12 vezes)": the note's text with the count of its repeats.
QString countedNoticeText(const QString& text, int count);

} // namespace zerlok
