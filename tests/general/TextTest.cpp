// The text members of the service component that do more than the text helpers: words for a
// balance, Turkish upper case, and the identity number check that tells the user.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "general/KvGenelU.h"
#include "tests/support/UiDoubles.h"

namespace {

class Text : public ::testing::Test {
protected:
    TKvGenelCmp cmp;
};

TEST_F(Text, BorcAlacakHesapla)
{
    EXPECT_EQ(cmp.BorcAlacakHesapla(10.004L, 10.001L, 2), QStringLiteral("Sıfır"));
    EXPECT_EQ(cmp.BorcAlacakHesapla(10.01L, 10, 2), QStringLiteral("Borç"));
    EXPECT_EQ(cmp.BorcAlacakHesapla(10, 10.01L, 2), QStringLiteral("Alacak"));
    EXPECT_EQ(cmp.BorcAlacakHesapla(10.01L, 10, 1, "B", "A", "0"), QStringLiteral("0"));
    EXPECT_EQ(cmp.BorcAlacakHesapla(11, 10, 0, "B", "A", "0"), QStringLiteral("B"));
    EXPECT_EQ(cmp.BorcAlacakHesapla(9, 10, 0, "B", "A", "0"), QStringLiteral("A"));
}

TEST_F(Text, KvUpperCaseFollowsTurkishRules)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"istanbul ılık", "İSTANBUL ILIK"}, {"çğöşü", "ÇĞÖŞÜ"}, {"İI", "İI"},
        {"straße", "STRAßE"},               {"", ""},          {"a1-b", "A1-B"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(cmp.KvUpperCase(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    // Letters beyond the basic plane (Deseret) and a lone surrogate, as EnDeCrypt can leave one.
    EXPECT_EQ(cmp.KvUpperCase(QString::fromUtf8("\U00010428x")), QString::fromUtf8("\U00010400X"));
    const QString lone = QString(QChar(0xD800)) + QLatin1Char('a');
    EXPECT_EQ(cmp.KvUpperCase(lone), QString(QChar(0xD800)) + QLatin1Char('A'));
}

TEST_F(Text, CheckTCNoBTellsAndFocuses)
{
    testsupport::RecordingMessageBoxes boxes;
    testsupport::ScopedMessageBoxes guard(&boxes);
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    window.show();
    other->setFocus();

    cmp.CheckTCNoB("10000000146", edit);
    cmp.CheckTCNoB("   ", edit);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(window.focusWidget(), other);

    cmp.CheckTCNoB("12345678901", edit);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Girilen TC No geçerli değildir.\n(Bu kontrol internet üzerinde yapılmamıştır.)"));
    EXPECT_EQ(window.focusWidget(), edit);

    cmp.CheckTCNoB("123", nullptr);
    EXPECT_EQ(boxes.shown.size(), 2);
}

}  // namespace
