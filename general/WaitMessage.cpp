/*
 * Shows a wait message while long work runs, either in the host's wait form or in a panel built in
 * the middle of the form, and blocks the form's input while it shows. FFormFiltreBasla and
 * FFormFiltreBitir are called as a pair with the same bekleForm, form and actionList. The start
 * marks each action it disables with a dynamic property, and the end re-enables only the marked
 * ones. KvAbort ends the message before raising the silent abort. Both calls pump the event queue
 * so that the change is painted at once.
 */
#include "general/WaitMessage.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

#include "general/ControlHelpers.h"
#include "general/PanelFiltreA.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/WindowInput.h"

namespace {

const QString kPanelName = QStringLiteral("PanelFILTRE");

// A null bekleForm, or one that is not a widget, gives null, which sends both calls to the panel
// branch.
QWidget* WaitForm(QObject* bekleForm) { return qobject_cast<QWidget*>(bekleForm); }

// Marks the actions the wait disables, so that its end gives back only those: an action that was
// already disabled (no rights, nothing selected) stays so.
const char* const kDisabledByWait = "kvDisabledByWait";

void DisableActionsForWait(QObject* actionList)
{
    if (!actionList)
        return;
    // Only direct child actions are touched; actions nested deeper keep their state.
    for (QAction* action : actionList->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        // Hidden or already disabled actions are left unmarked, so the end of the wait leaves them
        // as they were.
        if (!action->isVisible() || !action->isEnabled())
            continue;
        action->setProperty(kDisabledByWait, true);
        action->setEnabled(false);
    }
}

void EnableActionsAfterWait(QObject* actionList)
{
    if (!actionList)
        return;
    for (QAction* action : actionList->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        if (!action->property(kDisabledByWait).toBool())
            continue;
        // An invalid QVariant removes the property, so a later wait starts with no stale marks.
        action->setProperty(kDisabledByWait, QVariant());
        action->setEnabled(true);
    }
}

}  // namespace

void kv::FFormFiltreBasla(QObject* bekleForm, QWidget* form, QObject* actionList, const QString& text,
                          const Ceviri& ceviri)
{
    try {
        const QString message = text.isEmpty() ? Cevir(ceviri, QStringLiteral("Lütfen Bekleyiniz...")) : text;
        if (QWidget* waitForm = WaitForm(bekleForm)) {
            if (auto* label = waitForm->findChild<QLabel*>(QStringLiteral("RxLabel1")))
                label->setText(message);
            // A repeated start on a visible wait form only updates the label and does not disable
            // the actions a second time.
            if (!waitForm->isVisible()) {
                platform::SetInputBlocked(form, true);
                DisableActionsForWait(actionList);
                waitForm->show();
            }
        } else if (form) {
            auto* panel = form->findChild<TPanelFiltreA*>(kPanelName, Qt::FindDirectChildrenOnly);
            // The panel is built and labelled only when none exists, so a later start with the
            // panel present keeps its first text.
            if (!panel) {
                panel = new TPanelFiltreA(form);
                panel->hide();
                panel->setObjectName(kPanelName);
                const QSize outer = form->frameGeometry().size();
                // Centres the panel in the form's outer frame, e.g. an 800x600 frame and a 200x100
                // panel give (300, 250).
                panel->move((outer.width() - panel->width()) / 2, (outer.height() - panel->height()) / 2);
                PanelBackground({panel});
                panel->show();
                panel->raise();
                panel->Label()->setText(message);
            }
            platform::SetInputBlocked(form, true);
            DisableActionsForWait(actionList);
        }
        // Lets the message paint before the caller's work holds the event loop.
        QCoreApplication::processEvents();
    } catch (...) {
        // The wait message is a courtesy: it never stops the work it announces.
    }
}

void kv::FFormFiltreBitir(QObject* bekleForm, QWidget* form, QObject* actionList)
{
    try {
        if (QWidget* waitForm = WaitForm(bekleForm)) {
            platform::SetInputBlocked(form, false);
            EnableActionsAfterWait(actionList);
            waitForm->close();
        } else if (form) {
            // findChild returns one match at a time, so the loop deletes every panel of that name.
            while (QWidget* panel = form->findChild<QWidget*>(kPanelName, Qt::FindDirectChildrenOnly))
                delete panel;
            EnableActionsAfterWait(actionList);
            platform::SetInputBlocked(form, false);
        }
        if (TsSkinManager::SkinActive())
            ThemeControlRefresh(form);
        QCoreApplication::processEvents();
    } catch (...) {
        // Ending the wait message never stops the caller either.
    }
}

void kv::KvAbort(QObject* bekleForm, QWidget* form, QObject* actionList, TDataSet* dataSet)
{
    FFormFiltreBitir(bekleForm, form, actionList);
    // Each DisableControls needs its own EnableControls, so the loop repeats until the count is
    // zero.
    if (dataSet)
        while (dataSet->ControlsDisabled())
            dataSet->EnableControls();
    platform::Abort();
}
