#pragma once
// Control helpers of the service component that need no component. TKvGenelCmp's methods of the
// same names forward to them.
#include <QList>
#include <QPointer>
#include <QString>

#include "platform/ui/Application.h"

class QComboBox;
class QMetaObject;
class QObject;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;
class TKvValueStore;
class TKvWinButton;
class TsDBNavigator;
class TsSkinManager;

namespace kv {

using platform::MainWindow;
using platform::MainWindowCaption;
// Brings the control's tab page to the front, then focuses the control when it can take focus.
void SetFocus(QWidget* control);
// Applies the stored colours BUTON_FONTCOLOR, BUTON_OVERCOLOR, BUTON_STARTCOLOR, BUTON_ENDCOLOR.
void AssignKvWinButton(TKvWinButton* button, const TKvValueStore* store);
// The nearest ancestor (up to and including the window) of the class; null for a window itself.
QWidget* ComponentParentBulClass(const QWidget* component, const QMetaObject& cls);
// True when the target lies on the way from the component up to its window.
bool ComponentParentBulComp(const QWidget* component, const QWidget* target);
// Enables or disables every visible action among the list's own actions.
void ActionListEnabled(QObject* actionList, bool enabled);
// Opens the drop-down menu of a visible, enabled tool button.
void SendDropdownMsg(QToolButton* button);
// Shows the control in a temporary modal window under a title bar; the control is given back to
// its parent, hidden, whatever happens. Returns the window's modal result: 2 (mrCancel) for Esc or
// the close box, else the ModalResult of the control's button that closed it.
int PanelFormGoster(QWidget* control, const QString& title, bool boyutKoru);
void PageControlHideAllTabs(QTabWidget* pageControl, QWidget* page);
void ComboDropDown(QObject* sender);
// Widens the drop-down list to its widest item (plus a 25-pixel margin).
void ComboBoxAutoDropDownWidht(QComboBox* combo);
int GetTextWidth(const QWidget* form, const QString& text);
// Puts a progress gauge on a status bar from the left position to the right edge.
void SBarProgressOlst(QProgressBar* gauge, QStatusBar* statusBar, int left, const QString& text);
void StatusBarRefresh(QStatusBar* statusBar);
// Repaints every control the owner holds; a failing one does not stop the others.
void ThemeControlRefresh(QObject* owner);
// Drop-down lists while enabled, editable drop-downs while disabled.
void DBComboStyleAyarla(const QList<QComboBox*>& combos);
// Enables or disables the container's child controls and colours their faces accordingly.
void ControlsEnabled(QWidget* container, bool enabled);
// Controls whose parts are their own (edits, buttons, combos, grids, navigators): what they are made
// of is no component of the window. A scroll box holds the window's controls.
bool HasOwnParts(const QObject* object);
// The components a window (or frame) owns, as its designer laid them out: its objects at any depth
// in creation order, except what lies inside a frame (the frame's own) or inside another window
// (a dialog or popup is one component; what it holds is its own), nor the parts of a control
// (HasOwnParts). A page control's sheets come in their tab order.
QList<QObject*> OwnedComponents(const QObject* owner);
// The owned components with every frame replaced, at its place, by its own components (at any depth
// of frames): the order in which the library walks a form.
QList<QObject*> ComponentsWithFrames(const QObject* owner);
// The object has a property of the name, declared or set at run time (the library reads the
// published properties of host forms and controls by name).
bool HasProperty(const QObject* object, const char* name);
// The first of ComponentsWithFrames with the exact name: frames are searched, not matched.
QObject* FindComponent(const QObject* owner, const QString& name);
// Total height of the owner's visible controls that follow its top edge.
int ControlGetTopStart(const QObject* owner);
// Makes each (skinned) panel paint its own background afresh.
void PanelBackground(const QList<QWidget*>& controls);
// Makes the focused control commit its edit as if it had lost the focus.
void ControlExitMessage();
// Shows the control in a popup under the anchor (above it when the screen ends below), with or
// without a title bar, activated or not; the owner's end frees a popup still open.
void PanelPopupGoster(QWidget* control, QWidget* anchor, const QString& title, bool baslikGoster, bool aktiflestir,
                      QObject* sahip);
// Gives the navigator the images, hints and captions of the template of its size (16 below a
// height of 32, else 32); nothing when that template is missing.
void NavigatorResimAktar(TsDBNavigator* navigator, const TsDBNavigator* sablon16, const TsDBNavigator* sablon32);
// Captions show only while the navigator's buttons are wide enough for them.
void NavigatorResize(TsDBNavigator* navigator);

// Switches the skin's form-hide animation off for a scope.
class FormHideAnimationOff {
public:
    FormHideAnimationOff();
    ~FormHideAnimationOff();
    FormHideAnimationOff(const FormHideAnimationOff&) = delete;
    FormHideAnimationOff& operator=(const FormHideAnimationOff&) = delete;

private:
    QPointer<TsSkinManager> manager_;
    bool saved_ = false;
};

// The wait cursor of the resources as screen cursor 1: written to the temporary folder, loaded and
// deleted. A cursor is a nicety: nothing fails without it.
void BeklemeImleciYukle(const QString& tempDir);

}  // namespace kv
