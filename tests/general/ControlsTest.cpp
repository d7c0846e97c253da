// Control helpers: stored button colours.
#include <gtest/gtest.h>

#include "components/KvStorage.h"
#include "components/KvWinButton.h"
#include "general/ControlHelpers.h"
#include "general/KvGenelU.h"

TEST(Controls, AssignKvWinButtonAppliesStoredColours)
{
    TKvWinButton button;
    button.resize(80, 24);
    TKvValueStore store;
    // Stored colours are in $BBGGRR order, so 0x0000FF reads back below as pure red, QColor(255,
    // 0, 0).
    store.WriteValue("BUTON_STARTCOLOR", 0x0000FF);  // red, as $BBGGRR
    // This is not a colour at all, yet the end colour still comes out as 0x77A0EC, so a bad entry
    // leaves a usable colour instead of failing.
    store.WriteValue("BUTON_ENDCOLOR", "bozuk");
    TKvGenelCmp kv;
    // With no store to read from, the button's style flag stays off.
    kv.AssignKvWinButton(&button, nullptr);
    EXPECT_FALSE(button.StyleFlag());
    kv.AssignKvWinButton(&button, &store);
    EXPECT_TRUE(button.StyleFlag());
    EXPECT_EQ(button.StartColor(), QColor(255, 0, 0));
    EXPECT_EQ(button.EndColor(), QColor(0x77, 0xA0, 0xEC));
    // The hover colour is a darker shade of the start colour: red 255 gives 128.
    EXPECT_EQ(button.OverColor, QColor(128, 0, 0));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    const QImage shot = button.grab().toImage();
    // The gradient runs from the start colour at the top to the end colour at the bottom.
    EXPECT_GT(shot.pixelColor(3, 1).red(), 230);
    EXPECT_LT(shot.pixelColor(3, 1).blue(), 40);
    EXPECT_GT(shot.pixelColor(3, shot.height() - 2).blue(), 200);
}

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "components/KVFormHeader.h"
#include "components/K_PanelPopupFormU.h"
#include "platform/ui/TFrame.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TsBitBtn.h"

TEST(Controls, ParentLookupsStopAtTheWindow)
{
    TKvGenelCmp kv;
    QWidget window;
    auto* group = new QGroupBox(&window);
    auto* edit = new QLineEdit(group);
    EXPECT_EQ(kv.ComponentParentBulClass(edit, QGroupBox::staticMetaObject), group);
    // Matching goes by inheritance, so asking for QWidget also stops at the nearest parent that is
    // one, the group box.
    EXPECT_EQ(kv.ComponentParentBulClass(edit, QWidget::staticMetaObject), group);
    // The window itself is never returned: the group's only parent is the window, so this search
    // and the next both give nullptr.
    EXPECT_EQ(kv.ComponentParentBulClass(group, QGroupBox::staticMetaObject), nullptr);
    EXPECT_EQ(kv.ComponentParentBulClass(&window, QWidget::staticMetaObject), nullptr);
    // The second widget is looked for among the first one's parents; a child is never found among
    // its own parent's parents.
    EXPECT_TRUE(kv.ComponentParentBulComp(edit, &window));
    EXPECT_FALSE(kv.ComponentParentBulComp(group, edit));
}

TEST(Controls, FindComponentSearchesFramesButDoesNotMatchThem)
{
    TKvGenelCmp kv;
    QWidget window;
    auto* frame = new TFrame(&window);
    frame->setObjectName("FR_FilterSort1");
    auto* combo = new QComboBox(frame);
    combo->setObjectName("ComboSIRA1");
    auto* first = new QLineEdit(&window);
    first->setObjectName("Edit1");
    // Controls held by a frame are reached through the frame.
    EXPECT_EQ(kv.FindComponent(&window, "ComboSIRA1"), combo);
    // The frame itself is searched but never matched by its own name.
    EXPECT_EQ(kv.FindComponent(&window, "FR_FilterSort1"), nullptr);
    // Names compare case-sensitively, so "edit1" does not find Edit1.
    EXPECT_EQ(kv.FindComponent(&window, "edit1"), nullptr);
    EXPECT_EQ(kv.FindComponent(&window, "Edit1"), first);
    // Controls on panels are the window's too; what another window holds is its own.
    auto* panel = new QWidget(&window);
    auto* deep = new QLineEdit(panel);
    deep->setObjectName("Edit2");
    auto* dialog = new QDialog(&window);
    (new QLineEdit(dialog))->setObjectName("Edit3");
    EXPECT_EQ(kv.FindComponent(&window, "Edit2"), deep);
    // A dialog is a window of its own, so the controls it holds are not searched from this window.
    EXPECT_EQ(kv.FindComponent(&window, "Edit3"), nullptr);
    // OwnedComponents leaves out what a frame holds, while ComponentsWithFrames leaves out the
    // frame itself.
    EXPECT_EQ(kv::OwnedComponents(&window).indexOf(combo), -1);  // the frame's
    EXPECT_EQ(kv::ComponentsWithFrames(&window).indexOf(frame), -1);
}

TEST(Controls, PageControlAndComboHelpers)
{
    TKvGenelCmp kv;
    QTabWidget tabs;
    auto* page = new QWidget;
    tabs.addTab(new QWidget, "a");
    tabs.addTab(page, "b");
    // Every tab is hidden, including the one that is made current.
    kv.PageControlHideAllTabs(&tabs, page);
    EXPECT_FALSE(tabs.isTabVisible(0));
    EXPECT_FALSE(tabs.isTabVisible(1));
    EXPECT_EQ(tabs.currentWidget(), page);

    QComboBox enabled, disabled;
    disabled.setEnabled(false);
    // An empty list is accepted and changes nothing.
    kv.DBComboStyleAyarla({});
    // Enabled combos end up not editable, while disabled ones are made editable.
    kv.DBComboStyleAyarla({&enabled, &disabled});
    EXPECT_FALSE(enabled.isEditable());
    EXPECT_TRUE(disabled.isEditable());

    QWidget form;
    auto* combo = new QComboBox(&form);
    combo->addItems({"kısa", "çok daha uzun bir seçenek metni"});
    kv.ComboDropDown(combo);
    const int widest = kv.GetTextWidth(&form, "çok daha uzun bir seçenek metni");
    // The drop-down list is widened to its widest item's text width plus 25 pixels; a text
    // measured at 180 gives a minimum width of 205.
    EXPECT_EQ(combo->view()->minimumWidth(), widest + 25);
}

TEST(Controls, ControlGetTopStartAddsEveryVisibleTopAlignedControlOfTheOwner)
{
    TKvGenelCmp kv;
    QWidget window;
    window.resize(300, 300);
    // The title bar and a panel sit in the window's client area, not on the window itself.
    auto* client = new QWidget(&window);
    auto* header = new TKVFormHeader(client);
    header->resize(300, 51);
    auto* a = new TPanel(client);
    a->SetAlign(TPanel::TAlign::alTop);
    a->resize(300, 30);
    auto* b = new TPanel(&window);
    b->SetAlign(TPanel::TAlign::alTop);
    b->resize(300, 20);
    b->hide();
    auto* c = new TPanel(&window);
    c->resize(300, 40);
    // The header's 51 and the top-aligned panel's 30 count even though both sit in the client
    // child; hidden b and c, which is not top-aligned, add nothing, giving 81.
    EXPECT_EQ(kv.ControlGetTopStart(&window), 51 + 30);
    b->show();
    // Once b is shown, its 20 pixels are added too, giving 101.
    EXPECT_EQ(kv.ControlGetTopStart(&window), 51 + 30 + 20);
}

TEST(Controls, PanelFormGosterGivesTheControlBack)
{
    TKvGenelCmp kv;
    // With keepSize the panel comes back at 200 wide; without it, the panel keeps the 40 pixels
    // the dialog grew by, ending at 240.
    for (const bool keepSize : {true, false}) {
        QWidget owner;
        auto* panel = new QWidget(&owner);
        panel->resize(200, 100);
        QString title;
        // A zero-delay timer only runs once the modal dialog's own event loop is running, so the
        // lambda acts on the open dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The caption passed in shows as the title of the dialog's form header.
            title = dialog->findChild<TKVFormHeader*>()->Title();
            EXPECT_EQ(panel->window(), dialog);
            dialog->resize(dialog->width() + 40, dialog->height());
            dialog->reject();
        });
        // Rejecting the dialog gives 2.
        EXPECT_EQ(kv.PanelFormGoster(panel, "Sütunlar", keepSize), 2);
        EXPECT_EQ(title, "Sütunlar");
        // Afterwards the panel is back under its first parent and hidden again.
        EXPECT_EQ(panel->parentWidget(), &owner);
        EXPECT_TRUE(panel->isHidden());
        EXPECT_EQ(panel->width(), keepSize ? 200 : 240);
    }
}

// What a host compares PanelFormGoster's result with: the modal result of the way the person left
// the window (Esc and the close box cancel, 2; a button of the panel gives its own).
TEST(Controls, PanelFormGosterReturnsTheModalResult)
{
    TKvGenelCmp kv;
    struct Case {
        const char* way;
        std::function<void(QDialog*, TsBitBtn*)> leave;
        int result;
    };
    const Case cases[] = {
        {"Esc",
         [](QDialog* d, TsBitBtn*) {
             // Esc goes to the focused widget, or to the dialog when nothing has focus.
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
         },
         2},
        {"close box", [](QDialog* d, TsBitBtn*) { d->close(); }, 2},
        {"Tamam", [](QDialog*, TsBitBtn* ok) { QTest::mouseClick(ok, Qt::LeftButton); }, 1},
        {"Enter on Tamam",
         [](QDialog*, TsBitBtn* ok) {
             ok->setFocus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         1},
    };
    for (const Case& c : cases) {
        QWidget owner;
        auto* panel = new QWidget(&owner);
        auto* layout = new QVBoxLayout(panel);
        auto* edit = new QLineEdit;
        auto* ok = new TsBitBtn;
        ok->SetCaption(QStringLiteral("Tamam"));
        // This ModalResult is what PanelFormGoster returns when the button is clicked or Enter is
        // pressed on it.
        ok->ModalResult = 1;
        layout->addWidget(edit);
        layout->addWidget(ok);
        panel->resize(200, 100);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            // The dialog is made active and the edit is given focus, so each way out starts from a
            // control of the panel.
            QApplication::setActiveWindow(dialog);
            edit->setFocus();
            c.leave(dialog, ok);
        });
        // The case name is printed with any failure, so it is clear which way of leaving broke.
        EXPECT_EQ(kv.PanelFormGoster(panel, "Sütunlar", true), c.result) << c.way;
        EXPECT_EQ(panel->parentWidget(), &owner) << c.way;
    }
}

// The window the dialog opened over is freed while it shows: the control still goes back unharmed.
TEST(Controls, PanelFormGosterSurvivesTheWindowItOpenedOverBeingFreed)
{
    TKvGenelCmp kv;
    QWidget owner;
    auto* panel = new QWidget(&owner);
    panel->resize(200, 100);
    // QPointer turns null when the window is deleted, which is checked after the call.
    QPointer<QWidget> over = new QWidget;
    over->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(over));
    QApplication::setActiveWindow(over);
    QTimer::singleShot(0, [&] {
        // The dialog's parent is the window that was active when it opened.
        EXPECT_EQ(QApplication::activeModalWidget()->parentWidget(), over.data());
        // Deleting the dialog's parent while it runs modal still ends the call with 2, and the
        // panel goes back to its owner.
        delete over;
    });
    EXPECT_EQ(kv.PanelFormGoster(panel, "Sütunlar", true), 2);
    EXPECT_FALSE(over);
    EXPECT_EQ(panel->parentWidget(), &owner);
    EXPECT_TRUE(panel->isHidden());
    // The size is unchanged because keepSize is true.
    EXPECT_EQ(panel->size(), QSize(200, 100));
}

// After the dialog, the window the control went back to is drawn again, not the closing dialog.
TEST(Controls, PanelFormGosterRepaintsTheControlsOwner)
{
    TKvGenelCmp kv;
    QWidget owner;
    owner.resize(400, 300);
    auto* panel = new QWidget(&owner);
    panel->setGeometry(0, 0, 200, 100);
    auto* sibling = new QWidget(&owner);
    sibling->setGeometry(250, 200, 100, 50);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    // The dialog is closed as soon as it is running.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    kv.PanelFormGoster(panel, "Sütunlar", true);

    // Counts the paint events that reach the sibling without blocking them.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    // The filter goes in only after PanelFormGoster has returned, so only paints still queued at
    // that point are counted.
    sibling->installEventFilter(&counter);
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
}

TEST(Controls, PanelPopupGosterOpensAboveAnAnchorNearTheBottom)
{
    TKvGenelCmp kv;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    // The window sits 60 pixels above the bottom of the work area, too close to fit the 150-pixel
    // panel below the anchor.
    window.setGeometry(work.left(), work.bottom() - 60, 300, 50);
    auto* anchor = new QLineEdit(&window);
    anchor->setGeometry(10, 10, 100, 24);
    auto* panel = new QWidget(&window);
    panel->resize(200, 150);
    window.show();
    kv.PanelPopupGoster(panel, anchor, "Kriter", true, true);
    QPointer<TK_PanelPopupFormF> popup = K_PanelPopupFormF;
    ASSERT_FALSE(popup.isNull());
    const QPoint anchorTop = anchor->mapToGlobal(QPoint(0, 0));
    // The popup ends 1 pixel above the anchor's top edge.
    EXPECT_EQ(popup->y(), anchorTop.y() - popup->height() - 1);
    EXPECT_EQ(panel->parentWidget(), popup.data());
    // Closing the popup gives the panel back to the window and hides it.
    popup->close();
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_TRUE(panel->isHidden());
}
