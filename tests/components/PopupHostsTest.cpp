// Popup hosts and the tab bar that follows windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "components/KVFormHeader.h"
#include "components/K_PanelPopupFormU.h"
#include "components/KvJvTabMenu.h"
#include "components/KvPopupFormU.h"

namespace {

// Sends the deactivation event directly, so the widget reacts as if focus had left it, without
// depending on the window manager.
void Deactivate(QWidget* w)
{
    QEvent e(QEvent::WindowDeactivate);
    QApplication::sendEvent(w, &e);
}

// A panel owned by owner is moved into a popup that hosts it. HostedParent records where the panel
// must go back, and the QPointer shows when the popup has been freed.
struct HostedPanel {
    QWidget owner;
    QWidget* panel = new QWidget(&owner);
    QPointer<TK_PanelPopupFormF> popup = new TK_PanelPopupFormF;

    HostedPanel()
    {
        popup->HostedControl = panel;
        popup->HostedParent = &owner;
        panel->setParent(popup);
        panel->show();
        popup->show();
    }
};

}  // namespace

TEST(PanelPopupForm, DeactivationOrEscGivesThePanelBackAndFreesThePopup)
{
    for (const bool byEsc : {false, true}) {
        HostedPanel h;
        if (byEsc)
            h.popup->Kapat->trigger();
        else
            Deactivate(h.popup);
        // The popup may still exist, waiting to be deleted; if so, it must already have returned
        // the control.
        EXPECT_TRUE(h.popup.isNull() || h.popup->ControlReturned);
        // Whichever way the popup closed, the panel is back under its owner and hidden.
        EXPECT_EQ(h.panel->parentWidget(), &h.owner);
        EXPECT_FALSE(h.panel->isVisible());
        // The popup is only freed once deferred deletions are run, so the next check flushes them
        // first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(h.popup.isNull());
    }
}

TEST(PanelPopupForm, ClosingTwiceChangesNothing)
{
    HostedPanel h;
    h.popup->ReturnControl();
    // Because control was already returned, closing must not take the panel back from its new
    // place.
    h.panel->setParent(nullptr);  // the owner took it elsewhere meanwhile
    h.popup->close();
    EXPECT_EQ(h.panel->parentWidget(), nullptr);
    // The panel no longer has a parent, so the test must free it.
    delete h.panel;
}

TEST(KvPopupForm, EscFocusesTheOwnerEditAndCloses)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    other->setFocus();
    QPointer<TKvPopupForm> popup = new TKvPopupForm;
    popup->OwnerEdit = edit;
    popup->show();
    // Esc moves focus to OwnerEdit, not to other, which held it before, and closes the popup.
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
    EXPECT_EQ(window.focusWidget(), edit);

    // A popup without an OwnerEdit still closes on Esc, and any popup closes when deactivated.
    QPointer<TKvPopupForm> lonely = new TKvPopupForm;
    lonely->show();
    QTest::keyClick(lonely, Qt::Key_Escape);
    EXPECT_TRUE(lonely.isNull() || !lonely->isVisible());
    QPointer<TKvPopupForm> deactivated = new TKvPopupForm;
    deactivated->show();
    Deactivate(deactivated);
    EXPECT_TRUE(deactivated.isNull() || !deactivated->isVisible());
}

namespace {

// Builds a parentless form named name. Unless withHeader is false, it carries a KVFormHeader1
// header holding title, the header the tab bar takes its caption from.
QWidget* NewForm(const QString& name, const QString& title, bool withHeader = true)
{
    auto* form = new QWidget;
    form->setObjectName(name);
    if (withHeader) {
        auto* header = new TKVFormHeader(form);
        header->setObjectName("KVFormHeader1");
        header->SetTitle(title);
    }
    return form;
}

}  // namespace

TEST(KvTabMenu, TabsFollowWindowsAndTheirTitles)
{
    TKvTabMenu menu;
    // An inactive bar ignores the form entirely.
    menu.AddForm(NewForm("Kapali", "x"));  // inactive bar: nothing
    EXPECT_EQ(menu.count(), 0);

    menu.Active = true;
    // With two as the minimum, the bar stays hidden while it has one tab. Titles of 30 and 18
    // characters both come out as 17 characters plus "...".
    menu.MinTabCount = 2;
    menu.MaxCaptionLength = 20;
    QWidget* a = NewForm("StokF", QString(30, 'a'));
    QWidget* b = NewForm("CariF", QString(18, 'b'));
    menu.AddForm(a);
    EXPECT_EQ(menu.count(), 1);
    EXPECT_FALSE(menu.isVisibleTo(nullptr) && menu.isVisible());
    EXPECT_TRUE(menu.isHidden());
    menu.AddForm(b);
    // Forms are told apart by object name, so adding b again adds no tab.
    menu.AddForm(b);  // the same name twice: one tab
    EXPECT_EQ(menu.count(), 2);
    EXPECT_FALSE(menu.isHidden());
    EXPECT_EQ(menu.FormList, QStringList({"StokF", "CariF"}));
    EXPECT_EQ(menu.tabText(0), QString(17, 'a') + "...");
    EXPECT_EQ(menu.tabText(1), QString(17, 'b') + "...");

    // Changing the header's title changes the tab text at once.
    b->findChild<TKVFormHeader*>()->SetTitle("Cari Kartlar");
    EXPECT_EQ(menu.tabText(1), "Cari Kartlar");

    menu.setCurrentIndex(1);
    // Activating a window selects its tab.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(a, &activate);
    EXPECT_EQ(menu.currentIndex(), 0);

    // Hidden windows keep their tab; freed ones lose it.
    a->hide();
    EXPECT_EQ(menu.count(), 2);
    // Deleting a removes its tab, and with one tab left the bar hides again.
    delete a;
    EXPECT_EQ(menu.FormList, QStringList({"CariF"}));
    EXPECT_TRUE(menu.isHidden());
    delete b;
    EXPECT_EQ(menu.count(), 0);
}

TEST(KvTabMenu, WindowsWithoutTitleBarGetNoTab)
{
    TKvTabMenu menu;
    menu.Active = true;
    // A form without a header gets no tab even on an active bar.
    QWidget* plain = NewForm("Duz", "", false);
    menu.AddForm(plain);
    EXPECT_EQ(menu.count(), 0);
    delete plain;
}

TEST(KvTabMenu, AWindowWithoutATabTakesNoOtherWindowsTabWhenFreed)
{
    // Two windows of one class share its name: the first has the tab.
    TKvTabMenu menu;
    menu.Active = true;
    QWidget* first = NewForm("KartF", "Cari Kart (1)");
    QWidget* second = NewForm("KartF", "Cari Kart (2)");
    menu.AddForm(first);
    menu.AddForm(second);
    ASSERT_EQ(menu.count(), 1);
    // The second KartF has no tab of its own. Freeing it must not remove the tab that belongs to
    // first.
    delete second;
    EXPECT_EQ(menu.FormList, QStringList{"KartF"});
    EXPECT_EQ(menu.tabText(0), "Cari Kart (1)");
    EXPECT_EQ(menu.FormOfTab(0), first);
    delete first;
    EXPECT_EQ(menu.count(), 0);
}

// A host with a tab bar over an MDI area: clicking into a child selects its tab, whether the host
// attached the window before or after putting it into the area.
TEST(KvTabMenu, TabFollowsTheActiveMdiChildWhicheverWayItWasAttached)
{
    for (const bool attachFirst : {true, false}) {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* menu = new TKvTabMenu;
        menu->Active = true;
        auto* area = new QMdiArea;
        layout->addWidget(menu);
        layout->addWidget(area, 1);
        host.resize(700, 500);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The host is made the active window, so clicks into the children give them focus.
        QApplication::setActiveWindow(&host);

        QList<QLineEdit*> edits;
        for (const char* name : {"Form1", "Form2", "Form3"}) {
            QWidget* form = NewForm(name, name);
            // The layout places the header and the edit inside the form.
            new QVBoxLayout(form);
            form->layout()->addWidget(form->findChild<TKVFormHeader*>());
            auto* edit = new QLineEdit(form);
            form->layout()->addWidget(edit);
            edits << edit;
            if (attachFirst)
                menu->AddForm(form);
            area->addSubWindow(form)->show();
            if (!attachFirst)
                menu->AddForm(form);
        }
        // Lets the MDI area finish activating the new subwindows before the checks run.
        QTest::qWait(50);
        ASSERT_EQ(menu->FormList, QStringList({"Form1", "Form2", "Form3"})) << attachFirst;
        // Clicks in the order 1, 0, 2, so every click switches to a different child than the one
        // active before.
        for (int i : {1, 0, 2}) {
            QTest::mouseClick(edits[i], Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_TRUE(edits[i]->hasFocus()) << attachFirst << i;
            EXPECT_EQ(menu->currentIndex(), i) << attachFirst << i;
        }
    }
}
