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
         {QStringLiteral("&Evet"), QStringLiteral("&Hayır"), QStringLiteral("İptal")},
         QStringLiteral("&Hayır"),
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

// The underlined letter of a button answers the box: the letter alone, as in any message box, or with Alt.
TEST(MessageBoxesReal, UnderlinedLettersAnswerTheBox)
{
    platform::ScopedInstall<platform::MessageBoxes> realBoxes(nullptr);
    struct Case {
        unsigned flags;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    };
    const Case cases[] = {
        {platform::MB_YESNO, Qt::Key_E, Qt::NoModifier, platform::IDYES},
        {platform::MB_YESNO, Qt::Key_E, Qt::AltModifier, platform::IDYES},
        {platform::MB_YESNO, Qt::Key_H, Qt::NoModifier, platform::IDNO},
        {platform::MB_YESNO | platform::MB_DEFBUTTON2, Qt::Key_H, Qt::AltModifier, platform::IDNO},
        {platform::MB_YESNOCANCEL | platform::MB_DEFBUTTON2, Qt::Key_E, Qt::NoModifier, platform::IDYES},
        {platform::MB_YESNOCANCEL, Qt::Key_H, Qt::AltModifier, platform::IDNO},
    };
    for (const Case& c : cases) {
        bool pressed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !QTest::qWaitForWindowExposed(box))
                return;
            poll.stop();
            if (pressed)
                return;
            pressed = true;
            QApplication::setActiveWindow(box);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, c.key, c.modifiers);
            // Should the box not take the key, close it anyway so that the case fails and the test ends.
            QTimer::singleShot(1500, box, [box] { box->done(QMessageBox::NoButton); });
        });
        poll.start(10);
        const int answer =
            platform::ApplicationMessageBox(QStringLiteral("Kaydedilsin mi?"), QStringLiteral("Soru"), c.flags);
        EXPECT_EQ(answer, c.answer) << int(c.key) << " " << int(c.modifiers);
    }
}
