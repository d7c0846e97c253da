#pragma once
// The keyboard shortcuts that a user may change, kept in the shortcut folder (KisayolDizini):
//   "MainMenu.ini"   name=value lines: a main-menu item's name, its shortcut;
//   "ShortCuts.ini"  an ini file: section = form name, key = action name, value = shortcut;
//   "Database.ini"   name=value lines: PRIOR, NEXT, INSERT, DELETE, CANCEL, POST, REFRESH.
// Shortcuts are written in the Windows notation ("Ctrl+F2", "PgDn"; platform/ui/ShortCuts.h); an
// empty text, or one that names no key, means no shortcut. Menus are Qt menus (a QMenuBar or a
// QMenu) whose items are QActions named as their components; an action list is an object whose
// QAction children are its actions, owned by its form. TKvGenelCmp's methods of the same names
// forward to these with the files of its shortcut folder.
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

#include "text/Ceviri.h"

class QAction;
class QObject;
class QTreeWidget;
class QWidget;
class TKvValueStore;
class TsDBNavigator;

namespace kv {

// The record-navigation actions, recognised by name (ASCII letters, case ignored).
struct NavigatorKisayolu {
    const char* action;      // "dsprior"
    const char* key;         // in "Database.ini": "PRIOR"
    const char* varsayilan;  // without the file (or without its key): "PgUp"
    int button;              // the navigator button whose hint shows the shortcut
};
extern const std::array<NavigatorKisayolu, 7> kNavigatorKisayollari;

// A key given to several of the actions (Qt would then run none of them) runs the first enabled,
// visible one in the order that `order` gives when the key is pressed. The watcher is the owner's.
void FirstOfSameKeyRuns(QObject* owner, const QList<QAction*>& actions, std::function<QList<QAction*>()> order);

// True when the item and every item above it are visible.
bool MenuItemParentKontrol(const QAction* item);

// Applies "MainMenu.ini" to every item of the menu: an item under a hidden item, or without a
// click of its own (a submenu header, a separator), loses its shortcut; any other takes the file's
// shortcut, or keeps its own when the file does not name it. Without the file nothing changes.
void KisayolAktarAnamenu(const QWidget* menu, const QString& fileName);
// Applies the section of the action list's form in "ShortCuts.ini": every action named there takes
// that shortcut. Without the file or the section nothing changes.
void KisayolAktarForm(const QObject* actionList, const QString& fileName);
// Gives the navigation actions of the list their shortcuts from "Database.ini" (a key missing from
// it, or the whole file, means the default), then, when both navigator templates are given, shows
// each shortcut in the 32-pixel template's hint: the 16-pixel template's hint + " (" + shortcut +
// ")". The 16-pixel hints stay as they are, so repeated calls give the same hints.
void KisayolAktarNavigator(const QObject* actionList, const QString& fileName, TsDBNavigator* navigator16,
                           TsDBNavigator* navigator32);

// The menu type "MENU_TIPI" of the value store: 1 the desktop menu is in use, else the classic one.
// The switch item's caption offers the other menu.
void KisayolMenuCaptionAyarla(const TKvValueStore* store, QAction* item, const Ceviri& ceviri);
// The menu windows of a host that offers both menus; each is closed, when there, on a switch.
struct MenuPencereleri {
    QPointer<QWidget> birinci;
    QPointer<QWidget> ikinci;
};
// Switches the menu type, saves the store, renames the switch item and clicks the item to click.
void KisayolCubuguDegistir(TKvValueStore* store, const MenuPencereleri& host, QAction* tiklanacak,
                           QAction* menuDegistir, const Ceviri& ceviri);

// The tree's items carry these (the tree shows pictures by them where it has a picture list).
inline constexpr int kImageIndexRole = 0x0101;     // Qt::UserRole + 1
inline constexpr int kSelectedIndexRole = 0x0102;  // Qt::UserRole + 2
// Lists the menu's visible top-level groups (items with Tag 2) as root items of the tree, captions
// without their "&", and selects the first.
void MenuTreeViewAktar(const QWidget* menu, QTreeWidget* tree, int imageIndex, int selectedIndex);

}  // namespace kv
