/*
 * Keeps a tab bar in step with open windows. AddForm parents a TFormEventControl to each window.
 * The window gets a tab when it has a form header and its object name is not yet in FormList, and
 * FormList and forms_ are kept parallel to the tabs. Activation selects the tab, a tab click
 * brings the window forward, and freeing the window removes its tab by name.
 */
#include "components/KvJvTabMenu.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "components/KVFormHeader.h"
#include "platform/ui/ImageList.h"

TKvTabMenu::TKvTabMenu(QWidget* parent) : QTabBar(parent)
{
    setVisible(false);
    // A click on a tab brings its window to the front: an MDI child is activated in its area.
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
        QWidget* form = FormOfTab(index);
        if (!form)
            return;
        // A form inside an MDI frame is reached through the frame: a minimised one is restored,
        // then made its area's active subwindow.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()); frame && frame->mdiArea()) {
            if (frame->isMinimized())
                frame->showNormal();
            frame->mdiArea()->setActiveSubWindow(frame);
            return;
        }
        form->show();
        form->raise();
        form->activateWindow();
    });
}

void TKvTabMenu::AddForm(QWidget* form)
{
    // The hook is parented to the form, so it lives exactly as long as the form; nothing is
    // attached while the bar is inactive.
    if (Active && form)
        new TFormEventControl(form, this);
}

int TKvTabMenu::AddTab(const QString& caption) { return addTab(caption); }

void TKvTabMenu::SetTabImageIndex(int index, int imageIndex)
{
    if (index < 0 || index >= count())
        return;
    setTabIcon(index, Images && imageIndex >= 0 ? QIcon(Images->Pixmap(imageIndex)) : QIcon());
}

void TKvTabMenu::UpdateVisibility() { setVisible(Active && count() >= MinTabCount); }

QWidget* TKvTabMenu::FormOfTab(int index) const
{
    return index >= 0 && index < forms_.size() ? forms_[index].data() : nullptr;
}

TFormEventControl::TFormEventControl(QWidget* owner, TKvTabMenu* tabMenu) : QObject(owner), TabMenu(tabMenu)
{
    formName_ = owner->objectName();
    owner->installEventFilter(this);
    // A host may attach a window that already is an MDI child: its frame tells from now on.
    WatchFrame();
    Attach();
    // The tab goes when the window is freed; a window that is only hidden keeps it. A window that got
    // no tab (its name was taken by another window's) leaves that window's tab alone.
    if (!hasTab_)
        return;
    QPointer<TKvTabMenu> menu = tabMenu;
    const QString name = formName_;
    // The lambda captures the name and a guarded menu pointer instead of this, because the hook, a
    // child of the form, may already be gone when destroyed fires.
    connect(owner, &QObject::destroyed, tabMenu, [menu, name] {
        if (menu)
            Detach(menu, name);
    });
}

int TFormEventControl::TabIndex() const { return hasTab_ && TabMenu ? TabMenu->FormList.indexOf(formName_) : -1; }

void TFormEventControl::Attach()
{
    auto* form = static_cast<QWidget*>(parent());
    Header = TKVFormHeader::FindOn(form);
    // Only a window with a form header gets a tab, and only one tab per object name: a second
    // window of the same name gets none.
    if (Header && !TabMenu->FormList.contains(formName_)) {
        TabMenu->Busy = true;
        const int index = TabMenu->AddTab(QString());
        TabMenu->FormList.insert(index, formName_);
        TabMenu->forms_.insert(index, form);
        hasTab_ = true;
        CaptionRefresh();
        TabMenu->SetTabImageIndex(index, Header->ImageIndex());
        TabMenu->setCurrentIndex(index);
        Header->OnTitleChange = [this](QObject*) { CaptionRefresh(); };
        Header->OnImageIndexChange = [this](QObject*) {
            if (TabMenu && Header)
                TabMenu->SetTabImageIndex(TabIndex(), Header->ImageIndex());
        };
        TabMenu->Busy = false;
    }
    TabMenu->UpdateVisibility();
}

void TFormEventControl::CaptionRefresh()
{
    const int index = TabIndex();
    if (index < 0 || !Header)
        return;
    const QString title = Header->Title();
    const int max = TabMenu->MaxCaptionLength;
    // Titles longer than MaxCaptionLength - 3 are cut and given an ellipsis. With the default 30,
    // a 40-character title becomes its first 27 characters plus "...", 30 in all.
    TabMenu->setTabText(index, title.size() > max - 3 ? title.left(qMax(0, max - 3)) + QStringLiteral("...") : title);
}

void TFormEventControl::Detach(TKvTabMenu* menu, const QString& name)
{
    // Looked up by name, since indices shift as other tabs close.
    const int index = menu->FormList.indexOf(name);
    if (index >= 0) {
        menu->Busy = true;
        menu->removeTab(index);
        menu->FormList.removeAt(index);
        menu->forms_.removeAt(index);
        menu->Busy = false;
    }
    menu->UpdateVisibility();
}

void TFormEventControl::Activated()
{
    if (!TabMenu)
        return;
    TabMenu->Busy = true;
    const int index = TabIndex();
    if (index >= 0)
        TabMenu->setCurrentIndex(index);
    TabMenu->Busy = false;
}

bool TFormEventControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::WindowActivate) {
        Activated();
    } else if (event->type() == QEvent::ParentChange) {
        WatchFrame();
    }
    return QObject::eventFilter(watched, event);
}

// An MDI child is activated inside its area, which only its frame tells.
void TFormEventControl::WatchFrame()
{
    // Run again on ParentChange, because a window can move into an MDI frame after the hook
    // exists; the old frame is disconnected first so activation is reported once.
    auto* frame = qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(parent())->parentWidget());
    if (!frame || frame == frame_)
        return;
    if (frame_)
        disconnect(frame_, nullptr, this, nullptr);
    frame_ = frame;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                // Only the move into the active state counts, not other state changes of an
                // already active frame.
                if ((newState & Qt::WindowActive) && !(oldState & Qt::WindowActive))
                    Activated();
            });
}
