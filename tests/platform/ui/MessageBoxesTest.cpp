// The real message box: Turkish button texts, and the answer of the button a person presses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/ui/MessageBoxes.h"

namespace {

struct Pressed {
    QStringList buttons;  // texts of the box's buttons, in the order they were added
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
};

// Shows the real box and presses the button with the given text once it is up.
int ShowAndPress(unsigned flags, const QString& press, Pressed& seen,
                 const QString& text = QStringLiteral("Programı kapatmak istiyor musunuz?"))
{
    platform::ScopedInstall<platform::MessageBoxes> realBoxes(nullptr);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text() == press)
                target = button;
        }
        if (target)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            box->reject();
    });
    poll.start(10);
    return platform::ApplicationMessageBox(text, QStringLiteral("Soru"), flags);
}

}  // namespace

TEST(MessageBoxesReal, ButtonsAreTurkishAndAnswerAsPressed)
{
    struct Case {
        unsigned flags;
        QStringList buttons;
        QString press;
        int answer;
    };
    const Case cases[] = {
        {platform::MB_OK | platform::MB_ICONINFORMATION,
         {QStringLiteral("Tamam")},
         QStringLiteral("Tamam"),
         platform::IDOK},
        {platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
         {QStringLiteral("Tamam"), QStringLiteral("İptal")},
         QStringLiteral("İptal"),
         platform::IDCANCEL},
        {platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
         {QStringLiteral("Tamam"), QStringLiteral("İptal")},
         QStringLiteral("Tamam"),
         platform::IDOK},
        {platform::MB_YESNOCANCEL,
         {QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral("İptal")},
         QStringLiteral("Hayır"),
         platform::IDNO},
        {platform::MB_ABORTRETRYIGNORE,
         {QStringLiteral("Durdur"), QStringLiteral("Yeniden Dene"), QStringLiteral("Yoksay")},
         QStringLiteral("Yeniden Dene"),
         platform::IDRETRY},
    };
    for (const Case& c : cases) {
        Pressed seen;
        EXPECT_EQ(ShowAndPress(c.flags, c.press, seen), c.answer) << c.press.toStdString();
        EXPECT_EQ(seen.title, QStringLiteral("Soru"));
        EXPECT_EQ(seen.text, QStringLiteral("Programı kapatmak istiyor musunuz?"));
        QStringList buttons = seen.buttons, expected = c.buttons;
        buttons.sort();  // the style decides the order on screen
        expected.sort();
        EXPECT_EQ(buttons, expected) << c.press.toStdString();
    }
}

TEST(MessageBoxesReal, TextsThatLookLikeMarkupAreShownAsTheyAre)
{
    // A database message such as "Column unknown <I>" must not turn the rest of the text italic.
    const QString text = QStringLiteral("Alan bulunamadı: <I> &lt; 5");
    Pressed seen;
    EXPECT_EQ(ShowAndPress(platform::MB_OK, QStringLiteral("Tamam"), seen, text), platform::IDOK);
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.format, Qt::PlainText);
}
