#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QVector>

class QRadioButton;
class QGridLayout;

namespace zerlok {

// A titled group of mutually exclusive choices with a selected index.
// - itemIndex() is -1 when nothing is selected.
// - setItemIndex() clamps: below -1 gives -1, past the last item gives the last item.
// - itemSelected() is emitted whenever an item becomes selected, by the user or by code, and never
//   when the selection is cleared or stays the same. setItemIndexSilently() changes the selection
//   without emitting, for values that come from the camera and must not be echoed back.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    // Replaces the items; the selected index is kept where it still fits, else clamped to the last.
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(items_.size()); }

    int columns() const { return columns_; }
    void setColumns(int columns);

    int itemIndex() const { return index_; }
    void setItemIndex(int index);
    void setItemIndexSilently(int index);
    void clearSelection() { setItemIndexSilently(-1); }

    QRadioButton* button(int index) const { return buttons_.value(index); }

signals:
    void itemSelected(int index);

private:
    int clamp(int index) const;
    void select(int index, bool notify);
    void rebuildButtons();
    void buttonToggled(int index, bool checked);

    QStringList items_;
    QVector<QRadioButton*> buttons_;
    QGridLayout* grid_ = nullptr;
    int columns_ = 1;
    int index_ = -1;
    bool updating_ = false;
};

} // namespace zerlok
