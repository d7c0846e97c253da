// The real input box: wide enough to show its whole title, and the text a person types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/ui/InputDialogs.h"

TEST(InputDialogsReal, TheBoxShowsItsWholeTitleAndGivesWhatIsTyped)
{
    // The title a program gives: its main window's caption.
    const QString caption = QStringLiteral("Korvanta Tabulix Periyodik Tablo 7.4.2 Deneme Sürümü");
    int width = 0, titleWidth = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        // A box just shown may not have the focus yet, as in a program that has shown no window before.
        if (!box || !box->isAncestorOf(QApplication::focusWidget()))
            return;
        poll.stop();
        width = box->width();
        titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(box->windowTitle());
        QTest::keyClicks(QApplication::focusWidget(), "Kriter 1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    poll.start(10);
    QString value;
    ASSERT_TRUE(platform::InputDialogs::Default().InputQuery(nullptr, caption, QStringLiteral("Kayıt Adı"), value));
    EXPECT_EQ(value, "Kriter 1");
    // Beside the title: the window icon and the title bar's buttons.
    EXPECT_GE(width, titleWidth + 120);
}
