// Control helpers: stored button colours.
#include <gtest/gtest.h>

#include "components/KvStorage.h"
#include "components/KvWinButton.h"
#include "general/KvGenelU.h"

TEST(Controls, AssignKvWinButtonAppliesStoredColours)
{
    TKvWinButton button;
    button.resize(80, 24);
    TKvValueStore store;
    store.WriteValue("BUTON_STARTCOLOR", 0x0000FF);  // red, as $BBGGRR
    store.WriteValue("BUTON_ENDCOLOR", "bozuk");
    TKvGenelCmp kv;
    kv.AssignKvWinButton(&button, nullptr);
    EXPECT_FALSE(button.StyleFlag());
    kv.AssignKvWinButton(&button, &store);
    EXPECT_TRUE(button.StyleFlag());
    EXPECT_EQ(button.StartColor(), QColor(255, 0, 0));
    EXPECT_EQ(button.EndColor(), QColor(0x77, 0xA0, 0xEC));
    EXPECT_EQ(button.OverColor, QColor(128, 0, 0));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    const QImage shot = button.grab().toImage();
    // The gradient runs from the start colour at the top to the end colour at the bottom.
    EXPECT_GT(shot.pixelColor(3, 1).red(), 230);
    EXPECT_LT(shot.pixelColor(3, 1).blue(), 40);
    EXPECT_GT(shot.pixelColor(3, shot.height() - 2).blue(), 200);
}
