// Shortcut files of any bytes, applied as the main menu's, a form's and the navigation actions'
// file: every action ends with at most one key, written back as a text that reads as that key, and
// applying the navigation file again gives the same hints.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "general/Shortcuts.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/ShortCuts.h"
#include "platform/ui/TsDBNavigator.h"
#include "tests/fuzz/FuzzApplication.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A menu (a submenu with items, a hidden submenu, a separator) and a form's action list holding
// actions of its own and the navigation actions, named as the seeds name them.
struct Host {
    QWidget window;
    QMenuBar* bar = new QMenuBar(&window);
    QWidget form;
    QObject* actionList = new QObject(&form);
    TsDBNavigator nav16, nav32;

    Host()
    {
        form.setObjectName(QStringLiteral("StokF"));
        auto* dosya = new QMenu(QStringLiteral("&Dosya"), bar);
        bar->addMenu(dosya)->setObjectName(QStringLiteral("Dosya1"));
        auto* gizli = new QMenu(QStringLiteral("Gizli"), dosya);
        for (const char* name : {"Ac1", "Kaydet1"})
            dosya->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
        dosya->addSeparator();
        dosya->addMenu(gizli)->setObjectName(QStringLiteral("Gizli1"));
        gizli->menuAction()->setVisible(false);
        gizli->addAction(QStringLiteral("Icerde1"))->setObjectName(QStringLiteral("Icerde1"));
        for (const char* name :
             {"YeniA", "SilA", "DsPrior", "dsNext", "DsInsert", "DsDelete", "DsPost", "DsCancel", "DsRefresh"}) {
            auto* a = new QAction(actionList);
            a->setObjectName(QString::fromLatin1(name));
        }
        nav16.SetHints({QStringLiteral("İlk"), QStringLiteral("Önceki")});
    }

    QList<QAction*> AllActions() const
    {
        QList<QAction*> all = actionList->findChildren<QAction*>();
        all += bar->findChildren<QAction*>();
        return all;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Application();
    static Host host;
    const QString file = fuzz::WriteFile(fuzz::Bytes(data, size), "ShortCuts.ini");
    try {
        kv::KisayolAktarAnamenu(host.bar, file);
        kv::KisayolAktarForm(host.actionList, file);
        kv::KisayolAktarNavigator(host.actionList, file, &host.nav16, &host.nav32);
    } catch (const platform::Exception&) {
        return 0;  // a file too large to be one
    }
    const QStringList hints = host.nav32.Hints();
    kv::KisayolAktarNavigator(host.actionList, file, &host.nav16, &host.nav32);
    FUZZ_ASSERT(host.nav32.Hints() == hints);
    for (const QAction* action : host.AllActions()) {
        const QKeySequence keys = action->shortcut();
        FUZZ_ASSERT(keys.count() <= 1);
        FUZZ_ASSERT(platform::TextToShortCut(platform::ShortCutToText(keys)) == keys);
    }
    return 0;
}
