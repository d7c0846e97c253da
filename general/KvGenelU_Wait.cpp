// The wait message of long queries: the host's wait form or a panel in the middle of the form. While
// it shows, the form takes no input and its actions are disabled, but nothing on it turns grey.
#include <QCoreApplication>
#include <QLabel>

#include "general/KvGenelU.h"
#include "general/PanelFiltreA.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/WindowInput.h"

namespace {

const QString kPanelName = QStringLiteral("PanelFILTRE");

QWidget* WaitForm(QObject* bekleForm) { return qobject_cast<QWidget*>(bekleForm); }

}  // namespace

void TKvGenelCmp::FFormFiltreBasla(QWidget* form, QObject* actionList, const QString& text)
{
    try {
        const QString message = text.isEmpty() ? _(QStringLiteral("Lütfen Bekleyiniz...")) : text;
        if (QWidget* waitForm = WaitForm(FBekleForm)) {
            if (auto* label = waitForm->findChild<QLabel*>(QStringLiteral("RxLabel1")))
                label->setText(message);
            if (!waitForm->isVisible()) {
                platform::SetInputBlocked(form, true);
                ActionListEnabled(actionList, false);
                waitForm->show();
            }
        } else if (form) {
            auto* panel = form->findChild<TPanelFiltreA*>(kPanelName, Qt::FindDirectChildrenOnly);
            if (!panel) {
                panel = new TPanelFiltreA(form, this);
                panel->hide();
                panel->setObjectName(kPanelName);
                const QSize outer = form->frameGeometry().size();
                panel->move((outer.width() - panel->width()) / 2, (outer.height() - panel->height()) / 2);
                PanelBackground({panel});
                panel->show();
                panel->raise();
            }
            // A second start with another text shows that text.
            panel->Label()->setText(message);
            platform::SetInputBlocked(form, true);
            ActionListEnabled(actionList, false);
        }
        QCoreApplication::processEvents();
    } catch (...) {
        // The wait message is a courtesy: it never stops the work it announces.
    }
}

void TKvGenelCmp::FFormFiltreBitir(QWidget* form, QObject* actionList)
{
    try {
        if (QWidget* waitForm = WaitForm(FBekleForm)) {
            platform::SetInputBlocked(form, false);
            ActionListEnabled(actionList, true);
            waitForm->close();
        } else if (form) {
            while (QWidget* panel = form->findChild<QWidget*>(kPanelName, Qt::FindDirectChildrenOnly))
                delete panel;
            ActionListEnabled(actionList, true);
            platform::SetInputBlocked(form, false);
        }
        if (TsSkinManager::SkinActive())
            ThemeControlRefresh(form);
        QCoreApplication::processEvents();
    } catch (...) {
        // Ending the wait message never stops the caller either.
    }
}

void TKvGenelCmp::KvAbort(QWidget* form, QObject* actionList, TDataSet* dataSet)
{
    FFormFiltreBitir(form, actionList);
    if (dataSet)
        while (dataSet->ControlsDisabled())
            dataSet->EnableControls();
    platform::Abort();
}
