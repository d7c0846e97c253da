/*
 * Hosts another window's control in a borderless drop-down under a title header, and hands the
 * control back when it goes away. Closing and destruction both call ReturnControl, so the control
 * is returned exactly once, hidden, to its recorded parent.
 */
#include "components/K_PanelPopupFormU.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>

#include "components/KVFormHeader.h"

QPointer<TK_PanelPopupFormF> K_PanelPopupFormF;

TK_PanelPopupFormF::TK_PanelPopupFormF(QWidget* parent) : TPopupWindow(parent)
{
    setObjectName(QStringLiteral("K_PanelPopupFormF"));
    resize(355, 113);

    KVFormHeader1 = new TKVFormHeader(this);
    KVFormHeader1->setObjectName(QStringLiteral("KVFormHeader1"));
    KVFormHeader1->setGeometry(0, 0, width(), 31);
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    KVFormHeader1->SetTitleFont(titleFont);
    KVFormHeader1->SetTitleFontColor(Qt::red);
    KVFormHeader1->Loaded();

    // Esc is bound as a window shortcut, so it closes the popup from any child widget.
    Kapat = new QAction(QStringLiteral("Kapat"), this);
    Kapat->setShortcut(QKeySequence(Qt::Key_Escape));
    Kapat->setShortcutContext(Qt::WindowShortcut);
    connect(Kapat, &QAction::triggered, this, &TK_PanelPopupFormF::KapatExecute);
    addAction(Kapat);
}

TK_PanelPopupFormF::~TK_PanelPopupFormF()
{
    // A popup freed without being closed still gives its control back.
    ReturnControl();
}

void TK_PanelPopupFormF::KapatExecute() { close(); }

void TK_PanelPopupFormF::ReturnControl()
{
    // The flag guards against a second call, since closeEvent and the destructor both run this.
    if (ControlReturned)
        return;
    ControlReturned = true;
    if (HostedControl) {
        HostedControl->hide();
        // A null HostedParent leaves the control hidden without a parent.
        HostedControl->setParent(HostedParent);
    }
}

void TK_PanelPopupFormF::closeEvent(QCloseEvent* e)
{
    ReturnControl();
    e->accept();
}
