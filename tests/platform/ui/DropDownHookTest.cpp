// The drop-down event of a plain combo box runs before its list opens, by mouse or by keyboard.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "platform/ui/DropDownHook.h"

TEST(DropDownHook, RunsBeforeTheListOpens)
{
    QComboBox combo;
    combo.addItems({"bir", "iki"});
    combo.show();
    int calls = 0;
    bool openBefore = true;
    EXPECT_FALSE(platform::HasOnDropDown(&combo));
    platform::SetOnDropDown(&combo, [&](QObject* sender) {
        EXPECT_EQ(sender, &combo);
        openBefore = combo.view()->isVisible();
        ++calls;
    });
    EXPECT_TRUE(platform::HasOnDropDown(&combo));

    QTest::mouseClick(&combo, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(openBefore);
    EXPECT_TRUE(combo.view()->isVisible());
    combo.hidePopup();
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Space, Qt::NoModifier}}) {
        QTest::keyClick(&combo, key, modifiers);
        combo.hidePopup();
    }
    QTest::keyClick(&combo, Qt::Key_Down);  // only moves to the next item
    EXPECT_EQ(calls, 4);

    platform::SetOnDropDown(&combo, {});
    QTest::mouseClick(&combo, Qt::LeftButton);
    combo.hidePopup();
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(platform::HasOnDropDown(&combo));
}
