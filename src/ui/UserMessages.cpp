#include "ui/UserMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
        note.box->setText(countedNoticeText(text, ++note.count));
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, title(), text, QMessageBox::Ok, owner_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    note = {box, 1};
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
