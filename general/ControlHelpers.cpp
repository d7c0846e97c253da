// Control helpers for the windows of host programs.
#include "general/ControlHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "components/KVFormHeader.h"
#include "components/K_PanelPopupFormU.h"
#include "components/KvStorage.h"
#include "components/KvWinButton.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ScreenCursors.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TFrame.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TsDBNavigator.h"

namespace kv {

// The skin manager is taken only while a skin is active; with none, manager_ stays null and
// neither the constructor nor the destructor touches any setting.
FormHideAnimationOff::FormHideAnimationOff()
    : manager_(TsSkinManager::SkinActive() ? TsSkinManager::DefaultManager() : nullptr)
{
    // The previous value is saved before switching it off, so the destructor restores exactly what
    // was there, also when this scope sits inside another one that already switched it off.
    if (manager_) {
        saved_ = manager_->AnimEffects.FormHide;
        manager_->AnimEffects.FormHide = false;
    }
}

FormHideAnimationOff::~FormHideAnimationOff()
{
    // manager_ is a QPointer, so a manager freed during the scope reads as null here and nothing
    // is written back.
    if (manager_)
        manager_->AnimEffects.FormHide = saved_;
}

void SetFocus(QWidget* control)
{
    if (!control)
        return;
    // Bring every enclosing tab page to the front, outermost last, so the control can be seen.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        // At each level the widget is treated as a page and its parent as a possible stack. A
        // stack directly inside a tab widget is switched through the tab widget, so its tab bar
        // follows; any other stack is switched directly.
        QWidget* page = w;
        QWidget* stack = page->parentWidget();
        if (auto* stacked = qobject_cast<QStackedWidget*>(stack)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stacked->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                stacked->setCurrentWidget(page);
        }
    }
    // Pages are brought forward even when the control cannot take focus; only the focus call
    // depends on it being enabled and focusable.
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
}

void AssignKvWinButton(TKvWinButton* button, const TKvValueStore* store)
{
    if (!button || !store)
        return;
    // Reads the stored value as text and converts it to an integer, passing each colour's own
    // default to StrToIntDef.
    auto stored = [store](const char* name, int defaultValue) {
        return platform::StrToIntDef(store->ReadValue(QString::fromLatin1(name)).toString(), defaultValue);
    };
    // One palette copy serves both writes: it still carries the text colour when the button colour
    // is added, so the second setPalette keeps both.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, platform::ColorFromTColor(stored("BUTON_FONTCOLOR", 0)));
    button->setPalette(palette);
    button->OverColor = platform::ColorFromTColor(stored("BUTON_OVERCOLOR", 128));
    button->SetStyleFlag(true);
    button->SetStartColor(platform::ColorFromTColor(stored("BUTON_STARTCOLOR", 0xFFFFFF)));
    const QColor end = platform::ColorFromTColor(stored("BUTON_ENDCOLOR", 0xECA077));
    button->SetEndColor(end);
    palette.setColor(QPalette::Button, end);
    button->setPalette(palette);
}

QWidget* ComponentParentBulClass(const QWidget* component, const QMetaObject& cls)
{
    // A window yields null. For other widgets the component itself is never matched, even when it
    // inherits cls, because the walk starts at its parent.
    if (!component || component->isWindow())
        return nullptr;
    for (QWidget* w = component->parentWidget(); w; w = w->parentWidget()) {
        if (w->metaObject()->inherits(&cls))
            return w;
        // The window is tested before the break, so it can be the answer but nothing outside it
        // can.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool ComponentParentBulComp(const QWidget* component, const QWidget* target)
{
    // A target equal to the component is not found. The walk starts at its parent, and the window,
    // compared before the break, is the last widget checked.
    if (!component || component->isWindow())
        return false;
    for (QWidget* w = component->parentWidget(); w; w = w->parentWidget()) {
        if (w == target)
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

void ActionListEnabled(QObject* actionList, bool enabled)
{
    if (!actionList)
        return;
    // Only direct child actions are visited, and hidden ones keep their enabled state, so actions
    // hidden on purpose are not switched back on with the rest.
    for (QAction* action : actionList->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (action->isVisible())
            action->setEnabled(enabled);
}

void SendDropdownMsg(QToolButton* button)
{
    if (button && button->isVisible() && button->isEnabled())
        button->showMenu();
}

namespace {

// Differs from QDialog's Accepted (1) and Rejected (0), so a cancel is told apart from them.
constexpr int kMrCancel = 2;

// The temporary window of PanelFormGoster. It gives the control back to its parent, hidden, however
// it ends: also when the window it opened over is freed while it shows, and frees it with it.
class PanelDialog : public QDialog {
public:
    // The active window becomes the dialog's parent, so freeing that window frees the dialog too.
    // The control's parent and size are read here, before PanelFormGoster reparents it.
    PanelDialog(QWidget* control, bool keepSize)
        : QDialog(QApplication::activeWindow()),
          control_(control),
          parent_(control->parentWidget()),
          oldSize_(control->size()),
          keepSize_(keepSize)
    {}
    ~PanelDialog() override
    {
        if (!control_)
            return;
        // Subtracts the layout's margins and the header. A 300x200 control under a 30-pixel header
        // opens a 305x240 window; widened to 405x290, it gives back 400x250.
        const QSize userSize(width() - 5, height() - (header ? header->height() : 0) - 10);
        control_->hide();
        // This body runs before QWidget's destructor frees the children, so the control is moved
        // out while it still exists and is not freed with the dialog.
        control_->setParent(parent_);
        // keepSize restores the size the control had before opening; otherwise it keeps the size
        // the user left.
        control_->resize(keepSize_ ? oldSize_ : userSize);
    }
    // Set by PanelFormGoster after construction; the destructor allows it to be null.
    TKVFormHeader* header = nullptr;

    // Esc and the close box cancel: the window's modal result is mrCancel, which hosts compare with.
    void reject() override { done(kMrCancel); }

private:
    // QPointers, so a control or parent freed while the dialog shows reads as null.
    QPointer<QWidget> control_;
    QPointer<QWidget> parent_;
    QSize oldSize_;
    bool keepSize_;
};

}  // namespace

int PanelFormGoster(QWidget* control, const QString& title, bool boyutKoru)
{
    if (!control)
        return QDialog::Rejected;
    FormHideAnimationOff animationOff;
    const QPointer<QWidget> oldParent = control->parentWidget();
    const QSize oldSize = control->size();

    // Held in a QPointer because its parent window may free it during exec.
    QPointer<PanelDialog> form = new PanelDialog(control, boyutKoru);
    form->setWindowTitle(MainWindowCaption());
    form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* header = new TKVFormHeader(form);
    form->header = header;
    header->setObjectName(QStringLiteral("KVFormHeader1"));
    header->SetTitle(title);
    auto* layout = new QVBoxLayout(form);
    // The 5 and 10 here match the window size below and the destructor's subtraction, so an
    // unchanged window gives the control back at its own size.
    layout->setContentsMargins(0, 0, 5, 10);
    layout->setSpacing(0);
    layout->addWidget(header);
    form->resize(oldSize.width() + 5, header->height() + oldSize.height() + 10);

    // Reparenting hides a widget in Qt, so it is shown again after joining the layout. Stretch 1
    // gives it all the space under the header.
    control->setParent(form);
    layout->addWidget(control, 1);
    control->show();
    int result = form->exec();
    // A window freed under the dialog takes the dialog with it: that is no answer, a cancel.
    if (!form)
        result = kMrCancel;
    // Deleting a null QPointer does nothing, so this covers both endings; the dialog's destructor
    // gives the control back.
    delete form;
    // The control is back: its owner, the window it belongs to, is drawn again.
    ThemeControlRefresh(oldParent ? oldParent->window() : nullptr);
    return result;
}

void PageControlHideAllTabs(QTabWidget* pageControl, QWidget* page)
{
    if (!pageControl)
        return;
    // Only the tab buttons are hidden; pages can still be switched from code, which is how the
    // page argument is shown. A null page leaves the current page.
    for (int i = 0; i < pageControl->count(); ++i)
        pageControl->setTabVisible(i, false);
    if (page)
        pageControl->setCurrentWidget(page);
}

// A sender that is not a combo box casts to null, which the callee ignores.
void ComboDropDown(QObject* sender) { ComboBoxAutoDropDownWidht(qobject_cast<QComboBox*>(sender)); }

void ComboBoxAutoDropDownWidht(QComboBox* combo)
{
    if (!combo)
        return;
    int w = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const int itemWidth = GetTextWidth(combo->window(), combo->itemText(i));
        if (itemWidth > w)
            w = itemWidth + 25;
    }
    // Only the list view's minimum width changes, so the drop-down can be wider than the closed
    // combo. An empty combo sets 0.
    combo->view()->setMinimumWidth(w);
}

int GetTextWidth(const QWidget* form, const QString& text)
{
    // Measured with the window's font, not the control's own; a null form gives 0.
    return form ? QFontMetrics(form->font()).horizontalAdvance(text) : 0;
}

void SBarProgressOlst(QProgressBar* gauge, QStatusBar* statusBar, int left, const QString& text)
{
    if (!gauge || !statusBar)
        return;
    gauge->setParent(statusBar);
    // A range of 0 to 0 makes a Qt progress bar show a busy indicator instead of a fill.
    gauge->setRange(0, 0);
    // In an 800x22 status bar with left 200, the gauge is 600x20 at (200, 2).
    gauge->setGeometry(left, 2, statusBar->width() - left, statusBar->height() - 2);
    QPalette palette = gauge->palette();
    palette.setColor(QPalette::Highlight, platform::ColorFromTColor(0xFF0000));
    gauge->setPalette(palette);
    gauge->setValue(0);
    // %p is Qt's percentage placeholder; the caller's text follows it.
    gauge->setFormat(QStringLiteral("%p") + text);
    // Needed because setParent above hid the gauge.
    gauge->show();
}

void StatusBarRefresh(QStatusBar* statusBar)
{
    // repaint paints at once, unlike update, so the bar is current before further work runs.
    if (statusBar)
        statusBar->repaint();
}

void ThemeControlRefresh(QObject* owner)
{
    if (!owner)
        return;
    // findChildren searches every depth; update only schedules each repaint.
    for (QWidget* w : owner->findChildren<QWidget*>()) {
        try {
            w->update();
        } catch (...) {
            // one control that cannot repaint does not keep the others from it
        }
    }
}

void PanelBackground(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (!control)
            continue;
        // Parent background on and at once off again: the panel paints its own face once more.
        control->setAutoFillBackground(true);
        control->setAutoFillBackground(false);
        control->update();
    }
}

void DBComboStyleAyarla(const QList<QComboBox*>& combos)
{
    for (QComboBox* combo : combos)
        if (combo)
            combo->setEditable(!combo->isEnabled());
}

void ControlsEnabled(QWidget* container, bool enabled)
{
    if (!container)
        return;
    // Read once for the loop. With a skin active only the enabled state changes, and the faces are
    // left to the skin.
    const bool skinned = TsSkinManager::SkinActive();
    // Only direct children are recoloured; deeper controls follow their container's enabled state
    // but keep their colours.
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setEnabled(enabled);
        if (skinned || qobject_cast<QCheckBox*>(w))
            continue;
        QPalette palette = w->palette();
        const QColor face =
            enabled ? QApplication::palette().color(QPalette::Base) : QApplication::palette().color(QPalette::Button);
        palette.setColor(QPalette::Base, face);
        palette.setColor(QPalette::Window, face);
        w->setPalette(palette);
        // indexOfProperty finds only declared properties, so a dynamic Color property is not set.
        if (w->metaObject()->indexOfProperty("Color") >= 0)
            w->setProperty("Color", face);
    }
}

namespace {

// Appends depth-first. With a form holding a panel that contains an edit and a frame F with a
// combo, false gives panel, edit, F; true gives panel, edit, combo.
void CollectOwned(const QObject* parent, QList<QObject*>& out, bool intoFrames)
{
    for (QObject* child : parent->children()) {
        const bool frame = qobject_cast<TFrame*>(child) != nullptr;
        if (!frame || !intoFrames)
            out.append(child);
        const auto* widget = qobject_cast<const QWidget*>(child);
        // Descending stops at a frame in the false mode, at any window and at controls with their
        // own parts; the child itself was already listed.
        if ((frame && !intoFrames) || (widget && widget->isWindow()) || HasOwnParts(child))
            continue;
        // Pages are taken from the tab widget rather than from its children, so its internal
        // children are not walked.
        if (const auto* pages = qobject_cast<const QTabWidget*>(child)) {
            // Its sheets in their tab order (a widget's children follow their stacking).
            for (int i = 0; i < pages->count(); ++i) {
                out.append(pages->widget(i));
                CollectOwned(pages->widget(i), out, intoFrames);
            }
            continue;
        }
        CollectOwned(child, out, intoFrames);
    }
}

}  // namespace

bool HasOwnParts(const QObject* object)
{
    // A QScrollArea is also a QAbstractScrollArea; testing it first keeps the controls placed in
    // it in the walk.
    if (qobject_cast<const QScrollArea*>(object))
        return false;
    return qobject_cast<const QAction*>(object) || qobject_cast<const TsDBNavigator*>(object) ||
           qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object) ||
           qobject_cast<const QLineEdit*>(object) || qobject_cast<const QAbstractButton*>(object) ||
           qobject_cast<const QTabBar*>(object) || qobject_cast<const QAbstractScrollArea*>(object);
}

QList<QObject*> OwnedComponents(const QObject* owner)
{
    QList<QObject*> out;
    if (owner)
        CollectOwned(owner, out, false);
    return out;
}

QList<QObject*> ComponentsWithFrames(const QObject* owner)
{
    QList<QObject*> out;
    if (owner)
        CollectOwned(owner, out, true);
    return out;
}

bool HasProperty(const QObject* object, const char* name)
{
    // Declared properties come from the meta-object, those added with setProperty from
    // dynamicPropertyNames. A null object has none.
    return object &&
           (object->metaObject()->indexOfProperty(name) >= 0 || object->dynamicPropertyNames().contains(name));
}

QObject* FindComponent(const QObject* owner, const QString& name)
{
    // Frames are not in this list, so a frame's own name never matches while controls inside it
    // do; the first match in walk order wins.
    for (QObject* component : ComponentsWithFrames(owner))
        if (component->objectName() == name)
            return component;
    return nullptr;
}

int ControlGetTopStart(const QObject* owner)
{
    if (!owner)
        return 0;
    // Every control the owner holds, at any depth (a form owns the controls of its panels too), the
    // title bar among them.
    int height = 0;
    // Hidden panels and panels aligned elsewhere add nothing: two visible top panels of 30 and 25
    // give 55.
    for (TPanel* panel : owner->findChildren<TPanel*>())
        if (!panel->isHidden() && panel->Align() == TPanel::TAlign::alTop)
            height += panel->height();
    return height;
}

void ControlExitMessage()
{
    if (QWidget* focused = QApplication::focusWidget()) {
        // A synthetic FocusOut: focus stays where it is, but the control reacts as on losing it.
        QFocusEvent exit(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(focused, &exit);
    }
}

void PanelPopupGoster(QWidget* control, QWidget* anchor, const QString& title, bool baslikGoster, bool aktiflestir,
                      QObject* sahip)
{
    if (!control || !anchor)
        return;
    kv::FormHideAnimationOff animationOff;
    // Created without a parent; K_PanelPopupFormF points at the newest popup.
    auto* popup = new TK_PanelPopupFormF;
    K_PanelPopupFormF = popup;
    // The owner frees a popup that is still open when it goes.
    if (sahip)
        QObject::connect(sahip, &QObject::destroyed, popup, &QObject::deleteLater);
    TKVFormHeader* header = popup->KVFormHeader1;
    header->setVisible(baslikGoster);
    popup->HostedControl = control;
    popup->HostedParent = control->parentWidget();
    // Reparenting hides the control, hence the show after it is placed.
    control->setParent(popup);
    // One pixel of space above the control, under the header when one shows.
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
    // A popup that would pass the available width is pulled back to end 10 pixels before it; the
    // same holds vertically.
    if (x + popup->width() > work.width())
        x = work.width() - popup->width() - 10;
    if (y + popup->height() > work.height())
        y = work.height() - popup->height() - 10;
    const int anchorBottom = p.y() + anchor->height();
    // A popup that would cover the anchor's bottom edge goes above it. With an anchor at y 700 and
    // height 20, a popup 100 high and an area 768 high, y is 721, pulled up to 658; that spans
    // 720, so y becomes 599.
    if (y <= anchorBottom && y + popup->height() >= anchorBottom)
        y = p.y() - popup->height() - 1;
    popup->move(x, y);
    if (aktiflestir) {
        popup->show();
        popup->activateWindow();
    } else {
        // WA_ShowWithoutActivating leaves the keyboard focus in the current window.
        popup->setAttribute(Qt::WA_ShowWithoutActivating);
        popup->show();
    }
    // Repaints what remains in the former parent now that the control has moved out.
    ThemeControlRefresh(popup->HostedParent);
}

void NavigatorResimAktar(TsDBNavigator* navigator, const TsDBNavigator* sablon16, const TsDBNavigator* sablon32)
{
    if (!navigator)
        return;
    // Height 24 takes sablon16; 32 or more takes sablon32.
    const TsDBNavigator* sablon = navigator->height() < 32 ? sablon16 : sablon32;
    if (!sablon)
        return;
    navigator->SetImages(sablon->Images());
    navigator->SetFirstImageIndex(sablon->FirstImageIndex());
    navigator->SetHints(sablon->Hints());
    navigator->Caption = sablon->Caption;
    // Hooked so captions follow later resizes too, besides the call at the end.
    navigator->OnResize = [](QObject* sender) { NavigatorResize(qobject_cast<TsDBNavigator*>(sender)); };
    const QObjectList own = navigator->children();
    const QObjectList templateOwn = sablon->children();
    // Buttons are paired with the template's by position in the children lists. A missing position
    // gives null from value, and that button keeps its caption.
    for (int i = 0; i < own.size(); ++i) {
        auto* button = qobject_cast<TsNavButton*>(own[i]);
        if (!button)
            continue;
        if (auto* source = qobject_cast<TsSpeedButton*>(templateOwn.value(i)))
            button->SetCaption(source->Caption());
        // Bold is cleared whether or not a caption came across.
        QFont f = button->font();
        f.setBold(false);
        button->setFont(f);
    }
    NavigatorResize(navigator);
}

void NavigatorResize(TsDBNavigator* navigator)
{
    if (!navigator)
        return;
    const QObjectList own = navigator->children();
    auto* first = own.isEmpty() ? nullptr : qobject_cast<QWidget*>(own.first());
    // The first child's width decides for all: a first button 85 wide shows captions, 84 hides
    // them. With no children, or a first child that is no widget, captions are hidden.
    const bool showCaption = first && first->width() >= 85;
    for (QObject* child : own)
        if (auto* button = qobject_cast<TsNavButton*>(child))
            button->SetShowCaption(showCaption);
}

void BeklemeImleciYukle(const QString& tempDir)
{
    try {
        // A resource that cannot be opened ends the call with the cursor unchanged.
        QFile resource(QStringLiteral(":/kvgenel/KVCURSOR1"));
        if (!resource.open(QIODevice::ReadOnly))
            return;
        const QByteArray image = resource.readAll();
        // tempDir is joined without a separator, so it must end with one.
        const QString path = tempDir + QStringLiteral("crs.ani");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        // A short write counts as a failure, so no cursor is loaded from a partial file.
        const bool written = file.write(image) == image.size();
        file.close();
        const std::optional<QCursor> cursor = written ? platform::LoadCursorFile(path) : std::nullopt;
        // Removed whether or not loading worked; only a loaded cursor becomes screen cursor 1.
        QFile::remove(path);
        if (cursor)
            platform::SetScreenCursor(1, *cursor);
    } catch (...) {}
}

}  // namespace kv
