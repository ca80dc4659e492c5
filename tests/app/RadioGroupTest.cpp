/*
 * Checks RadioGroup's selection rules: which index results from a request, and when itemSelected
 * is emitted. A signal spy counts the emissions, so changes meant to be silent show up as an
 * unchanged count.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSignalSpy>

#include "ui/RadioGroup.h"

using zerlok::RadioGroup;

TEST(RadioGroup, ItemIndexClampsAndRunsTheHandlerOnlyWhenAnItemBecomesSelected)
{
    RadioGroup group;
    group.setItems({"Fixo", "Auto", "FD/AN"});
    QSignalSpy selected(&group, &RadioGroup::itemSelected);
    EXPECT_EQ(group.itemIndex(), -1);

    // Each step starts from the selection the one before left, so the second 1 is a repeat only
    // because of the first. With three items, 7 ends at index 2 and -5 at -1.
    const struct {
        int set;
        int index;
        bool handlerRuns;
    } steps[] = {
        {1, 1, true},   {1, 1, false},  // the same item again: no change, no handler
        {7, 2, true},                   // past the last item: the last one
        {-5, -1, false},                // below -1: nothing selected, and clearing runs nothing
        {0, 0, true},
    };
    for (const auto& step : steps) {
        selected.clear();
        group.setItemIndex(step.set);
        EXPECT_EQ(group.itemIndex(), step.index) << step.set;
        EXPECT_EQ(selected.count(), step.handlerRuns ? 1 : 0) << step.set;
        // The buttons must agree with the index: one checked, or none at -1.
        for (int i = 0; i < group.count(); ++i)
            EXPECT_EQ(group.button(i)->isChecked(), i == step.index);
    }
}

TEST(RadioGroup, UserClickRunsTheHandlerAndSilentChangesDoNot)
{
    RadioGroup group;
    group.setItems({"BMP", "JPG", "BYR", "BWB"});
    QSignalSpy selected(&group, &RadioGroup::itemSelected);
    group.button(2)->click();
    EXPECT_EQ(group.itemIndex(), 2);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toInt(), 2);

    group.setItemIndexSilently(3);
    EXPECT_EQ(group.itemIndex(), 3);
    EXPECT_EQ(selected.count(), 1);

    // Item 3 was selected and three items remain, so the index drops to 2, the new last one,
    // without a signal.
    group.setItems({"BMP", "JPG", "BMP24"}); // fewer items: the selection is kept within them
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_TRUE(group.button(2)->isChecked());
    EXPECT_EQ(selected.count(), 1);
}
