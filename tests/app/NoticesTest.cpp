/*
 * Checks how MessageBoxes manages its notice windows: repeats of one kind share a window, clearing
 * a kind lets the next notice start afresh, and windows of different kinds keep apart. The tests
 * fetch a window by its kind with openNotice() and count the visible ones across the whole
 * application with openNoteWindows().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include "ui/UserMessages.h"

using namespace zerlok;

namespace {

int openNoteWindows()
{
    int count = 0;
    // The owner and hidden windows are top-level widgets too, so the cast picks out message boxes
    // and isVisible() those on screen.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) && window->isVisible())
            ++count;
    return count;
}

} // namespace

// One window per kind of problem, however often it happens: a flood of bad images must not open
// thousands of windows.
TEST(Notices, OneWindowPerKindCountsTheRepeatsAndClosesWhenItsCauseIsGone)
{
    QWidget owner;
    MessageBoxes boxes(&owner);
    for (int i = 0; i < 500; ++i)
        boxes.showNotice(Notice::UnreadableImage, QString("Imagem ilegível: %1 bytes").arg(i));
    boxes.showNotice(Notice::SaveFailed, "Não foi possível salvar a foto");
    EXPECT_EQ(openNoteWindows(), 2);
    ASSERT_NE(boxes.openNotice(Notice::UnreadableImage), nullptr);
    // The loop counts from 0, so the last text says 499 while the number of calls is 500.
    EXPECT_EQ(boxes.openNotice(Notice::UnreadableImage)->text(), "Imagem ilegível: 499 bytes (500 vezes)");
    EXPECT_EQ(boxes.openNotice(Notice::SaveFailed)->text(), "Não foi possível salvar a foto");

    boxes.clearNotice(Notice::UnreadableImage);
    // No event loop runs in the test, so objects waiting in deleteLater() go only when their
    // deferred deletes are sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.openNotice(Notice::UnreadableImage), nullptr);
    boxes.showNotice(Notice::UnreadableImage, "de novo"); // a new window, counting from one
    EXPECT_EQ(boxes.openNotice(Notice::UnreadableImage)->text(), "de novo");
    boxes.clearNotice(Notice::UnreadableImage);
    boxes.clearNotice(Notice::SaveFailed);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openNoteWindows(), 0);
}

// Two notes never open on top of each other.
TEST(Notices, NotesOpenApart)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    MessageBoxes boxes(&owner);
    boxes.showNotice(Notice::UnreadableImage, "Imagem ilegível");
    boxes.showNotice(Notice::SaveFailed, "Não foi possível salvar a foto");
    boxes.showNotice(Notice::CameraSilent, "A câmera não responde");
    // frameGeometry() takes in the title bar and borders, which geometry() would leave out.
    const QRect first = boxes.openNotice(Notice::UnreadableImage)->frameGeometry();
    const QRect second = boxes.openNotice(Notice::SaveFailed)->frameGeometry();
    const QRect third = boxes.openNotice(Notice::CameraSilent)->frameGeometry();
    EXPECT_FALSE(first.intersects(second));
    EXPECT_FALSE(first.intersects(third));
    EXPECT_FALSE(second.intersects(third));
    for (Notice kind : {Notice::UnreadableImage, Notice::SaveFailed, Notice::CameraSilent})
        boxes.clearNotice(kind);
}
