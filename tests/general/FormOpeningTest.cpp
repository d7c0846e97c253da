// FormGoster without a service component: a new window gets exactly what the caller's FormOrtami
// gives it, and the component's own steps run only when given.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include <memory>

#include "components/KvFiltreEdit.h"
#include "general/FormOpening.h"
#include "platform/ui/TsDBNavigator.h"

namespace {

// A list window ("f_...") with a status bar, its own action list, a filter edit and a navigation
// button.
QWidget* NewListWindow()
{
    auto* window = new QWidget;
    window->setObjectName("f_liste");
    auto* actionKS = new QObject(window);
    actionKS->setObjectName("ActionKS");
    new QAction("Kaydet", actionKS);
    new TKvFiltreEdit(window);
    auto* first = new TsSpeedButton(window);
    first->setObjectName("BtnFirst");
    first->SetCaption("tasarım");
    new QStatusBar(window);
    return window;
}

}  // namespace

TEST(FormOpening, ANewWindowGetsWhatTheCallerGives)
{
    QStringList steps;
    kv::FormOrtami ortam;
    ortam.ceviri = [](const QString& text) { return "<" + text + ">"; };
    ortam.databaseType = TDatabaseType::dbtSQLServer;
    ortam.pencereHazirla = [&](QWidget* window) { steps << "pencere " + window->objectName(); };
    ortam.formKisayollari = [&](const QObject* list) { steps << "kısayol " + list->objectName(); };
    QMenu filterMenu;
    QPointer<QWidget> form;
    kv::FormGoster(ortam, {&QWidget::staticMetaObject, NewListWindow}, form, false, false, {}, {}, nullptr, false, true,
                   &filterMenu, -1, false);
    ASSERT_TRUE(form);
    std::unique_ptr<QWidget> owner(form.data());

    EXPECT_EQ(steps, (QStringList{"pencere f_liste", "kısayol ActionKS"}));
    EXPECT_EQ(form->findChild<TKvFiltreEdit*>()->DatabaseType, TDatabaseType::dbtSQLServer);
    // The filter button's caption goes through the given translation.
    const auto* filterButton = form->findChild<TsSpeedButton*>("Button_FiltreKaydet");
    ASSERT_TRUE(filterButton);
    EXPECT_EQ(filterButton->Caption(), "<Filtreleme Seçenekleri>");
    // Without a template navigator the navigation button keeps its design.
    EXPECT_EQ(form->findChild<TsSpeedButton*>("BtnFirst")->Caption(), "tasarım");
}
