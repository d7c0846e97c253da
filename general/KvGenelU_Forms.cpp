// TKvGenelCmp: opening the host's windows (FormGoster), preparing them before they show, the close
// check of card windows and the placement files. The helpers that need no component are in
// FormFramework.cpp.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "components/KVFormHeader.h"
#include "components/KVRXDBGrid.h"
#include "components/KvFiltreEdit.h"
#include "components/KvJvTabMenu.h"
#include "components/KvLangComboBox.h"
#include "components/sTooledit.h"
#include "general/ControlHelpers.h"
#include "general/FileSearch.h"
#include "general/KvGenelU.h"
#include "general/ListFilter.h"
#include "general/Shortcuts.h"
#include "platform/ui/Application.h"
#include "platform/ui/DropDownHook.h"
#include "platform/ui/FormPlacement.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ShortCuts.h"
#include "platform/ui/TFrame.h"
#include "platform/ui/TJvCalcEdit.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TsDBNavigator.h"

struct TKvGenelCmp::FormHazirligi {
    QWidget* window = nullptr;
    bool hideRecordCount = false;
    bool gridEndKey = true;
    // The characters already chosen as its tab sheets' accelerators.
    QStringList accelList;
    // Recorded on the way: the window's own action list, its (last) status bar, and whether it has a
    // page control; the page controls whose pages got their handlers.
    QObject* actionKS = nullptr;
    QStatusBar* statusBar = nullptr;
    bool hasPageControl = false;
    QList<QTabWidget*> pageControls;
};

namespace {

// The navigation speed buttons of list windows, their captions in order.
const char* const kNavigationButtons[] = {"BtnFirst", "BtnPrior", "BtnNext", "BtnLast"};
const char* const kNavigationCaptions[] = {"İlk Kayıt", "Önceki", "Sonraki", "Son Kayıt"};

// An action list: an object (no control, no action) whose actions are its children.
bool IsActionList(const QObject* object) { return !object->isWidgetType() && !qobject_cast<const QAction*>(object); }

// A window's action lists answer their shortcuts while the focus is anywhere on the window, and on
// no other window of the MDI area.
void AnswerShortcuts(const QObject* actionList, QWidget* window)
{
    const QList<QAction*> actions = actionList->findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    for (QAction* action : actions) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(action);
    }
    // A key given to two of them runs the first, in the order of the window's lists.
    kv::FirstOfSameKeyRuns(window, actions, [window] { return window->actions(); });
}

// Keeps a control at its distance from its parent's right edge.
class RightAnchor : public QObject {
public:
    explicit RightAnchor(QWidget* control)
        : QObject(control),
          control_(control),
          margin_(control->parentWidget()->width() - control->x() - control->width())
    {
        control->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == control_->parentWidget())
            control_->move(control_->parentWidget()->width() - margin_ - control_->width(), control_->y());
        return false;
    }

private:
    QWidget* control_;
    int margin_;
};

}  // namespace

QWidget* TKvGenelCmp::FormGoster(const kv::TFormClass& formClass, QPointer<QWidget>& form, bool asMdiChild,
                                 bool severalInstances, const TFormGosterKontrol& mayShow,
                                 const TBaslikKancasi& titleBarHook, TKvTabMenu* tabMenu, bool hideRecordCount,
                                 bool gridEndKey, QMenu* filterMenu, qint16 statusCode, bool skipLookup)
{
    const QPointer<QWidget> wasActive = kv::ActiveMDIChild();
    if (mayShow && !mayShow(formClass))
        return form;
    if (severalInstances && !skipLookup && statusCode >= 0)
        form = kv::FindFormClass(*formClass.metaObject, statusCode);

    if (form && !(severalInstances && statusCode == -1)) {
        // Back to the front: restored when minimized, activated.
        const QPointer<QWidget> window = form;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window] {
                QWidget* frame = kv::FormFrame(window);
                if (!frame)
                    return;
                if (frame->windowState() & Qt::WindowMinimized)
                    frame->showNormal();
                if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea()) {
                    sub->mdiArea()->setActiveSubWindow(sub);
                } else {
                    frame->show();
                    frame->raise();
                    frame->activateWindow();
                }
            },
            Qt::QueuedConnection);
        QCoreApplication::postEvent(form, new QEvent(kv::kTekrarEtkinMesaji));
        return form;
    }

    QWidget* window = formClass.create();
    form = window;
    if (statusCode >= 0 && window->metaObject()->indexOfProperty("FormDurumKodu") >= 0)
        window->setProperty("FormDurumKodu", int(statusCode));
    if (FDBIsUnicode)
        FieldToUnicode(window, false);
    if (FFileSearch)
        FFileSearch->DilDosyasiYukle(window);

    TKVFormHeader* header = TKVFormHeader::FindOn(window);
    if (header) {
        if (titleBarHook)
            titleBarHook(header);
        header->OnDblClick = [](QObject* sender) { kv::FormMinimizeMaximize(sender); };
        if (severalInstances && statusCode == -1)
            header->SetTitle(
                QStringLiteral("%1 (%2)").arg(header->Title()).arg(kv::CountFormInstances(*window->metaObject()) + 1));
    }
    window->setWindowTitle(header ? header->Title() : QString());
    if (asMdiChild && tabMenu && !FDilCikarma)
        tabMenu->AddForm(window);

    FormHazirligi hazirlik;
    hazirlik.window = window;
    hazirlik.hideRecordCount = hideRecordCount;
    hazirlik.gridEndKey = gridEndKey;
    PrepareFormComponents(window, hazirlik);
    AddFilterButton(hazirlik, filterMenu);

    QEvent prepared(kv::kYeniPencereMesaji);
    QCoreApplication::sendEvent(window, &prepared);
    if (!form)  // the window went while it handled the message
        return nullptr;

    if (QMdiArea* area = kv::MainMdiArea(); asMdiChild && area) {
        // A window that cannot be maximized does not open maximized.
        if (wasActive && (kv::FormFrame(wasActive)->windowState() & Qt::WindowMaximized) &&
            !kv::HasMaximizeIcon(window))
            kv::FormFrame(wasActive)->showNormal();
        kv::ShowAsMDIChild(area, window);
    }
    QCoreApplication::postEvent(window, new QEvent(kv::kPencereHazirMesaji));
    if (hazirlik.hasPageControl)
        kv::HookFormShortCut(window);
    return form;
}

void TKvGenelCmp::PrepareFormComponents(QObject* owner, FormHazirligi& hazirlik)
{
    // A window owns every control placed on it, at any depth; a frame's controls are prepared at the
    // frame's place.
    // A copy: preparing a component may give its owner new children.
    const QObjectList components = owner->children();
    for (QObject* component : components) {
        const bool frame = qobject_cast<TFrame*>(component);
        if (frame)
            PrepareFormComponents(component, hazirlik);
        PrepareComponent(component, hazirlik);
        if (auto* pageControl = qobject_cast<QTabWidget*>(component)) {
            // Its sheets in their tab order (the order of a widget's children follows its stacking).
            for (int i = 0; i < pageControl->count(); ++i) {
                PrepareComponent(pageControl->widget(i), hazirlik);
                PrepareFormComponents(pageControl->widget(i), hazirlik);
            }
        } else if (!frame && !kv::HasOwnParts(component)) {
            PrepareFormComponents(component, hazirlik);
        }
    }
}

void TKvGenelCmp::PrepareComponent(QObject* component, FormHazirligi& hazirlik)
{
    const QString name = component->objectName();
    if (qobject_cast<QTabWidget*>(component))
        hazirlik.hasPageControl = true;
    if (IsActionList(component)) {
        if (name == QLatin1String("ActionKS")) {
            hazirlik.actionKS = component;
            KisayolAktarForm(component);
            AnswerShortcuts(component, hazirlik.window);
        } else if (name == QLatin1String("ActionDS")) {
            KisayolAktarNavigator(component);
            AnswerShortcuts(component, hazirlik.window);
        }
    }

    auto* control = qobject_cast<QWidget*>(component);
    if (auto* navigator = qobject_cast<TsDBNavigator*>(component)) {
        NavigatorResimAktar(navigator);
    } else if (auto* button = qobject_cast<TsSpeedButton*>(component)) {
        // Without the template navigator there are no pictures to give: the buttons stay as they are.
        for (int k = 0; k < 4 && FDBNavigator32; ++k) {
            if (name != QLatin1String(kNavigationButtons[k]))
                continue;
            button->SetImages(FDBNavigator32->Images());
            button->SetLayout(TsSpeedButton::blGlyphLeft);
            QFont font = button->font();
            font.setBold(false);
            button->setFont(font);
            button->SetShowCaption(button->width() >= 85);
            button->SetImageIndex(FDBNavigator32->FirstImageIndex() + k);
            button->setToolTip(FDBNavigator32->Hints().value(k));
            button->SetCaption(_(QString::fromUtf8(kNavigationCaptions[k])));
        }
    } else if (auto* action = qobject_cast<QAction*>(component)) {
        if (name == QLatin1String("KAYIT_SAYISI")) {
            action->setVisible(!hazirlik.hideRecordCount);
            action->setEnabled(!hazirlik.hideRecordCount);
        }
    } else if (auto* grid = qobject_cast<TKVRXDBGrid*>(component)) {
        grid->KeyVK_END = hazirlik.gridEndKey;
        grid->KvGenel = this;
    } else if (QTabWidget* pageControl = kv::PageControlOf(control)) {
        const int index = pageControl->indexOf(control);
        pageControl->setTabText(index, kv::AccelCaption(pageControl->tabText(index), hazirlik.accelList));
        if (!hazirlik.pageControls.contains(pageControl)) {
            hazirlik.pageControls.append(pageControl);
            connect(pageControl, &QTabWidget::currentChanged, pageControl,
                    [pageControl](int page) { kv::TabSheetOnShow(pageControl->widget(page)); });
            kv::HookPageChanging(pageControl);
        }
    } else if (auto* statusBar = qobject_cast<QStatusBar*>(component)) {
        hazirlik.statusBar = statusBar;
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
        const auto dropDown = [](QObject* sender) { kv::ComboDropDown(sender); };
        if (auto* langCombo = qobject_cast<TKvLangComboBox*>(combo)) {
            if (!langCombo->OnDropDown)
                langCombo->OnDropDown = dropDown;
        } else if (!platform::HasOnDropDown(combo)) {
            platform::SetOnDropDown(combo, dropDown);
        }
    } else if (auto* dateFilter = qobject_cast<TKvFiltreDateEdit*>(component)) {
        dateFilter->DatabaseType = FDatabaseType;
        dateFilter->F_FieldType = FSadeceTarih ? KvFiltreEdit::dtDateOrTime : KvFiltreEdit::dtTimeStamp;
    } else if (auto* timeFilter = qobject_cast<TKvFiltreTimeEdit*>(component)) {
        timeFilter->DatabaseType = FDatabaseType;
    } else if (auto* textFilter = qobject_cast<TKvFiltreEdit*>(component)) {
        textFilter->DatabaseType = FDatabaseType;
    } else if (auto* panel = qobject_cast<TsPanel*>(component)) {
        if (panel->BevelOuter() == TPanel::TBevelCut::bvNone)
            panel->SkinSection = QStringLiteral("BARTITLE");
    } else if (auto* dateEdit = qobject_cast<TsDBDateEdit*>(component)) {
        dateEdit->SetReadOnly(false);
    } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
        group->setAutoFillBackground(false);
    }
    if (auto* calcEdit = qobject_cast<TJvCalcEdit*>(component)) {
        calcEdit->SetDecimalPlacesAlwaysShown(true);
        calcEdit->FormatOnEditing = true;
    }
}

// A list window ("f_...") with a status bar gets the button that drops down the filter menu, and
// Ctrl+F on its own action list presses it.
void TKvGenelCmp::AddFilterButton(FormHazirligi& hazirlik, QMenu* filterMenu)
{
    QStatusBar* statusBar = hazirlik.statusBar;
    if (!hazirlik.window->objectName().toLower().startsWith(QLatin1String("f_")) || !statusBar || !filterMenu)
        return;
    auto* button = new TsSpeedButton(statusBar);
    QFont font = button->font();
    font.setBold(false);
    button->setFont(font);
    button->setGeometry(statusBar->width() - 180 - 20, 3, 180, 17);
    const QString caption = _(QStringLiteral("Filtreleme Seçenekleri"));
    button->SetCaption(caption);
    button->setToolTip(caption + QStringLiteral(" (Ctrl+F)"));
    button->setObjectName(QStringLiteral("Button_FiltreKaydet"));
    new RightAnchor(button);
    button->setCursor(Qt::PointingHandCursor);
    button->setMenu(filterMenu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->show();
    if (QObject* list = hazirlik.actionKS) {
        auto* action = new QAction(list);
        action->setShortcut(platform::TextToShortCut(QStringLiteral("Ctrl+F")));
        connect(action, &QAction::triggered, action, [action] { kv::FiltreSecenekleriAc(action); });
        AnswerShortcuts(list, hazirlik.window);
    }
}

bool TKvGenelCmp::FormClose_DsKontrol(TDataSet* dataSet)
{
    if (!DsKontrol(dataSet, 0))
        return true;
    FCevap = quint16(MesajGosterONAY(1));
    if (FCevap != platform::IDNO && FCevap != platform::IDYES)
        return false;
    // A record that could not be saved keeps its window: the user sees why and nothing is lost.
    try {
        FCevap == platform::IDYES ? dataSet->Post() : dataSet->Cancel();
    } catch (...) {
        platform::Application::HandleCurrentException(dataSet);
        return false;
    }
    return true;
}

void TKvGenelCmp::CreateJvStorage(QWidget* form, TJvFormPlacement* placement)
{
    if (!form || !placement)
        return;
    auto* storage = new TJvAppIniFileStorage(form);
    storage->Location = TJvAppIniFileStorage::flCustom;
    storage->FileName =
        FormAyarDizini() + QString::fromLatin1(form->metaObject()->className()) + QStringLiteral(".ini");
    placement->SetAppStorage(storage);
    storage->Reload();
    placement->RestoreFormPlacement();
}
