/*
 * Loads user-changeable shortcuts into a Qt menu, a form's action list and the record-navigation
 * actions. Each loader reads its file and sets QKeySequences through TextToShortCut. The main-menu
 * loader also installs a FirstOfSameKey filter, owned by the menu, on every item, so that a key
 * shared by several items runs the first enabled, visible one in the current menu order. The
 * navigator loader copies the resulting shortcuts into the 32-pixel navigator's hints. The
 * menu-type helpers flip MENU_TIPI in the value store and keep the switch item's caption in step.
 */
#include "general/Shortcuts.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QShortcutEvent>
#include <QTreeWidget>

#include "components/KvStorage.h"
#include "general/KvGenelU.h"
#include "platform/core/IniFile.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Tag.h"
#include "platform/db/SqlScanner.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/ShortCuts.h"
#include "platform/ui/TsDBNavigator.h"

namespace kv {

// REFRESH has an empty default, so without the file it gets no shortcut; button indexes the
// navigator's hint list.
const std::array<NavigatorKisayolu, 7> kNavigatorKisayollari = {{
    {"dsprior", "PRIOR", "PgUp", TsDBNavigator::nbPrior},
    {"dsnext", "NEXT", "PgDn", TsDBNavigator::nbNext},
    {"dsinsert", "INSERT", "Ctrl+F2", TsDBNavigator::nbInsert},
    {"dsdelete", "DELETE", "Ctrl+F3", TsDBNavigator::nbDelete},
    {"dspost", "POST", "Alt+F2", TsDBNavigator::nbPost},
    {"dscancel", "CANCEL", "F3", TsDBNavigator::nbCancel},
    {"dsrefresh", "REFRESH", "", TsDBNavigator::nbRefresh},
}};

namespace {

using platform::db::EqualsAsciiNoCase;

QMenu* ParentMenu(const QAction* item)
{
    // An action can be associated with several widgets. The first QMenu among them counts as its
    // parent, so an action placed in two menus is followed up through one of them only.
    for (QObject* holder : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return menu;
    return nullptr;
}

// Every item of the menu, those of its submenus included, in menu order.
void CollectItems(const QWidget* menu, QList<QAction*>& items)
{
    for (QAction* item : menu->actions()) {
        items.append(item);
        // A submenu's items follow their header directly, giving the depth-first order that
        // FirstOfSameKey searches.
        if (QMenu* sub = item->menu())
            CollectItems(sub, items);
    }
}

// Items that open a submenu, and separators, do nothing of their own when chosen.
bool HasClick(const QAction* item) { return !item->isSeparator() && !item->menu(); }

QList<QAction*> Actions(const QObject* actionList)
{
    // Only direct children count, and a null list gives no actions.
    return actionList ? actionList->findChildren<QAction*>(Qt::FindDirectChildrenOnly) : QList<QAction*>();
}

const NavigatorKisayolu* NavigationOf(const QAction* action)
{
    for (const NavigatorKisayolu& n : kNavigatorKisayollari)
        if (EqualsAsciiNoCase(action->objectName(), QString::fromLatin1(n.action)))
            return &n;
    return nullptr;
}

class FirstOfSameKey : public QObject {
public:
    FirstOfSameKey(QObject* owner, std::function<QList<QAction*>()> order) : QObject(owner), order_(std::move(order)) {}
    void SetOrder(std::function<QList<QAction*>()> order) { order_ = std::move(order); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only ambiguous shortcut events are taken; a key held by one action reaches it as Qt
        // delivers it.
        if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        const QKeySequence& key = static_cast<QShortcutEvent*>(event)->key();
        // The order is asked for at each press, so items added, moved, enabled or hidden since the
        // filter was installed are seen as they are now.
        for (QAction* action : order_())
            if (action->isEnabled() && action->isVisible() && action->shortcuts().contains(key)) {
                action->trigger();
                // The event is marked handled; when no action qualifies, it passes on untouched.
                return true;
            }
        return false;
    }

private:
    std::function<QList<QAction*>()> order_;
};

}  // namespace

void FirstOfSameKeyRuns(QObject* owner, const QList<QAction*>& actions, std::function<QList<QAction*>()> order)
{
    if (!owner)
        return;
    // A watcher found on the owner is reused with the new order instead of creating a second one.
    FirstOfSameKey* watcher = platform::FindHook<FirstOfSameKey>(owner);
    if (watcher)
        watcher->SetOrder(std::move(order));
    else
        watcher = new FirstOfSameKey(owner, std::move(order));
    for (QAction* action : actions)
        action->installEventFilter(watcher);
}

bool MenuItemParentKontrol(const QAction* item)
{
    // A menu shown inside itself would loop: every item is looked at once.
    QList<const QAction*> seen;
    // Each step moves from an item to the menuAction of its parent menu. A top-level menu's action
    // sits in a menu bar rather than a QMenu, so the walk stops there. For example, File > Export
    // > CSV checks CSV, then Export, then File. An item already seen ends the walk with true.
    for (; item && !seen.contains(item); item = ParentMenu(item) ? ParentMenu(item)->menuAction() : nullptr) {
        if (!item->isVisible())
            return false;
        seen.append(item);
    }
    return true;
}

void KisayolAktarAnamenu(const QWidget* menu, const QString& fileName)
{
    if (!menu || !QFile::exists(fileName))
        return;
    platform::TStringList lines;
    lines.LoadFromFile(fileName);
    QList<QAction*> items;
    CollectItems(menu, items);
    for (QAction* item : items) {
        if (!MenuItemParentKontrol(item) || !HasClick(item)) {
            item->setShortcut(QKeySequence());
            continue;
        }
        // An item the file does not name has no shortcut: deleting its line removes it.
        const QString name = item->objectName();
        item->setShortcut(name.isEmpty() || lines.IndexOfName(name) < 0 ? QKeySequence()
                                                                        : platform::TextToShortCut(lines.Values(name)));
    }
    auto* owner = const_cast<QWidget*>(menu);
    // The watcher needs a non-const owner. The lambda captures it, so the menu order is collected
    // afresh at each ambiguous key.
    FirstOfSameKeyRuns(owner, items, [owner] {
        QList<QAction*> inOrder;
        CollectItems(owner, inOrder);
        return inOrder;
    });
}

void KisayolAktarForm(const QObject* actionList, const QString& fileName)
{
    if (!actionList || !actionList->parent() || !QFile::exists(fileName))
        return;
    // The section is named after the list's parent, its form, so a list whose parent has no name
    // is left alone.
    const QString section = actionList->parent()->objectName();
    const platform::TIniFile ini(fileName);
    if (section.isEmpty() || !ini.SectionExists(section))
        return;
    for (QAction* action : Actions(actionList)) {
        // The current shortcut is the default, so an action the section does not name keeps its
        // key.
        const QString own = platform::ShortCutToText(action->shortcut());
        action->setShortcut(platform::TextToShortCut(ini.ReadString(section, action->objectName(), own)));
    }
}

void KisayolAktarNavigator(const QObject* actionList, const QString& fileName, TsDBNavigator* navigator16,
                           TsDBNavigator* navigator32)
{
    platform::TStringList lines;
    const bool fromFile = QFile::exists(fileName);
    if (fromFile)
        lines.LoadFromFile(fileName);
    const QList<QAction*> actions = Actions(actionList);
    for (QAction* action : actions)
        if (const NavigatorKisayolu* n = NavigationOf(action)) {
            // The defaults stand only for a missing file: a key the file lacks means no shortcut.
            const QString key = QLatin1String(n->key);
            const QString text = fromFile ? lines.Values(key) : QLatin1String(n->varsayilan);
            action->setShortcut(platform::TextToShortCut(text));
        }
    if (!navigator16 || !navigator32)
        return;
    QStringList hints16 = navigator16->Hints();
    QStringList hints32 = navigator32->Hints();
    // Templates may carry fewer hints than buttons.
    while (hints16.size() < TsDBNavigator::ButtonCount)
        hints16.append(QString());
    while (hints32.size() < TsDBNavigator::ButtonCount)
        hints32.append(QString());
    for (const NavigatorKisayolu& n : kNavigatorKisayollari) {
        QString text;
        // The first action of the list matching the entry gives the text; when none matches, the
        // text stays empty.
        for (const QAction* action : actions)
            if (NavigationOf(action) == &n) {
                text = platform::ShortCutToText(action->shortcut());
                break;
            }
        // For example, the 16-pixel hint "Next record" with PgDn gives "Next record (PgDn)"; with
        // no shortcut, the hint ends in " ()".
        hints32[n.button] = hints16[n.button] + QLatin1String(" (") + text + QLatin1Char(')');
    }
    navigator32->SetHints(hints32);
}

void KisayolMenuCaptionAyarla(const TKvValueStore* store, QAction* item, const Ceviri& ceviri)
{
    if (!item)
        return;
    // A missing store, or a value that is not a number, counts as 0, which is the classic menu.
    const bool masaustu =
        store && platform::StrToIntDef(store->ReadValue(QStringLiteral("MENU_TIPI")).toString(), 0) == 1;
    item->setText(
        Cevir(ceviri, masaustu ? QStringLiteral("Klasik Menüye Geç") : QStringLiteral("Masaüstü Menüye Geç")));
    item->setToolTip(Cevir(ceviri, QStringLiteral("Masaüstü Menü")));
}

void KisayolCubuguDegistir(TKvValueStore* store, const MenuPencereleri& host, QAction* tiklanacak,
                           QAction* menuDegistir, const Ceviri& ceviri)
{
    if (!store)
        return;
    const int tip = platform::StrToIntDef(store->ReadValue(QStringLiteral("MENU_TIPI")).toString(), 0);
    // QPointer gives null for a window already destroyed, and such a window is skipped.
    for (QWidget* window : {host.birinci.data(), host.ikinci.data()})
        if (window)
            window->close();
    // A type of 1 writes 2; 0, 2 or any other value writes 1.
    store->WriteValue(QStringLiteral("MENU_TIPI"), tip == 1 ? 2 : 1);
    store->SaveToFile();
    // The store is saved before the caption is set and the item is clicked, so whatever that click
    // opens finds the new type in the store.
    KisayolMenuCaptionAyarla(store, menuDegistir, ceviri);
    if (tiklanacak)
        tiklanacak->trigger();
}

void MenuTreeViewAktar(const QWidget* menu, QTreeWidget* tree, int imageIndex, int selectedIndex)
{
    if (!tree)
        return;
    tree->clear();
    if (menu)
        for (const QAction* item : menu->actions()) {
            // Only visible items tagged 2 become nodes, and submenus are not descended.
            if (platform::Tag(item) != 2 || !item->isVisible())
                continue;
            auto* node = new QTreeWidgetItem(tree, {TKvGenelCmp::AccellTemizle(item->text())});
            node->setData(0, kImageIndexRole, imageIndex);
            node->setData(0, kSelectedIndexRole, selectedIndex);
        }
    // An empty tree is left with no current item.
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

}  // namespace kv
