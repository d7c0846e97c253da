// TKvGenelCmp: the control helpers that need the component's navigator templates or its lifetime.
#include "general/ControlHelpers.h"
#include "general/KvGenelU.h"

void TKvGenelCmp::PanelPopupGoster(QWidget* control, QWidget* anchor, const QString& title, bool baslikGoster,
                                   bool aktiflestir)
{
    kv::PanelPopupGoster(control, anchor, title, baslikGoster, aktiflestir, this);
}

void TKvGenelCmp::NavigatorResimAktar(TsDBNavigator* navigator)
{
    kv::NavigatorResimAktar(navigator, FDBNavigator16, FDBNavigator32);
}

void TKvGenelCmp::NavigatorResize(TsDBNavigator* navigator) { kv::NavigatorResize(navigator); }
