#pragma once
// Unit K_PanelPopupFormU: a borderless window that shows a panel of another window as a drop-down
// under a control, with the library's title bar on top. It closes when it loses activation or on
// Esc, gives the panel back to its former parent, and is freed.
#include <QPointer>

#include "components/PopupWindow.h"

class QAction;
class TKVFormHeader;

class TK_PanelPopupFormF : public TPopupWindow {
    Q_OBJECT
public:
    explicit TK_PanelPopupFormF(QWidget* parent = nullptr);
    ~TK_PanelPopupFormF() override;

    TKVFormHeader* KVFormHeader1 = nullptr;
    QAction* Kapat = nullptr;

    bool ControlReturned = false;
    QPointer<QWidget> HostedControl;
    QPointer<QWidget> HostedParent;

    void KapatExecute();
    // Hands the hosted control back (hidden) to its former parent, once.
    void ReturnControl();

protected:
    void closeEvent(QCloseEvent* e) override;
};

// The popup created last.
extern QPointer<TK_PanelPopupFormF> K_PanelPopupFormF;
