#pragma once
// Unit KvJvTabMenu: a tab bar with one tab per open window, and the per-window hook that keeps a
// tab in step with its window (added on attach, selected on activation, removed when the window is
// freed, caption and picture following the window's title bar).
#include <QPointer>
#include <QStringList>
#include <QTabBar>

class QMdiSubWindow;
class TKVFormHeader;
class TImageList;

class TKvTabMenu : public QTabBar {
    Q_OBJECT
public:
    explicit TKvTabMenu(QWidget* parent = nullptr);

    bool Active = false;
    int MinTabCount = 1;
    // Window names; entry i belongs to tab i.
    QStringList FormList;
    bool Busy = false;
    int MaxCaptionLength = 30;
    // Pictures of the tabs (the windows' title bar images).
    QPointer<TImageList> Images;

    // Attaches a hook to the window when the bar is active.
    void AddForm(QWidget* form);
    int AddTab(const QString& caption);
    void SetTabImageIndex(int index, int imageIndex);
    // Visible when active and holding at least MinTabCount tabs.
    void UpdateVisibility();
    QWidget* FormOfTab(int index) const;

private:
    friend class TFormEventControl;
    QList<QPointer<QWidget>> forms_;  // parallel to FormList
};

class TFormEventControl : public QObject {
    Q_OBJECT
public:
    TFormEventControl(QWidget* owner, TKvTabMenu* tabMenu);

    QPointer<TKvTabMenu> TabMenu;
    QPointer<TKVFormHeader> Header;
    // Index of the window's tab, or -1 when it got none.
    int TabIndex() const;

    void CaptionRefresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Attach();
    void WatchFrame();
    void Activated();
    static void Detach(TKvTabMenu* menu, const QString& name);

    QString formName_;
    QPointer<QMdiSubWindow> frame_;
    bool hasTab_ = false;
};
