// The identity number check without a service component: the caller's message seam and language.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "general/Messages.h"

TEST(IdentityNumber, WrongNumberFocusesTheControlBeforeTellingTheCaller)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus starts on the other edit, so a later move to the checked edit can only come from the
    // check.
    other->setFocus();
    QStringList told;
    QWidget* focusWhenTold = nullptr;
    // Records which widget had focus at the moment the caller was told, which shows the order of
    // focusing and telling.
    const auto bildir = [&](const QString& text) {
        told << text;
        focusWhenTold = window.focusWidget();
    };
    // Brackets mark text that went through the translation.
    const kv::Ceviri ceviri = [](const QString& text) { return "[" + text + "]"; };

    // A number that passes, an empty text and whitespace alone are all accepted without a message
    // or a focus change.
    for (const char* fine : {"10000000146", "", " \t "})
        kv::CheckTCNoB(fine, edit, bildir, ceviri);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(window.focusWidget(), other);

    kv::CheckTCNoB("12345678901", edit, bildir, ceviri);
    ASSERT_EQ(told.size(), 1);
    // The message starts with the bracketed Turkish text, so it was translated before being told.
    EXPECT_TRUE(told[0].startsWith("[Girilen TC No geçerli değildir."));
    // Focus is already on the checked edit when the message arrives.
    EXPECT_EQ(focusWhenTold, edit);
}
