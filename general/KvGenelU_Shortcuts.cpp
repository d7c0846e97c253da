// TKvGenelCmp: the shortcut files of the user's shortcut folder.
#include "general/KvGenelU.h"
#include "general/Shortcuts.h"

void TKvGenelCmp::KisayolAktarAnamenu(const QWidget* menu) const
{
    // Each shortcut file name is joined directly to KisayolDizini with no separator added. Each of
    // the three members writes its own fixed file in that folder.
    kv::KisayolAktarAnamenu(menu, KisayolDizini() + QStringLiteral("MainMenu.ini"));
}

void TKvGenelCmp::KisayolAktarForm(const QObject* actionList) const
{
    kv::KisayolAktarForm(actionList, KisayolDizini() + QStringLiteral("ShortCuts.ini"));
}

void TKvGenelCmp::KisayolAktarNavigator(const QObject* actionList) const
{
    // The navigator export receives both FDBNavigator16 and FDBNavigator32 along with the action
    // list.
    kv::KisayolAktarNavigator(actionList, KisayolDizini() + QStringLiteral("Database.ini"), FDBNavigator16,
                              FDBNavigator32);
}
