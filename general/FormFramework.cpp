/*
 * Helpers for Qt forms that live as MDI children of the main window. They find the MDI area, its
 * children and a form's frame, show a form as a child, close all children and size a frame against
 * the main window's client area. They also handle keys: Enter as Tab, accelerator letters, and
 * Ctrl+Tab between tab pages. Three event filters carry the behaviour: MdiChildCloser ties the
 * closing of a form to that of its QMdiSubWindow, PageChangingHook calls PageControlChange before
 * a tab bar changes page, and FormShortCutHook passes key presses inside the active child to
 * FormShortCut. Each filter is parented to the object it serves, so it is freed with it.
 */
#include "general/FormFramework.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

#include <algorithm>

#include "general/ControlHelpers.h"
#include "platform/core/DateTime.h"
#include "platform/ui/EventHooks.h"

namespace kv {

namespace {

// kButtonHints are the flags SetButtons replaces; kDefaultButtons is what a frame is taken to show
// when none of them is set.
constexpr Qt::WindowFlags kButtonHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kDefaultButtons =
    Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// The title-bar buttons the frame shows, spelled out when it uses the default ones.
Qt::WindowFlags Buttons(const QWidget* frame)
{
    // Only the button flags are looked at; a frame with none of them counts as showing all the
    // default buttons.
    const Qt::WindowFlags own = frame->windowFlags() & kButtonHints;
    return own ? own : kDefaultButtons;
}

void SetButtons(QWidget* frame, Qt::WindowFlags buttons)
{
    // CustomizeWindowHint is always set so that Qt shows exactly the given buttons instead of its
    // defaults.
    const Qt::WindowFlags flags = (frame->windowFlags() & ~kButtonHints) | Qt::CustomizeWindowHint | buttons;
    // setWindowFlags hides a visible widget, so the call is skipped when nothing changes, and
    // otherwise the frame is shown again.
    if (flags == frame->windowFlags())
        return;
    const bool visible = frame->isVisible();
    frame->setWindowFlags(flags);
    if (visible)
        frame->show();
}

// The main window's client area: its MDI area's, else its central widget's.
QSize MainClientSize(const QWidget* main)
{
    // For an MDI area the viewport is used, the part children can fill, without the area's scroll
    // bars.
    if (const QMdiArea* area = MdiArea(main))
        return area->viewport()->size();
    if (const auto* window = qobject_cast<const QMainWindow*>(main); window && window->centralWidget())
        return window->centralWidget()->size();
    return main->size();
}

// Closing an MDI child's window closes its frame, as closing the frame closes the window: the
// window's own close handling runs once either way, and may refuse.
class MdiChildCloser : public QObject {
public:
    MdiChildCloser(QWidget* form, QMdiSubWindow* frame) : QObject(form), frame_(frame)
    {
        form->installEventFilter(this);
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // passing_ lets the event resent below reach the form without being filtered again.
        if (event->type() != QEvent::Close || passing_)
            return false;
        // A close that starts at the frame is marked, so the form's close that follows from it is
        // let through once.
        if (watched == frame_) {
            frameClosing_ = true;
            return false;
        }
        if (watched != parent() || !frame_)
            return false;
        // This is the form's close caused by the frame; it passes unchanged and the mark is
        // cleared.
        if (frameClosing_) {
            frameClosing_ = false;
            return false;
        }
        // The window itself was closed: it decides, then its frame goes with it.
        passing_ = true;
        // The event goes to the form directly so that its own close handling can accept or ignore
        // it; returning true then stops the first delivery.
        QCoreApplication::sendEvent(watched, event);
        passing_ = false;
        // Only an accepted close closes the frame. frameClosing_ is cleared afterwards because
        // this frame close, started here, may have set it.
        if (event->isAccepted() && frame_) {
            frame_->close();
            frameClosing_ = false;
        }
        return true;
    }

private:
    // A QPointer, since the frame can be deleted while the form, which owns this filter, lives on.
    QPointer<QMdiSubWindow> frame_;
    bool frameClosing_ = false;
    bool passing_ = false;
};

// Runs PageControlChange before the tabs change the page.
class PageChangingHook : public QObject {
public:
    explicit PageChangingHook(QTabWidget* pageControl) : QObject(pageControl)
    {
        // Watches the tab bar, where clicks and navigation keys arrive before the page changes.
        pageControl->tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Null while the page control is being destroyed.
        auto* pageControl = qobject_cast<QTabWidget*>(parent());
        const QTabBar* bar = pageControl ? pageControl->tabBar() : nullptr;
        if (!bar || watched != bar)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Only a left click on a tab other than the current one counts; a click on an empty
            // part of the bar gives -1.
            const int index = bar->tabAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && index >= 0 && index != bar->currentIndex())
                PageControlChange(pageControl);
        } else if (event->type() == QEvent::KeyPress) {
            // Keys that may move the current tab call PageControlChange without checking whether a
            // move will follow.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Home:
            case Qt::Key_End:
                PageControlChange(pageControl);
                break;
            default:
                break;
            }
        }
        // Events are never consumed; the tab bar still handles them.
        return false;
    }
};

// Sees the keys of the whole application before the MDI area does (installed after it).
class FormShortCutHook : public QObject {
public:
    // Parented to the form, but HookFormShortCut installs it on the application object.
    explicit FormShortCutHook(QWidget* form) : QObject(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const QWidget* child = ActiveMDIChild();
        const auto* receiver = static_cast<QWidget*>(watched);
        // Only keys aimed at the active MDI child or a widget inside it are handled; keys for
        // other windows pass untouched.
        if (!child || (receiver != child && !child->isAncestorOf(receiver)))
            return false;
        bool handled = false;
        // The key is consumed only when FormShortCut switched a page.
        FormShortCut(static_cast<QKeyEvent*>(event), handled);
        return handled;
    }
};

bool InSkipSet(QChar c)
{
    // Characters never chosen as accelerators: space, A in both cases, and the listed Turkish
    // letters.
    static const QString skip = QStringLiteral(" AaÇĞİÖŞÜçğıöşü");
    return skip.contains(c);
}

}  // namespace

QMdiArea* MdiArea(const QWidget* mainWindow)
{
    if (!mainWindow)
        return nullptr;
    if (const auto* window = qobject_cast<const QMainWindow*>(mainWindow))
        if (auto* area = qobject_cast<QMdiArea*>(window->centralWidget()))
            return area;
    // Falls back to the first QMdiArea found anywhere below the window.
    return mainWindow->findChild<QMdiArea*>();
}

QMdiArea* MainMdiArea() { return MdiArea(MainWindow()); }

QList<QWidget*> MDIChildren()
{
    QList<QWidget*> children;
    if (const QMdiArea* area = MainMdiArea())
        for (const QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget())
                children.append(sub->widget());
    return children;
}

QWidget* ActiveMDIChild()
{
    const QMdiArea* area = MainMdiArea();
    const QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

QWidget* FormOf(const QWidget* control)
{
    // Climbs from the control to the first top-level window or widget held directly by a
    // QMdiSubWindow, which is how the form of an MDI child is found.
    for (auto* w = const_cast<QWidget*>(control); w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
    return nullptr;
}

QWidget* FormFrame(QWidget* form)
{
    if (!form)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

bool HasMaximizeIcon(const QWidget* form)
{
    return form && Buttons(FormFrame(const_cast<QWidget*>(form))).testFlag(Qt::WindowMaximizeButtonHint);
}

QMdiSubWindow* ShowAsMDIChild(QMdiArea* area, QWidget* form)
{
    // Position, size, state and buttons are read first, as the form stops being a top-level window
    // once it is added to the area.
    const bool moved = form->testAttribute(Qt::WA_Moved);
    const QPoint position = form->pos();
    const bool resized = form->testAttribute(Qt::WA_Resized);
    const QSize size = form->size();
    const Qt::WindowStates state = form->windowState();
    const Qt::WindowFlags buttons = form->windowFlags() & kButtonHints;
    // The state is cleared on the form and applied again to the frame below.
    form->setWindowState(Qt::WindowNoState);

    // Buttons set on the form become the frame's flags; with none, the area's default flags are
    // used.
    QMdiSubWindow* sub = area->addSubWindow(form, buttons ? Qt::SubWindow | buttons : Qt::WindowFlags());
    new MdiChildCloser(form, sub);
    if (resized) {
        const QMargins frame = sub->contentsMargins();
        // A size given to the form is kept as the content size by growing the frame by its
        // margins: e.g. 400x300 with margins 4, 30, 4 and 4 becomes 408x334.
        sub->resize(size.grownBy(QMargins(frame.left(), frame.top(), frame.right(), frame.bottom())));
    }
    if (moved)
        sub->move(position);
    form->show();
    if (state & Qt::WindowMaximized)
        sub->showMaximized();
    else if (state & Qt::WindowMinimized)
        sub->showMinimized();
    area->setActiveSubWindow(sub);
    return sub;
}

QWidget* FindFormClass(const QMetaObject& formClass, int statusCode)
{
    for (QWidget* child : MDIChildren()) {
        const QMetaObject* meta = child->metaObject();
        // inherits also matches subclasses, unlike CountFormInstances, which counts the exact
        // class only.
        if (!meta->inherits(&formClass))
            continue;
        // A negative statusCode takes the first child of the class. Otherwise its FormDurumKodu
        // property must equal statusCode, and a child without that property never matches.
        if (statusCode < 0)
            return child;
        const int property = meta->indexOfProperty("FormDurumKodu");
        if (property >= 0 && meta->property(property).read(child).toInt() == statusCode)
            return child;
    }
    return nullptr;
}

int CountFormInstances(const QMetaObject& formClass)
{
    int count = 0;
    for (const QWidget* child : MDIChildren())
        if (child->metaObject() == &formClass)
            ++count;
    return count;
}

int GetAccelCharIndex(const QString& caption, QStringList& accelList)
{
    int chosen = -1;
    // Takes the first character outside the skip set whose letter accelList does not hold yet,
    // ignoring case. The last character is taken even when it is used, so chosen stays -1 only
    // when every character is skipped.
    for (int i = 0; i < caption.size() && chosen < 0; ++i) {
        const QChar c = caption.at(i);
        if (InSkipSet(c))
            continue;
        if (!accelList.contains(QString(c), Qt::CaseInsensitive) || i == caption.size() - 1)
            chosen = i;
    }
    // One-based: "Kaydet" with "K" used skips the used K and the skipped a, takes y at index 2 and
    // returns 3. With nothing chosen it returns size + 1.
    const int position = chosen < 0 ? int(caption.size()) + 1 : chosen + 1;
    // One-character captions record nothing; otherwise the chosen character, or a NUL when none
    // was found, is added so that later captions avoid it.
    if (caption.size() > 1)
        accelList.append(chosen < 0 ? QString(QChar(0)) : QString(caption.at(chosen)));
    return position;
}

QString AccelCaption(const QString& caption, QStringList& accelList)
{
    QString marked = caption;
    // The "&" goes before the chosen character; with none chosen it lands at the end of the
    // caption.
    return marked.insert(GetAccelCharIndex(caption, accelList) - 1, QLatin1Char('&'));
}

void KeyPressKontrol(QObject* sender, QChar& key)
{
    // Host forms build SQL from what is typed and rely on never receiving an apostrophe.
    if (key == QLatin1Char('\'')) {
        // The key becomes NUL, the same value TabMesaj gives a key it has taken over.
        key = QChar(0);
        return;
    }
    if (key != QChar(13))
        return;
    const auto* form = qobject_cast<QWidget*>(sender);
    const auto* combo = form ? qobject_cast<QComboBox*>(form->focusWidget()) : nullptr;
    // Enter while a combo box's list is open is left to the combo box.
    if (combo && combo->view()->isVisible())
        return;
    TabMesaj(sender, key);
}

void TabMesaj(QObject* sender, QChar& key)
{
    key = QChar(0);
    const auto* form = qobject_cast<QWidget*>(sender);
    if (QWidget* active = form ? form->focusWidget() : nullptr)
        QCoreApplication::postEvent(active, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

bool ChildFormClose(QWidget* form)
{
    QMdiArea* area = MdiArea(form);
    if (!area)
        return true;
    // QPointers, because closing one child can delete others during the loop.
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* child : area->subWindowList(QMdiArea::CreationOrder))
        children.append(child);
    // Newest first. A child already deleted or no longer in the area is skipped, and each is made
    // active and raised before it is closed.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QMdiSubWindow* child = *it;
        if (!child || !area->subWindowList().contains(child))
            continue;
        area->setActiveSubWindow(child);
        child->raise();
        child->close();
    }
    // A child is left until it is freed: a closed frame leaves the area's list at once, and goes later.
    const auto left = [&] {
        return !area->subWindowList().isEmpty() ||
               std::any_of(children.cbegin(), children.cend(), [](const auto& child) { return !child.isNull(); });
    };
    platform::Clock& clock = platform::Clock::Current();
    const quint32 start = clock.TickCount();
    // Waits at most 3000 ms of the clock's tick count; the unsigned difference stays right when
    // the counter wraps.
    while (left() && quint32(clock.TickCount() - start) < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Closed frames go now, not when this loop's caller returns to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (left())
            QThread::msleep(2);
    }
    // True only when every frame left the area and was deleted within the wait; a child that
    // refused to close gives false.
    return !left();
}

void FormBoyutlandir(QWidget* form, quint16 mode, bool maximize)
{
    QWidget* frame = FormFrame(form);
    if (!frame)
        return;
    // The frame always moves to the top-left, even when no sizing follows.
    frame->move(0, 0);
    const QWidget* main = MainWindow();
    // Without a main window, or with a mode outside 1 to 3, nothing is done after the move.
    if (!main || mode < 1 || mode > 3)
        return;
    const QSize client = MainClientSize(main);
    // The height becomes the client height minus less, but only when the frame is smaller than the
    // client area in both directions.
    const auto fullHeight = [&](int less) {
        if (client.width() > frame->width() && client.height() > frame->height())
            frame->resize(frame->width(), client.height() - less);
    };
    switch (mode) {
    case 1:
        // Mode 1 shows only the title and fills the client width less 5 pixels.
        SetButtons(frame, Qt::WindowTitleHint);
        frame->resize(client.width() - 5, frame->height());
        fullHeight(28);
        break;
    case 2:
        // Mode 2 adds the maximize button and, when asked, maximizes the frame, dropping any
        // minimized state.
        SetButtons(frame, Buttons(frame) | Qt::WindowMaximizeButtonHint);
        frame->resize(client.width() - 5, frame->height());
        fullHeight(28);
        if (maximize)
            frame->setWindowState((frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    case 3: {
        // The designed size becomes the least the window may have.
        frame->setMinimumSize(frame->size());
        SetButtons(frame, Buttons(frame) & ~Qt::WindowMaximizeButtonHint);
        // Mode 3 leaves room for a vertical scroll bar: e.g. a client width of 1000 with a
        // 17-pixel bar gives 978.
        const int bar = frame->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, frame);
        frame->resize(client.width() - bar - 5, frame->height());
        fullHeight(bar + 20);
        break;
    }
    default:
        break;
    }
}

void FormMinimizeMaximize(QObject* sender)
{
    const auto* control = qobject_cast<QWidget*>(sender);
    QWidget* frame = FormFrame(FormOf(control));
    if (!frame)
        return;
    // Toggles: a maximized frame goes back to normal; otherwise it is maximized only when its
    // buttons include maximize.
    if (frame->windowState() & Qt::WindowMaximized)
        frame->showNormal();
    else if (Buttons(frame).testFlag(Qt::WindowMaximizeButtonHint))
        frame->showMaximized();
}

void TabSheetOnShow(QObject* sender)
{
    auto* sheet = qobject_cast<QWidget*>(sender);
    // Focus goes to the sheet only when it is visible and enabled.
    if (sheet && sheet->isVisible() && sheet->isEnabled())
        sheet->setFocus(Qt::OtherFocusReason);
}

void PageControlChange(QObject* sender)
{
    if (const auto* pageControl = qobject_cast<QTabWidget*>(sender); pageControl && pageControl->currentWidget())
        TabSheetOnShow(pageControl->currentWidget());
}

QTabWidget* PageControlOf(const QWidget* sheet)
{
    const QWidget* stack = sheet ? sheet->parentWidget() : nullptr;
    // A QTabWidget keeps its pages in a QStackedWidget, so a sheet's parent is the stack and the
    // stack's parent is the tab widget; indexOf confirms that the sheet is one of its pages.
    auto* pageControl = stack && qobject_cast<const QStackedWidget*>(stack)
                            ? qobject_cast<QTabWidget*>(stack->parentWidget())
                            : nullptr;
    return pageControl && pageControl->indexOf(const_cast<QWidget*>(sheet)) >= 0 ? pageControl : nullptr;
}

QTabWidget* FindPageControl(const QWidget* control)
{
    if (auto* pageControl = qobject_cast<QTabWidget*>(const_cast<QWidget*>(control)))
        return pageControl;
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (QTabWidget* pageControl = PageControlOf(w))
            return pageControl;
    return nullptr;
}

void HookPageChanging(QTabWidget* pageControl)
{
    // A hook is created only when FindHook finds none on the page control, so repeated calls add
    // no second hook.
    if (pageControl && !platform::FindHook<PageChangingHook>(pageControl))
        new PageChangingHook(pageControl);
}

void SelectNextPage(QTabWidget* pageControl, bool forward)
{
    const int count = pageControl ? pageControl->count() : 0;
    if (count == 0)
        return;
    const int current = pageControl->currentIndex();
    for (int step = 1; step <= count; ++step) {
        // Steps with wrap-around: e.g. with count 4 and current 0, going back gives 3, then 2.
        // Disabled or hidden tabs are passed over, and coming back to current means no tab fits.
        const int index = ((current + (forward ? step : -step)) % count + count) % count;
        if (index == current)
            return;
        if (pageControl->isTabEnabled(index) && pageControl->isTabVisible(index)) {
            // PageControlChange runs before the index changes, as it does for clicks and keys on
            // the tab bar.
            PageControlChange(pageControl);
            pageControl->setCurrentIndex(index);
            return;
        }
    }
}

void FormShortCut(QKeyEvent* message, bool& handled)
{
    const QWidget* child = ActiveMDIChild();
    if (!child || !message || !(message->modifiers() & Qt::ControlModifier))
        return;
    if (message->key() != Qt::Key_Tab && message->key() != Qt::Key_Backtab)
        return;
    // When the focus is not inside a page control, handled stays false and the key passes on.
    if (QTabWidget* pageControl = FindPageControl(child->focusWidget())) {
        // Ctrl+Shift+Tab can arrive as Backtab or as Tab with Shift; either one goes backward.
        const bool back = message->key() == Qt::Key_Backtab || (message->modifiers() & Qt::ShiftModifier);
        SelectNextPage(pageControl, !back);
        handled = true;
    }
}

void HookFormShortCut(QWidget* form)
{
    if (!form)
        return;
    FormShortCutHook* hook = platform::FindHook<FormShortCutHook>(form);
    if (!hook)
        hook = new FormShortCutHook(form);
    // Installing again puts it first, ahead of filters installed since.
    QCoreApplication::instance()->installEventFilter(hook);
}

}  // namespace kv
