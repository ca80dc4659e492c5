#include "ui/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace zerlok {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(3, 1, 1, 1);
    grid_->setHorizontalSpacing(2);
    grid_->setVerticalSpacing(0);
}

void RadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuildButtons();
}

void RadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    rebuildButtons();
}

int RadioGroup::clamp(int index) const
{
    if (index < -1)
        return -1;
    return std::min(index, count() - 1);
}

void RadioGroup::setItemIndex(int index)
{
    select(clamp(index), true);
}

void RadioGroup::setItemIndexSilently(int index)
{
    select(clamp(index), false);
}

void RadioGroup::select(int index, bool notify)
{
    if (index == index_)
        return;
    index_ = index;
    updating_ = true;
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setAutoExclusive(false); // lets the last checked button be unchecked
        buttons_[i]->setChecked(i == index);
        buttons_[i]->setAutoExclusive(true);
    }
    updating_ = false;
    if (notify && index >= 0)
        emit itemSelected(index);
}

// Items fill the columns top to bottom, then left to right.
void RadioGroup::rebuildButtons()
{
    qDeleteAll(buttons_);
    buttons_.clear();
    const int rows = (count() + columns_ - 1) / columns_;
    for (int i = 0; i < count(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        button->setFocusPolicy(Qt::StrongFocus); // a click takes the focus, so the arrow keys act here next
        grid_->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) { buttonToggled(i, checked); });
        buttons_.push_back(button);
    }
    const int kept = clamp(index_);
    index_ = -2; // forces select() to check the right button again
    select(kept, false);
}

void RadioGroup::buttonToggled(int index, bool checked)
{
    if (updating_ || !checked || index == index_)
        return;
    index_ = index;
    emit itemSelected(index);
}

} // namespace zerlok
