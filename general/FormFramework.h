#pragma once
// The window side of the service component: the host program's list and card windows are MDI
// children of the main window's MDI area (a QMdiArea in a QMainWindow), each held by a
// QMdiSubWindow, its frame. These are the helpers that need no service component; TKvGenelCmp's
// FormGoster prepares and opens windows with them, and its methods of the same names forward here.
// Page controls are QTabWidgets; their pages are the tab sheets.
#include <QEvent>
#include <QList>
#include <QStringList>

#include <functional>

class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QMetaObject;
class QObject;
class QTabWidget;
class QWidget;

namespace kv {

// Events of the windows that FormGoster opens; the host's windows may handle them.
// Sent (delivered before FormGoster goes on) to a new window once it is prepared, before it becomes
// an MDI child.
inline const QEvent::Type kYeniPencereMesaji = QEvent::Type(QEvent::User + 5120);
// Posted to an open window that FormGoster brought back to the front.
inline const QEvent::Type kTekrarEtkinMesaji = QEvent::Type(QEvent::User + 5121);
// Posted to a new window once it is an MDI child (or stayed a window of its own).
inline const QEvent::Type kPencereHazirMesaji = QEvent::Type(QEvent::User + 5142);

// A window class: its meta-object, for the class tests, and its constructor (no owner: the host frees
// the window, usually by closing it).
struct TFormClass {
    const QMetaObject* metaObject = nullptr;
    std::function<QWidget*()> create;

    template <class Form>
    static TFormClass Of()
    {
        return {&Form::staticMetaObject, [] { return new Form; }};
    }
};

// The main window's MDI area; null when there is no main window or it has none.
QMdiArea* MdiArea(const QWidget* mainWindow);
QMdiArea* MainMdiArea();
// The main window's MDI children, oldest first, and the current one (null when none).
QList<QWidget*> MDIChildren();
QWidget* ActiveMDIChild();
// The window a control lies on: the MDI child holding it, else its top-level window.
QWidget* FormOf(const QWidget* control);
// The window's frame: its MDI subwindow, else the window itself.
QWidget* FormFrame(QWidget* form);
// Whether the frame offers the maximize button; windows without buttons of their own choosing do.
bool HasMaximizeIcon(const QWidget* form);
// Makes the window an MDI child of the area and shows it. It keeps the size, position (when one was
// given), window state and title-bar buttons that it had as a window of its own.
QMdiSubWindow* ShowAsMDIChild(QMdiArea* area, QWidget* form);

// The first MDI child, oldest first, of the class or a descendant of it. With a status code of 0 or
// more it must also declare the property "FormDurumKodu" with that value.
QWidget* FindFormClass(const QMetaObject& formClass, int statusCode);
// The MDI children whose class is exactly this one.
int CountFormInstances(const QMetaObject& formClass);

// The 1-based position before which a tab sheet's caption gets its "&": the first character that is
// not in the skip set (blank, "A", "a" and the twelve Turkish letters) and not yet in the window's
// accelerator list (compared without case); the last character may repeat one; length + 1 when
// none. The choice is added to the list unless the caption is one character long.
int GetAccelCharIndex(const QString& caption, QStringList& accelList);
// The caption with its accelerator marked ("&" alone for an empty caption).
QString AccelCaption(const QString& caption, QStringList& accelList);

// A form's key preview (platform::SetKeyPreview): Enter moves on as Tab does, unless the focused
// control is a combo box with its list open. The apostrophe is swallowed; every other key goes to the
// control.
void KeyPressKontrol(QObject* sender, QChar& key);
// Swallows the key and posts a Tab to the form's focused control.
void TabMesaj(QObject* sender, QChar& key);

// Closes the window's MDI children, last first, and waits up to 3000 ms (the event loop running)
// for them to go; true when none is left.
bool ChildFormClose(QWidget* form);
// Sizes the window to the main window's client area: 1 no title-bar buttons, full width and height;
// 2 the maximize button added, full size, maximized when asked; 3 the designed size becomes the
// minimum, no maximize button, full size less the scroll bars. Every mode first moves it to 0, 0.
void FormBoyutlandir(QWidget* form, quint16 mode, bool maximize);
// The title bar's double click: a maximized window becomes normal, another one is maximized when it
// has the maximize button.
void FormMinimizeMaximize(QObject* sender);
// Focuses the tab sheet when it can take the focus.
void TabSheetOnShow(QObject* sender);
// Before a page control changes pages: TabSheetOnShow for the page being left.
void PageControlChange(QObject* sender);
// Ctrl+Tab and Ctrl+Shift+Tab in the current MDI child turn the pages of the page control that the
// focused control is on (or is), instead of switching windows.
void FormShortCut(QKeyEvent* message, bool& handled);
// The page control of a tab sheet; null for any other control.
QTabWidget* PageControlOf(const QWidget* sheet);
// The page control the control is, or lies on.
QTabWidget* FindPageControl(const QWidget* control);
// Runs PageControlChange before the user (mouse or keys on the tabs) changes the page control's page.
void HookPageChanging(QTabWidget* pageControl);
// The next (or previous) visible, enabled page, after PageControlChange; round from the end.
void SelectNextPage(QTabWidget* pageControl, bool forward);
// Makes FormShortCut see the keys of the window first (before the MDI area's own Ctrl+Tab).
void HookFormShortCut(QWidget* form);

}  // namespace kv
