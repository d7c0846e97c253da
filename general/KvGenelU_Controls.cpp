// Control helpers for the windows of host programs.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "components/KVFormHeader.h"
#include "components/K_PanelPopupFormU.h"
#include "components/KvStorage.h"
#include "components/KvWinButton.h"
#include "general/ControlHelpers.h"
#include "general/KvGenelU.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TFrame.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TsDBNavigator.h"

void TKvGenelCmp::PanelPopupGoster(QWidget* control, QWidget* anchor, const QString& title, bool baslikGoster,
                                   bool aktiflestir)
{
    if (!control || !anchor)
        return;
    kv::FormHideAnimationOff animationOff;
    auto* popup = new TK_PanelPopupFormF;
    K_PanelPopupFormF = popup;
    // The component frees a popup that is still open when it goes.
    connect(this, &QObject::destroyed, popup, &QObject::deleteLater);
    TKVFormHeader* header = popup->KVFormHeader1;
    header->setVisible(baslikGoster);
    popup->HostedControl = control;
    popup->HostedParent = control->parentWidget();
    control->setParent(popup);
    const int top = baslikGoster ? header->height() + 1 : 1;
    control->move(0, top);
    control->show();
    header->setGeometry(0, 0, control->width(), header->height());
    header->SetTitle(title);
    popup->resize(control->width(), top + control->height());

    const QPoint p = anchor->mapToGlobal(QPoint(0, 0));
    const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int x = p.x();
    int y = p.y() + anchor->height() + 1;
    if (x + popup->width() > work.width())
        x = work.width() - popup->width() - 10;
    if (y + popup->height() > work.height())
        y = work.height() - popup->height() - 10;
    const int anchorBottom = p.y() + anchor->height();
    if (y <= anchorBottom && y + popup->height() >= anchorBottom)
        y = p.y() - popup->height() - 1;
    popup->move(x, y);
    if (aktiflestir) {
        popup->show();
        popup->activateWindow();
    } else {
        popup->setAttribute(Qt::WA_ShowWithoutActivating);
        popup->show();
    }
    ThemeControlRefresh(popup->HostedParent);
}

void TKvGenelCmp::NavigatorResimAktar(TsDBNavigator* navigator)
{
    if (!navigator)
        return;
    TsDBNavigator* sablon = navigator->height() < 32 ? FDBNavigator16 : FDBNavigator32;
    if (!sablon)
        return;
    navigator->SetImages(sablon->Images());
    navigator->SetFirstImageIndex(sablon->FirstImageIndex());
    navigator->SetHints(sablon->Hints());
    navigator->Caption = sablon->Caption;
    navigator->OnResize = [this](QObject* sender) { NavigatorResize(qobject_cast<TsDBNavigator*>(sender)); };
    const QObjectList own = navigator->children();
    const QObjectList templateOwn = sablon->children();
    for (int i = 0; i < own.size(); ++i) {
        auto* button = qobject_cast<TsNavButton*>(own[i]);
        if (!button)
            continue;
        if (auto* source = qobject_cast<TsSpeedButton*>(templateOwn.value(i)))
            button->SetCaption(source->Caption());
        QFont f = button->font();
        f.setBold(false);
        button->setFont(f);
    }
    NavigatorResize(navigator);
}

void TKvGenelCmp::NavigatorResize(TsDBNavigator* navigator)
{
    if (!navigator)
        return;
    const QObjectList own = navigator->children();
    auto* first = own.isEmpty() ? nullptr : qobject_cast<QWidget*>(own.first());
    const bool showCaption = first && first->width() >= 85;
    for (QObject* child : own)
        if (auto* button = qobject_cast<TsNavButton*>(child))
            button->SetShowCaption(showCaption);
}
