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
#include "general/KvGenelU.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/SkinManager.h"
#include "platform/ui/TColor.h"
#include "platform/ui/TFrame.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TsDBNavigator.h"

void TKvGenelCmp::SetFocus(QWidget* control)
{
    if (!control)
        return;
    // Bring every enclosing tab page to the front, outermost last, so the control can be seen.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* page = w;
        QWidget* stack = page->parentWidget();
        if (auto* stacked = qobject_cast<QStackedWidget*>(stack)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stacked->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                stacked->setCurrentWidget(page);
        }
    }
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
}

void TKvGenelCmp::AssignKvWinButton(TKvWinButton* button, const TKvValueStore* store)
{
    if (!button || !store)
        return;
    auto stored = [store](const char* name, int defaultValue) {
        return platform::StrToIntDef(store->ReadValue(QString::fromLatin1(name)).toString(), defaultValue);
    };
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

QWidget* TKvGenelCmp::ComponentParentBulClass(const QWidget* component, const QMetaObject& cls) const
{
    if (!component || component->isWindow())
        return nullptr;
    for (QWidget* w = component->parentWidget(); w; w = w->parentWidget()) {
        if (w->metaObject()->inherits(&cls))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool TKvGenelCmp::ComponentParentBulComp(const QWidget* component, const QWidget* target) const
{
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

void TKvGenelCmp::ActionListEnabled(QObject* actionList, bool enabled)
{
    if (!actionList)
        return;
    for (QAction* action : actionList->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (action->isVisible())
            action->setEnabled(enabled);
}

void TKvGenelCmp::SendDropdownMsg(QToolButton* button)
{
    if (button && button->isVisible() && button->isEnabled())
        button->showMenu();
}

namespace {

// Switches the skin's form-hide animation off for a scope.
class FormHideAnimationOff {
public:
    FormHideAnimationOff() : manager_(TsSkinManager::SkinActive() ? TsSkinManager::DefaultManager() : nullptr)
    {
        if (manager_) {
            saved_ = manager_->AnimEffects.FormHide;
            manager_->AnimEffects.FormHide = false;
        }
    }
    ~FormHideAnimationOff()
    {
        if (manager_)
            manager_->AnimEffects.FormHide = saved_;
    }

private:
    QPointer<TsSkinManager> manager_;
    bool saved_ = false;
};

QString MainWindowCaption()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            return w->windowTitle();
    return QGuiApplication::applicationDisplayName();
}

}  // namespace

int TKvGenelCmp::PanelFormGoster(QWidget* control, const QString& title, bool boyutKoru)
{
    if (!control)
        return QDialog::Rejected;
    FormHideAnimationOff animationOff;
    const QPointer<QWidget> oldParent = control->parentWidget();
    const QSize oldSize = control->size();

    QDialog form(QApplication::activeWindow());
    form.setWindowTitle(MainWindowCaption());
    form.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* header = new TKVFormHeader(&form);
    header->setObjectName(QStringLiteral("KVFormHeader1"));
    header->SetTitle(title);
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 5, 10);
    layout->setSpacing(0);
    layout->addWidget(header);
    form.resize(oldSize.width() + 5, header->height() + oldSize.height() + 10);

    // The control goes back to its parent, hidden, however the dialog ends.
    struct GiveBack {
        QWidget* control;
        const QPointer<QWidget>& parent;
        QDialog& form;
        TKVFormHeader* header;
        QSize oldSize;
        bool keepSize;
        ~GiveBack()
        {
            const QSize userSize(form.width() - 5, form.height() - header->height() - 10);
            control->hide();
            control->setParent(parent);
            control->resize(keepSize ? oldSize : userSize);
        }
    } giveBack{control, oldParent, form, header, oldSize, boyutKoru};

    control->setParent(&form);
    layout->addWidget(control, 1);
    control->show();
    const int result = form.exec();
    ThemeControlRefresh(control->parent() ? control->parent() : nullptr);
    return result;
}

void TKvGenelCmp::PanelPopupGoster(QWidget* control, QWidget* anchor, const QString& title, bool baslikGoster,
                                   bool aktiflestir)
{
    if (!control || !anchor)
        return;
    FormHideAnimationOff animationOff;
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

void TKvGenelCmp::PageControlHideAllTabs(QTabWidget* pageControl, QWidget* page)
{
    if (!pageControl)
        return;
    for (int i = 0; i < pageControl->count(); ++i)
        pageControl->setTabVisible(i, false);
    if (page)
        pageControl->setCurrentWidget(page);
}

void TKvGenelCmp::ComboDropDown(QObject* sender) { ComboBoxAutoDropDownWidht(qobject_cast<QComboBox*>(sender)); }

void TKvGenelCmp::ComboBoxAutoDropDownWidht(QComboBox* combo)
{
    if (!combo)
        return;
    int w = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const int itemWidth = GetTextWidth(combo->window(), combo->itemText(i));
        if (itemWidth > w)
            w = itemWidth + 25;
    }
    combo->view()->setMinimumWidth(w);
}

int TKvGenelCmp::GetTextWidth(const QWidget* form, const QString& text) const
{
    return form ? QFontMetrics(form->font()).horizontalAdvance(text) : 0;
}

void TKvGenelCmp::SBarProgressOlst(QProgressBar* gauge, QStatusBar* statusBar, int left, const QString& text)
{
    if (!gauge || !statusBar)
        return;
    gauge->setParent(statusBar);
    gauge->setRange(0, 0);
    gauge->setGeometry(left, 2, statusBar->width() - left, statusBar->height() - 2);
    QPalette palette = gauge->palette();
    palette.setColor(QPalette::Highlight, platform::ColorFromTColor(0xFF0000));
    gauge->setPalette(palette);
    gauge->setValue(0);
    gauge->setFormat(QStringLiteral("%p") + text);
    gauge->show();
}

void TKvGenelCmp::StatusBarRefresh(QStatusBar* statusBar)
{
    if (statusBar)
        statusBar->repaint();
}

void TKvGenelCmp::ThemeControlRefresh(QObject* owner)
{
    if (!owner)
        return;
    for (QWidget* w : owner->findChildren<QWidget*>()) {
        try {
            w->update();
        } catch (...) {
            // one control that cannot repaint does not keep the others from it
        }
    }
}

void TKvGenelCmp::DBComboStyleAyarla(const QList<QComboBox*>& combos)
{
    for (QComboBox* combo : combos)
        if (combo)
            combo->setEditable(!combo->isEnabled());
}

void TKvGenelCmp::ControlsEnabled(QWidget* container, bool enabled)
{
    if (!container)
        return;
    const bool skinned = TsSkinManager::SkinActive();
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->setEnabled(enabled);
        if (skinned || qobject_cast<QCheckBox*>(w))
            continue;
        QPalette palette = w->palette();
        const QColor face = enabled ? QApplication::palette().color(QPalette::Base)
                                    : QApplication::palette().color(QPalette::Button);
        palette.setColor(QPalette::Base, face);
        palette.setColor(QPalette::Window, face);
        w->setPalette(palette);
        if (w->metaObject()->indexOfProperty("Color") >= 0)
            w->setProperty("Color", face);
    }
}

QObject* TKvGenelCmp::FindComponent(const QObject* owner, const QString& name) const
{
    if (!owner)
        return nullptr;
    for (QObject* child : owner->children()) {
        if (qobject_cast<TFrame*>(child)) {
            if (QObject* found = FindComponent(child, name))
                return found;
            continue;
        }
        if (child->objectName() == name)
            return child;
    }
    return nullptr;
}

int TKvGenelCmp::ControlGetTopStart(const QObject* owner) const
{
    if (!owner)
        return 0;
    int height = 0;
    for (QObject* child : owner->children())
        if (auto* panel = qobject_cast<TPanel*>(child))
            if (panel->isVisibleTo(panel->parentWidget()) && panel->Align() == TPanel::TAlign::alTop)
                height += panel->height();
    return height;
}

void TKvGenelCmp::ControlExitMessage()
{
    if (QWidget* focused = QApplication::focusWidget()) {
        QFocusEvent exit(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(focused, &exit);
    }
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
