// Shortcut files applied to the main menu, to a form's actions and to the navigation actions; the
// switch between the classic and the desktop menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "components/KvStorage.h"
#include "general/KvGenelU.h"
#include "general/Shortcuts.h"
#include "platform/core/Tag.h"
#include "platform/ui/ShortCuts.h"
#include "platform/ui/TsDBNavigator.h"
#include "tests/support/ProgramFolder.h"

namespace {

// ASSERT_TRUE inside this void helper returns only from the helper when the open fails.
void WriteFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// An action without a shortcut gives an empty string, which the checks below use to mean "no key".
QString Keys(const QAction* a) { return platform::ShortCutToText(a->shortcut()); }

// The object name is set to the item's name because the shortcut files look items up by object
// name.
QAction* Item(QWidget* menu, const QString& name, const QString& shortCut)
{
    auto* a = new QAction(name, menu);
    a->setObjectName(name);
    a->setShortcut(platform::TextToShortCut(shortCut));
    menu->addAction(a);
    return a;
}

// Dosya1 (a submenu with Ac1, Kaydet1, Eksik1, and the hidden submenu Gizli1 holding Icerde1), and
// the top-level item Yardim1.
struct MainMenu {
    // The window owns the bar and the bar owns the menus, so the whole tree is deleted with the
    // MainMenu.
    QWidget window;
    QMenuBar* bar = new QMenuBar(&window);
    QMenu* dosya = new QMenu("&Dosya", bar);
    QMenu* gizli = new QMenu("Gizli", dosya);
    QAction *ac, *kaydet, *eksik, *icerde, *yardim;

    // The submenu headers get their object names through the actions that addMenu returns. Dosya1
    // starts with Alt+D and Gizli1 starts hidden, which the tests below rely on.
    MainMenu()
    {
        bar->addMenu(dosya)->setObjectName("Dosya1");
        dosya->menuAction()->setShortcut(platform::TextToShortCut("Alt+D"));
        ac = Item(dosya, "Ac1", "Ctrl+O");
        kaydet = Item(dosya, "Kaydet1", "Ctrl+S");
        eksik = Item(dosya, "Eksik1", "Ctrl+E");
        dosya->addSeparator();
        dosya->addMenu(gizli)->setObjectName("Gizli1");
        gizli->menuAction()->setVisible(false);
        icerde = Item(gizli, "Icerde1", "F9");
        yardim = Item(bar, "Yardim1", "F1");
    }
};

}  // namespace

TEST(ShortcutFiles, MainMenuTakesTheFileAndWhatItDoesNotNameHasNoKey)
{
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    MainMenu m;
    // Without the file nothing changes.
    kv.KisayolAktarAnamenu(m.bar);
    EXPECT_EQ(Keys(m.kaydet), "Ctrl+S");
    EXPECT_EQ(Keys(m.icerde), "F9");

    const QString path = kv.KisayolDizini() + "MainMenu.ini";
    // Lines end in CRLF, and ac1 is written in lower case. Icerde1 and Dosya1 are named here too,
    // but the checks below show that neither takes its key.
    WriteFile(path, "Kaydet1=F2\r\nac1=Shift+Ctrl+PgDn\r\nIcerde1=F10\r\nDosya1=Alt+F\r\nYardim1=BkSp\r\n");
    kv.KisayolAktarAnamenu(m.bar);
    EXPECT_EQ(Keys(m.kaydet), "F2");
    EXPECT_EQ(Keys(m.ac), "Shift+Ctrl+PgDn");  // names are found whatever their case
    // Eksik1 had Ctrl+E. A file that is present decides every item, so an item it does not name
    // loses its key.
    EXPECT_EQ(Keys(m.eksik), "");              // not in the file: no shortcut
    EXPECT_EQ(Keys(m.yardim), "BkSp");
    // Icerde1 is named with F10 but ends with no key at all, not even its F9, because an item
    // above it is hidden.
    EXPECT_EQ(Keys(m.icerde), "");               // under a hidden item
    // Dosya1=Alt+F is ignored, and the header's own Alt+D is removed as well.
    EXPECT_EQ(Keys(m.dosya->menuAction()), "");  // a submenu header does nothing of its own

    // Edited and read again; a text that names no key clears the shortcut.
    WriteFile(path, "Kaydet1=Ctrl+Alt+K\r\nYardim1=Ctrl+Nothing\r\n");
    kv.KisayolAktarAnamenu(m.bar);
    EXPECT_EQ(Keys(m.kaydet), "Ctrl+Alt+K");
    EXPECT_EQ(Keys(m.yardim), "");
    EXPECT_EQ(Keys(m.ac), "");  // its line deleted
}

// A key the file gives to two items runs the first of them in the menu, as a menu that asks its items
// in order does, rather than none.
TEST(ShortcutFiles, AKeyGivenToTwoItemsRunsTheFirst)
{
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    MainMenu m;
    // Both items get F2. Ac1 comes before Kaydet1 in the Dosya menu.
    WriteFile(kv.KisayolDizini() + "MainMenu.ini", "Kaydet1=F2\r\nAc1=F2\r\n");
    kv.KisayolAktarAnamenu(m.bar);
    int opened = 0, saved = 0;
    QObject::connect(m.ac, &QAction::triggered, [&] { ++opened; });
    QObject::connect(m.kaydet, &QAction::triggered, [&] { ++saved; });
    // The window must be shown and active for the simulated key to reach the shortcuts.
    m.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.window));
    // Two presses are made, so a choice that alternated between the two items would show up as
    // opened 1 and saved 1.
    for (int press = 0; press < 2; ++press)
        QTest::keyClick(&m.window, Qt::Key_F2);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(saved, 0);
}

TEST(ShortcutFiles, ItemVisibleOnlyWhenEveryItemAboveIs)
{
    MainMenu m;
    // True for Ac1 inside the visible Dosya1, and for Yardim1 directly on the bar.
    EXPECT_TRUE(kv::MenuItemParentKontrol(m.ac));
    EXPECT_TRUE(kv::MenuItemParentKontrol(m.yardim));
    // False because the Gizli1 header above Icerde1 is hidden.
    EXPECT_FALSE(kv::MenuItemParentKontrol(m.icerde));
    m.gizli->menuAction()->setVisible(true);
    EXPECT_TRUE(kv::MenuItemParentKontrol(m.icerde));
    m.dosya->menuAction()->setVisible(false);
    // Hiding the outer Dosya1 header makes it false again even though Gizli1 is now visible, so
    // every level up to the bar is checked.
    EXPECT_FALSE(kv::MenuItemParentKontrol(m.icerde));
    // The item's own visibility counts too: Icerde1 hidden gives false with both headers visible.
    m.icerde->setVisible(false);
    m.dosya->menuAction()->setVisible(true);
    EXPECT_FALSE(kv::MenuItemParentKontrol(m.icerde));
}

TEST(ShortcutFiles, FormActionsTakeTheirFormsSection)
{
    testsupport::TemporaryProgramFolder folder;
    TKvGenelCmp kv;
    QWidget form;
    form.setObjectName("StokListesiF");
    // KisayolAktarForm gets only this container, yet applies the StokListesiF section, so the
    // section name comes from the container's parent form.
    QObject actionKS(&form);
    const auto action = [&](const char* name, const char* keys) {
        auto* a = new QAction(&actionKS);
        a->setObjectName(name);
        a->setShortcut(platform::TextToShortCut(keys));
        return a;
    };
    QAction* yeni = action("YeniA", "Ins");
    QAction* sil = action("SilA", "Del");
    QAction* bul = action("BulA", "Ctrl+F");

    // Without ShortCuts.ini every action keeps the shortcut it was built with.
    kv.KisayolAktarForm(&actionKS);  // no file
    const QString path = kv.KisayolDizini() + "ShortCuts.ini";
    WriteFile(path, "[BaskaF]\r\nYeniA=F5\r\n");
    // A section for another form leaves this form's actions alone.
    kv.KisayolAktarForm(&actionKS);  // no section of the form
    EXPECT_EQ(Keys(yeni), "Ins");

    // Section and key names match whatever their case. Unlike the main menu, an action the section
    // does not name (BulA) keeps its shortcut, while a value that names no key (SilA) clears it.
    WriteFile(path, "[BaskaF]\r\nYeniA=F5\r\n[stoklistesif]\r\nyenia=Ctrl+Ins\r\nSilA=Bogus\r\n");
    kv.KisayolAktarForm(&actionKS);
    EXPECT_EQ(Keys(yeni), "Ctrl+Ins");
    EXPECT_EQ(Keys(sil), "");  // names no key
    EXPECT_EQ(Keys(bul), "Ctrl+F");
}

TEST(ShortcutFiles, NavigationActionsAndTheirHints)
{
    testsupport::TemporaryProgramFolder folder;
    // nav16 supplies the hint texts and nav32 receives the composed hints. nav16 gets fewer hints
    // than there are buttons, so the missing ones show as empty text.
    TsDBNavigator nav16, nav32;
    nav16.SetHints({"İlk", "Önceki", "Sonraki", "Son", "Ekle", "Sil", "Düzenle", "Kaydet"});  // two short
    TKvGenelCmp kv;
    kv.Init(nullptr, nullptr, &nav16, &nav32, nullptr, nullptr, nullptr, true);
    QWidget form;
    QObject actionDS(&form);
    QMap<QString, QAction*> actions;
    // Names are in mixed case, and the map keys are lower-cased to match. All start with Ctrl+Q so
    // every change is visible. "Other" is not a navigation action and must keep Ctrl+Q.
    for (const char* name : {"DsPrior", "dsNEXT", "DsInsert", "DsDelete", "DsPost", "DsCancel", "DsRefresh", "Other"}) {
        auto* a = new QAction(&actionDS);
        a->setObjectName(name);
        a->setShortcut(platform::TextToShortCut("Ctrl+Q"));
        actions[QString(name).toLower()] = a;
    }

    // No file: the defaults.
    kv.KisayolAktarNavigator(&actionDS);
    // Without a file, DsRefresh is the one navigation action that has no default key, so its
    // Ctrl+Q is cleared.
    const QStringList defaults = {"PgUp", "PgDn", "Ctrl+F2", "Ctrl+F3", "Alt+F2", "F3", "", "Ctrl+Q"};
    const QStringList names = {"dsprior", "dsnext", "dsinsert", "dsdelete", "dspost", "dscancel", "dsrefresh", "other"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(Keys(actions[names[i]]), defaults[i]) << names[i].toStdString();
    QStringList hints = nav32.Hints();
    ASSERT_EQ(hints.size(), TsDBNavigator::ButtonCount);
    // A hint is nav16's text plus " (key)". Button 1 pairs "Önceki" with DsPrior's PgUp, and
    // button 7 pairs "Kaydet" with DsPost's Alt+F2.
    EXPECT_EQ(hints[1], "Önceki (PgUp)");
    EXPECT_EQ(hints[7], "Kaydet (Alt+F2)");
    // Buttons 8 and 9 take DsCancel's F3 and DsRefresh's empty key. Button 0 has no action, so its
    // hint stays empty with no parentheses.
    EXPECT_EQ(hints[8], " (F3)");  // the 16-pixel template has no hint there
    EXPECT_EQ(hints[9], " ()");
    EXPECT_EQ(hints[0], "");

    // The file: a key it lacks, or an empty value, means no shortcut.
    WriteFile(kv.KisayolDizini() + "Database.ini", "PRIOR=Ctrl+PgUp\r\nnext=Ctrl+PgDn\r\nPOST=\r\nREFRESH=F5\r\n");
    kv.KisayolAktarNavigator(&actionDS);
    // A second call gives the same text, "Kaydet ()" and not a doubled suffix, so the hints are
    // rebuilt from nav16 each time.
    kv.KisayolAktarNavigator(&actionDS);  // twice: the hints do not pile up
    const QStringList fromFile = {"Ctrl+PgUp", "Ctrl+PgDn", "", "", "", "", "F5", "Ctrl+Q"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(Keys(actions[names[i]]), fromFile[i]) << names[i].toStdString();
    hints = nav32.Hints();
    EXPECT_EQ(hints[1], "Önceki (Ctrl+PgUp)");
    EXPECT_EQ(hints[7], "Kaydet ()");
    EXPECT_EQ(hints[9], " (F5)");
    // The template navigator keeps its eight texts unchanged.
    EXPECT_EQ(nav16.Hints().size(), 8);
}

TEST(ShortcutFiles, MenuSwitchBetweenClassicAndDesktop)
{
    QTemporaryDir dir;
    // The store keeps its values in an INI file inside the temporary folder.
    TKvValueStore store;
    store.Active = true;
    store.FileName = dir.filePath("Ayar.ini");
    QAction switchItem, open;
    int opened = 0;
    QObject::connect(&open, &QAction::triggered, [&] { ++opened; });
    // With nothing stored yet, the item offers the switch to the desktop menu.
    kv::KisayolMenuCaptionAyarla(&store, &switchItem, {});
    EXPECT_EQ(switchItem.text(), "Masaüstü Menüye Geç");
    EXPECT_EQ(switchItem.toolTip(), "Masaüstü Menü");

    QWidget menuWindow;
    menuWindow.show();
    kv::MenuPencereleri host;
    host.birinci = &menuWindow;  // the other one is not there
    // The switch hides the visible menu window, stores "1" under MENU_TIPI, flips the caption and
    // triggers the open action once.
    kv::KisayolCubuguDegistir(&store, host, &open, &switchItem, {});
    EXPECT_FALSE(menuWindow.isVisible());
    EXPECT_EQ(store.ReadValue("MENU_TIPI").toString(), "1");
    EXPECT_EQ(switchItem.text(), "Klasik Menüye Geç");
    EXPECT_EQ(opened, 1);
    // A second store reading the same file sees "1", so the switch writes the file and does not
    // only change memory.
    TKvValueStore reread;
    reread.Active = true;
    reread.FileName = store.FileName;
    reread.LoadFromFile();
    EXPECT_EQ(reread.ReadValue("MENU_TIPI").toString(), "1");

    // Switching again goes back: "2" is stored, the caption returns to the desktop offer and the
    // open action runs a second time.
    kv::KisayolCubuguDegistir(&store, host, &open, &switchItem, {});
    EXPECT_EQ(store.ReadValue("MENU_TIPI").toString(), "2");
    EXPECT_EQ(switchItem.text(), "Masaüstü Menüye Geç");
    EXPECT_EQ(opened, 2);
}

TEST(ShortcutFiles, MenuGroupsListedInATree)
{
    QMenuBar bar;
    // Adds a top-level submenu with the given tag and visibility.
    const auto group = [&](const QString& caption, int tag, bool visible) {
        QAction* a = bar.addMenu(new QMenu(caption, &bar));
        platform::SetTag(a, tag);
        a->setVisible(visible);
    };
    // Only visible groups tagged 2 are listed. &Stok is hidden and &Yardım has tag 0, so the tree
    // gets Cari and Raporlar.
    group("&Cari", 2, true);
    group("&Stok", 2, false);
    group("&Yardım", 0, true);
    group("Ra&porlar", 2, true);
    QTreeWidget tree;
    // A leftover item, which the transfer must clear.
    new QTreeWidgetItem(&tree, {"eski"});
    kv::MenuTreeViewAktar(&bar, &tree, 4, 5);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Cari");
    // The '&' accelerator marks are dropped from the captions.
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "Raporlar");
    // The two image indices are stored on each item under separate custom roles.
    EXPECT_EQ(tree.topLevelItem(1)->data(0, kv::kImageIndexRole).toInt(), 4);
    EXPECT_EQ(tree.topLevelItem(1)->data(0, kv::kSelectedIndexRole).toInt(), 5);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
    QMenuBar empty;
    // An empty bar leaves the tree empty, so old items are cleared even when nothing is added.
    kv::MenuTreeViewAktar(&empty, &tree, 0, 0);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}
