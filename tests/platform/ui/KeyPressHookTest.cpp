// A key-press handler on a control that has none of its own.
#include <gtest/gtest.h>

#include <QCheckBox>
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

// The form's preview sees the keys of every control on it once, before the control's own handler,
// and only while the form holds the focus.
TEST(KeyPressHook, KeyPreviewSeesEveryControlOfTheFormOnce)
{
    QWidget form;
    auto* first = new QLineEdit(&form);
    auto* box = new QCheckBox(&form);  // ignores letters: they travel on to the form
    QWidget other;
    auto* outside = new QLineEdit(&other);
    QString seen, ownSeen;
    platform::SetKeyPreview(&form, [&](QObject* sender, QChar& key) {
        EXPECT_EQ(sender, &form);
        seen += key;
        if (key == u'\'')
            key = u'"';
        if (key == u'q')
            key = QChar();
    });
    platform::SetOnKeyPress(first, [&](QObject*, QChar& key) { ownSeen += key; });
    form.show();
    other.show();

    first->setFocus();
    QTest::keyClicks(first, "a'q");
    EXPECT_EQ(first->text(), "a\"");
    EXPECT_EQ(ownSeen, "a\"");  // the control's own handler sees what the preview left
    box->setFocus();
    QTest::keyClick(box, Qt::Key_B);
    outside->setFocus();
    QTest::keyClick(outside, Qt::Key_C);
    EXPECT_EQ(seen, "a'qb");

    platform::SetKeyPreview(&form, {});
    first->setFocus();
    QTest::keyClick(first, Qt::Key_D);
    EXPECT_EQ(seen, "a'qb");
    EXPECT_EQ(first->text(), "a\"d");
}
