// A key-press handler on a control that has none of its own.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/ui/KeyPressHook.h"

TEST(KeyPressHook, SwallowsOrReplacesTypedCharacters)
{
    QLineEdit edit;
    QString seen;
    platform::SetOnKeyPress(&edit, [&](QObject* sender, QChar& key) {
        EXPECT_EQ(sender, &edit);
        seen += key;
        if (key == u'x')
            key = QChar();
        else if (key == u'a')
            key = u'A';
    });
    QTest::keyClicks(&edit, "abx");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "Ab");
    EXPECT_EQ(seen, QString("abx") + QChar(13));
    // Set again, the handler is replaced, not added; an empty one removes it.
    int calls = 0;
    platform::SetOnKeyPress(&edit, [&](QObject*, QChar&) { ++calls; });
    QTest::keyClick(&edit, Qt::Key_C);
    platform::SetOnKeyPress(&edit, {});
    QTest::keyClick(&edit, Qt::Key_X);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(edit.text(), "Abcx");
}
