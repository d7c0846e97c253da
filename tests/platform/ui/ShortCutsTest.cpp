// Shortcut texts in the Windows notation, both ways.
#include <gtest/gtest.h>

#include "platform/ui/ShortCuts.h"

using platform::ShortCutToText;
using platform::TextToShortCut;

// Each pair is checked both ways, so every text must read back as the exact key it was written
// from.
TEST(ShortCuts, EveryNamedKeyBothWays)
{
    struct Case {
        QKeyCombination key;
        const char* text;
    };
    const Case cases[] = {
        {Qt::Key_Backspace, "BkSp"},
        {Qt::Key_Tab, "Tab"},
        {Qt::Key_Escape, "Esc"},
        {Qt::Key_Return, "Enter"},
        {Qt::Key_Space, "Space"},
        {Qt::Key_PageUp, "PgUp"},
        {Qt::Key_PageDown, "PgDn"},
        {Qt::Key_End, "End"},
        {Qt::Key_Home, "Home"},
        {Qt::Key_Left, "Left"},
        {Qt::Key_Up, "Up"},
        {Qt::Key_Right, "Right"},
        {Qt::Key_Down, "Down"},
        {Qt::Key_Insert, "Ins"},
        {Qt::Key_Delete, "Del"},
        {Qt::Key_F1, "F1"},
        {Qt::Key_F12, "F12"},
        {Qt::Key_F24, "F24"},
        {Qt::Key_A, "A"},
        {Qt::Key_Z, "Z"},
        {Qt::Key_0, "0"},
        {Qt::Key_9, "9"},
        {Qt::Key_Comma, ","},
        {Qt::Key_Plus, "+"},
        {Qt::Key_Pause, "Pause"},
        {Qt::ControlModifier | Qt::Key_F2, "Ctrl+F2"},
        {Qt::AltModifier | Qt::Key_F2, "Alt+F2"},
        {Qt::ShiftModifier | Qt::Key_Delete, "Shift+Del"},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::Key_PageDown, "Shift+Ctrl+Alt+PgDn"},
        {Qt::ControlModifier | Qt::Key_Plus, "Ctrl++"},
        {Qt::ControlModifier | Qt::Key(u'Ş'), "Ctrl+Ş"},
    };
    // The texts are UTF-8 literals, and "Ctrl+Ş" needs fromUtf8 to keep its letter.
    for (const Case& c : cases) {
        EXPECT_EQ(ShortCutToText(QKeySequence(c.key)), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(TextToShortCut(QString::fromUtf8(c.text)), QKeySequence(c.key)) << c.text;
    }
}

TEST(ShortCuts, ReadingIgnoresCaseAndModifierOrder)
{
    // Modifier flags form a set, so their order here does not count; the texts differ only in
    // case, order and the spaces around them.
    const QKeySequence ctrlShiftPgDn(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_PageDown);
    for (const char* text : {"ctrl+shift+pgdn", "Shift+Ctrl+PgDn", "SHIFT+CTRL+PGDN", " Ctrl+Shift+PgDn "})
        EXPECT_EQ(TextToShortCut(text), ctrlShiftPgDn) << text;
    EXPECT_EQ(TextToShortCut("ctrl+a"), QKeySequence(Qt::ControlModifier | Qt::Key_A));
    // "Enter" reads back as the main Return key, so a keypad Enter written as text comes back as
    // Return.
    EXPECT_EQ(TextToShortCut("Enter"), QKeySequence(Qt::Key_Return));
    // The keypad's Enter is written as Enter too.
    EXPECT_EQ(ShortCutToText(QKeySequence(Qt::Key_Enter)), "Enter");
}

TEST(ShortCuts, TextsThatNameNoKeyGiveNoShortcut)
{
    // Each text is refused as a whole: a modifier with no key, an unknown name, an F number of
    // zero or with a leading zero, two keys, two letters, or a space in place of the plus.
    for (const char* text :
         {"", "   ", "Ctrl+", "Ctrl", "Shift+", "Ctrl+Foo", "F0", "F01", "Ctrl+F2+X", "AB", "Ctrl F2"})
        EXPECT_TRUE(TextToShortCut(text).isEmpty()) << text;
    // An empty sequence is written as an empty text.
    EXPECT_EQ(ShortCutToText(QKeySequence()), "");
}
