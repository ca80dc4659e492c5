/*
 * Shows the program's texts in message boxes over one owner window. Messages, errors and questions
 * block their caller until closed, while notices are shown without waiting and held in notes_, one
 * per kind. A closed notice deletes itself, which empties its QPointer, so the next one of that
 * kind opens a new box and counts from 1 again.
 */
#include "ui/UserMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace zerlok {
namespace {

// The designed caption of the main window.
QString title()
{
    return QStringLiteral("DORVALENKA ZERLOK");
}

} // namespace

void MessageBoxes::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, owner_);
    box.exec();
}

void MessageBoxes::showError(const QString& text)
{
    QMessageBox::critical(owner_, title(), text);
}

bool MessageBoxes::confirm(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner_);
    box.button(QMessageBox::Yes)->setText("Sim");
    box.button(QMessageBox::No)->setText("Não");
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxes::showNotice(Notice kind, const QString& text)
{
    Note& note = notes_[static_cast<std::size_t>(kind)];
    if (note.box) {
        // The first repeat raises the count from 1 to 2, so the text then ends in "(2 vezes)".
        note.box->setText(countedNoticeText(text, ++note.count));
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, title(), text, QMessageBox::Ok, owner_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // Shown before it is placed, because the frame's size is not known until the window is up.
    box->show();
    placeApart(*box);
    note = {box, 1};
}

// A new note goes below the notes already open (beside them when the screen has no room below),
// so that none hides another.
void MessageBoxes::placeApart(QMessageBox& box) const
{
    QRect place = box.frameGeometry();
    const QRect screen = box.screen() ? box.screen()->availableGeometry() : QRect();
    // Moving clear of one note can land the box on another, so the notes are gone through again
    // until a pass moves nothing. The cap on passes ends the search in any case.
    for (std::size_t pass = 0; pass < kNoticeKinds; ++pass) {
        bool moved = false;
        for (const Note& other : notes_) {
            if (!other.box || other.box == &box || !other.box->isVisible() || !place.intersects(other.box->frameGeometry()))
                continue;
            const QRect taken = other.box->frameGeometry();
            // A note whose bottom edge is at 299 puts the new one's top at 307.
            place.moveTop(taken.bottom() + kNoteGap);
            if (!screen.isEmpty() && place.bottom() > screen.bottom())
                place.moveTopLeft(QPoint(taken.right() + kNoteGap, screen.top()));
            moved = true;
        }
        if (!moved)
            break;
    }
    box.move(place.topLeft());
}

void MessageBoxes::clearNotice(Notice kind)
{
    if (QMessageBox* box = notes_[static_cast<std::size_t>(kind)].box)
        box->close();
}

QString countedNoticeText(const QString& text, int count)
{
    return count > 1 ? QStringLiteral("%1 (%2 vezes)").arg(text).arg(count) : text;
}

} // namespace zerlok
