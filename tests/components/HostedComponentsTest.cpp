// The library's smaller components as a host program places them: in Qt layouts without sizes of
// their own, their captions' accelerators, and Enter on a focused button, by real events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "components/KVFormHeader.h"
#include "components/KVProgress.h"
#include "components/KvJvTabMenu.h"
#include "components/KvWinButton.h"
#include "components/sBitBtnKV.h"
#include "platform/ui/TsBitBtn.h"
#include "platform/ui/TsDBNavigator.h"
#include "tests/support/FixedClock.h"

namespace {

// A host window: a row holding the component and a stretch, over a stretch.
struct RowHost {
    QWidget window;
    QHBoxLayout* row = new QHBoxLayout;
    RowHost()
    {
        auto* column = new QVBoxLayout(&window);
        column->addLayout(row);
        column->addStretch(1);
    }
    void Show(QSize size = QSize(700, 300))
    {
        row->addStretch(1);
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }
};

const QColor kGlyphColour(Qt::darkGreen);

// Whether two grabs differ at a point by what the caption draws (a glyph, which moves with the
// caption's width, is not the caption).
bool CaptionDiffers(const QImage& a, const QImage& b, int x, int y)
{
    const QRgb glyph = kGlyphColour.rgb();
    return a.pixel(x, y) != b.pixel(x, y) && a.pixel(x, y) != glyph && b.pixel(x, y) != glyph;
}

// The rectangle of the caption's pixels that differ between two grabs of the same size.
QRect Difference(const QImage& a, const QImage& b)
{
    QRect r;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            if (CaptionDiffers(a, b, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

struct ButtonKind {
    const char* name;
    std::function<QAbstractButton*()> make;
    std::function<void(QAbstractButton*, const QString&)> caption;
};

QIcon Glyph()
{
    QPixmap p(16, 16);
    p.fill(kGlyphColour);
    return QIcon(p);
}

void SetTsCaption(QAbstractButton* b, const QString& c) { static_cast<TsBitBtn*>(b)->SetCaption(c); }

// Every button class of the library that paints its own caption.
std::vector<ButtonKind> ButtonKinds()
{
    return {
        {"TsBitBtn", [] { return new TsBitBtn; }, SetTsCaption},
        {"TsBitBtn with glyph",
         [] {
             auto* b = new TsBitBtn;
             b->setIcon(Glyph());
             return b;
         },
         SetTsCaption},
        {"TsBitBtnKV", [] { return new TsBitBtnKV; }, SetTsCaption},
        {"TKvWinButton gradient",
         [] {
             auto* b = new TKvWinButton;
             b->SetStyleFlag(true);
             return b;
         },
         [](QAbstractButton* b, const QString& c) { b->setText(c); }},
        {"TKvWinButton plain", [] { return new TKvWinButton; },
         [](QAbstractButton* b, const QString& c) { b->setText(c); }},
        {"TsSpeedButton", [] { return new TsSpeedButton; },
         [](QAbstractButton* b, const QString& c) { static_cast<TsSpeedButton*>(b)->SetCaption(c); }},
    };
}

}  // namespace

// Each component placed in a row of a host layout, with no size set by the host, gets a size of its
// own: never squeezed to nothing, never below its minimum.
TEST(HostedComponents, EachTakesItsOwnSizeInAHostLayout)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
    };
    const Case cases[] = {
        {"TKVFormHeader",
         [] {
             auto* bar = new TKVFormHeader;
             bar->SetTitle(QStringLiteral("Başlık"));
             return bar;
         }},
        {"TsBitBtnKV", [] { return new TsBitBtnKV(QStringLiteral("&Kaydet")); }},
        {"TsBitBtn",
         [] {
             auto* b = new TsBitBtn;
             b->SetCaption(QStringLiteral("Kapat"));
             return b;
         }},
        {"TKvWinButton",
         [] {
             auto* b = new TKvWinButton;
             b->setText(QStringLiteral("&Tamam"));
             b->SetStyleFlag(true);
             return b;
         }},
        {"TsDBNavigator", [] { return new TsDBNavigator; }},
        {"TKVProgress",
         [] {
             auto* bar = new TKVProgress;
             bar->SetMax(10);
             bar->SetPosition(4);
             return bar;
         }},
        {"TKvTabMenu",
         [] {
             auto* m = new TKvTabMenu;
             m->Active = true;
             m->AddTab(QStringLiteral("Stok"));
             m->AddTab(QStringLiteral("Cari"));
             m->UpdateVisibility();
             return m;
         }},
    };
    for (const Case& c : cases) {
        RowHost host;
        QWidget* w = c.make();
        host.row->addWidget(w);
        host.Show();
        EXPECT_TRUE(w->sizeHint().isValid()) << c.name;
        EXPECT_TRUE(w->isVisible()) << c.name;
        EXPECT_GT(w->width(), 0) << c.name;
        EXPECT_GT(w->height(), 0) << c.name;
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << c.name;
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << c.name;
        EXPECT_GE(w->width(), w->sizeHint().width()) << c.name;
    }
    // The navigator's ten buttons each have room for a 16-pixel picture.
    RowHost host;
    auto* nav = new TsDBNavigator;
    host.row->addWidget(nav);
    host.Show();
    for (int i = 0; i < TsDBNavigator::ButtonCount; ++i)
        EXPECT_GE(nav->Button(i)->width(), 16) << i;
}

// "&Kaydet" shows as Kaydet with the K underlined, on every button class, and Alt+K clicks it.
TEST(HostedComponents, AcceleratorIsUnderlinedNotDrawn)
{
    for (const ButtonKind& kind : ButtonKinds()) {
        RowHost host;
        QAbstractButton* blank = kind.make();
        QAbstractButton* plain = kind.make();
        QAbstractButton* marked = kind.make();
        kind.caption(plain, QStringLiteral("Kaydet"));
        kind.caption(marked, QStringLiteral("&Kaydet"));
        for (QAbstractButton* b : {blank, plain, marked}) {
            b->setFixedSize(120, 34);
            b->setFocusPolicy(Qt::NoFocus);
            host.row->addWidget(b);
        }
        host.Show();
        const QImage blankSeen = Grab(blank), plainSeen = Grab(plain), markedSeen = Grab(marked);
        const QRect ink = Difference(blankSeen, plainSeen);
        ASSERT_FALSE(ink.isEmpty()) << kind.name;
        // No "&" is drawn: the marked caption covers the plain one's width (give or take the kerning
        // after an underlined letter).
        const QRect markedInk = Difference(blankSeen, markedSeen);
        EXPECT_NEAR(markedInk.left(), ink.left(), 2) << kind.name;
        EXPECT_NEAR(markedInk.width(), ink.width(), 2) << kind.name;
        // The K is underlined: below the K's foot, in its columns, the marked caption has ink.
        const int kLeft = ink.left(), kRight = ink.left() + ink.width() / 6;
        int kBottom = -1;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = kLeft; x <= kRight; ++x)
                if (CaptionDiffers(plainSeen, blankSeen, x, y))
                    kBottom = y;
        int underlined = 0;
        for (int y = kBottom + 1; y < markedSeen.height() - 3; ++y)
            for (int x = kLeft; x <= kRight; ++x)
                underlined += CaptionDiffers(markedSeen, plainSeen, x, y);
        EXPECT_GE(underlined, kRight - kLeft) << kind.name;

        QSignalSpy clicks(marked, &QAbstractButton::clicked);
        QTest::keyClick(&host.window, Qt::Key_K, Qt::AltModifier);
        QTest::qWait(300);  // an accelerator clicks after a short press animation
        EXPECT_EQ(clicks.count(), 1) << kind.name;
    }
}

// Return and keypad Enter click the focused button, once; the guarded button still drops a second
// press within 500 ms. In a dialog the focused button takes Enter, not the default one.
TEST(HostedComponents, EnterClicksTheFocusedButton)
{
    struct Kind {
        const char* name;
        std::function<TsBitBtn*()> make;
        bool guarded;
    };
    const Kind kinds[] = {
        {"TsBitBtn", [] { return new TsBitBtn; }, false},
        {"TsBitBtnKV", [] { return new TsBitBtnKV; }, true},
    };
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Kind& kind : kinds)
        for (const bool inDialog : {false, true})
            for (const Key key : {Key{Qt::Key_Return, Qt::NoModifier}, Key{Qt::Key_Enter, Qt::KeypadModifier}}) {
                const std::string label =
                    std::string(kind.name) + (inDialog ? " dialog " : " window ") + std::to_string(int(key.key));
                testsupport::FixedClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0))};
                std::unique_ptr<QWidget> window(inDialog ? new QDialog : new QWidget);
                auto* row = new QHBoxLayout(window.get());
                TsBitBtn* save = kind.make();
                TsBitBtn* cancel = kind.make();
                save->SetCaption(QStringLiteral("&Kaydet"));
                cancel->SetCaption(QStringLiteral("&Vazgeç"));
                row->addWidget(save);
                row->addWidget(cancel);
                if (inDialog)
                    save->SetDefault(true);
                window->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
                QApplication::setActiveWindow(window.get());
                cancel->setFocus();
                QSignalSpy saved(save, &QAbstractButton::clicked), cancelled(cancel, &QAbstractButton::clicked);

                clock.tick = 2000;
                QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
                EXPECT_EQ(cancelled.count(), 1) << label;
                clock.tick = 2100;
                QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
                EXPECT_EQ(cancelled.count(), kind.guarded ? 1 : 2) << label;
                clock.tick = 2700;
                QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
                EXPECT_EQ(cancelled.count(), kind.guarded ? 2 : 3) << label;
                EXPECT_EQ(saved.count(), 0) << label;
                EXPECT_FALSE(cancel->isDown()) << label;
            }
}
