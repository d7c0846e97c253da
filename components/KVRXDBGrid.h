#pragma once
// Unit KVRXDBGrid: TKVRXDBGrid, the data grid of the library's list forms, on the grid base
// TJvDBGrid. It adds:
//   - striped rows: odd records get StripeColor where the cell would be window-coloured, unless the
//     program paints the cells itself (OnGetCellParams);
//   - three in-place editors laid over the focused cell: a date edit for date and timestamp fields,
//     a time edit for time fields (and timestamp columns whose DropDownRows is 99), a check box for
//     the fields named in BoolControlsList; typing or F2 goes into them. An editor keeps inside its
//     cell's row and is hidden while that cell is out of sight, keeping what was typed;
//   - the date-and-time group for the timestamp fields named in TStampControlsList (F2 or typing),
//     and the memo panel for memo and BLOB fields (double click), both on the shared popup form,
//     shown through the service component;
//   - GetFilterCode: " AND <F_FieldOrigin> IN (...)" from the values of the rows the user selected;
//   - detail grids, the End rule (KeyVK_END), and the entry points of the find, customise and
//     selected-output dialogs and of the shared popup menu.
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TJvDBGrid.h"

class IKvGenel;
class TKvDGCheckBox;
class TKvDGDateEdit;
class TKvDGTimeEdit;
class TKVRXDBGrid;

enum TKvGridPopupMenuType { gptFullMenu, gptExcel };
enum TKVDBGridDGType { dgtDetail, dgtSubTotal };

class TDetailGrids;

// One detail grid: only sub-total grids follow the grid into its exports. The reference clears
// itself when that grid goes away.
class TDetailGrid {
public:
    explicit TDetailGrid(TDetailGrids* collection) : collection_(collection) {}
    TKVRXDBGrid* Grid() const { return grid_; }
    void SetGrid(TKVRXDBGrid* grid) { grid_ = grid; }
    TKVDBGridDGType GridType = dgtDetail;
    int Index() const;
    QString DisplayName() const { return QStringLiteral("Item %1").arg(Index()); }

private:
    TDetailGrids* collection_;
    QPointer<TKVRXDBGrid> grid_;
};

class TDetailGrids {
public:
    int Count() const { return int(items_.size()); }
    TDetailGrid* Items(int index) const;  // raises on a bad index
    TDetailGrid* operator[](int index) const { return Items(index); }
    TDetailGrid* Add();
    void Delete(int index);
    void Clear() { items_.clear(); }
    int IndexOf(const TDetailGrid* item) const;

private:
    std::vector<std::unique_ptr<TDetailGrid>> items_;
};

class TKVRXDBGrid : public TJvDBGrid {
    Q_OBJECT
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(bool KeyVK_END MEMBER KeyVK_END)
    Q_PROPERTY(QString KV_IniEkParam MEMBER KV_IniEkParam)
    Q_PROPERTY(bool DefaultPopupMenu READ DefaultPopupMenu WRITE SetDefaultPopupMenu)
    Q_PROPERTY(bool GridSaveMD5 MEMBER GridSaveMD5)
    Q_PROPERTY(QStringList BoolControlsList READ BoolControlsList WRITE SetBoolControlsList)
    Q_PROPERTY(QStringList TStampControlsList READ TStampControlsList WRITE SetTStampControlsList)
    Q_PROPERTY(QString F_FieldOrigin MEMBER F_FieldOrigin)
    Q_PROPERTY(QString F_FilterGroup MEMBER F_FilterGroup)

public:
    static constexpr int kStripeColor = 0xFFF4EA;  // light blue ($BBGGRR)

    explicit TKVRXDBGrid(QWidget* parent = nullptr);
    ~TKVRXDBGrid() override;

    QString About() const { return QStringLiteral("s1.09"); }
    void SetAbout(const QString&) {}

    // The service component: translation, folders and the modal panel window of the memo panel and
    // the date-and-time group, the dialogs and exports. Not owned.
    IKvGenel* KvGenel = nullptr;

    // Shows export progress; clears itself when the status bar goes away.
    QStatusBar* StatusBar() const { return statusBar_; }
    void SetStatusBar(QStatusBar* statusBar) { statusBar_ = statusBar; }
    // False: Ctrl+End does nothing (End alone still moves to the last column).
    bool KeyVK_END = true;
    // After the customise dialog closed with OK, and after the popup menu loaded a layout.
    std::function<void(QObject* sender)> OnCustomize;
    // Suffix of the grid's layout file names.
    QString KV_IniEkParam;
    TDetailGrids& KV_DetailGrid() { return detailGrids_; }
    const TDetailGrids& KV_DetailGrid() const { return detailGrids_; }
    // False detaches the shared popup menu; True attaches nothing by itself.
    bool DefaultPopupMenu() const { return defaultPopupMenu_; }
    void SetDefaultPopupMenu(bool value);
    // Saved layout file names carry a digest of the field names.
    bool GridSaveMD5 = false;
    // Fields edited with the in-place check box, and timestamp fields edited through the
    // date-and-time group (names, letter case ignored); the setters copy the lists.
    QStringList BoolControlsList() const { return boolControls_; }
    void SetBoolControlsList(const QStringList& names) { boolControls_ = names; }
    QStringList TStampControlsList() const { return stampControls_; }
    void SetTStampControlsList(const QStringList& names) { stampControls_ = names; }
    // The column expression of the multi-select filter, and the Origin of the field whose values it
    // collects; the filter group the grid answers.
    QString F_FieldOrigin;
    QString F_FilterGroup;
    TKvGridPopupMenuType Kv_PopupMenuType = gptFullMenu;
    // The stripe colour of odd records; clNone switches striping off.
    int StripeColor() const { return stripeColor_; }
    void SetStripeColor(int color);

    // " AND <F_FieldOrigin> IN (...)" from the selected rows' values, for the filter group the grid
    // answers (exact); "" for another group, without F_FieldOrigin, a field of that Origin or a
    // selected row. Built from the selection as it is now; while the dataset is closed, from the
    // selection it had when it closed.
    Q_INVOKABLE QString GetFilterCode(const QString& FilterGroup);
    // The fragment last built.
    QString MultiSelectFilter() const { return multiSelectFilter_; }
    // The fragment of the selected rows of the grid's dataset now.
    QString BuildMultiSelectFilter();

    // Installs the grid's hook on the dataset it is bound to now (its BeforeClose keeps the
    // selection's filter); once. Runs by itself when the grid is first shown.
    void Loaded();

    // Shows the find dialog for this grid (an open dataset needed).
    Q_INVOKABLE void ExecuteFindDialog();
    // The date-and-time group for the selected timestamp field (through the service component).
    void ShowDateTimeGroup();
    // The memo panel for the selected memo or BLOB field (through the service component).
    void ShowMemoPanel();

    // The context menu; the shared popup menu when a popup-menu host exists.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    TKvDGDateEdit* DateEditor() const { return dateEdit_; }
    TKvDGTimeEdit* TimeEditor() const { return timeEdit_; }
    TKvDGCheckBox* CheckEditor() const { return checkBox_; }
    // An in-place editor hands a key back: the grid takes the focus and the key (Up, Down, Tab).
    void EditorKey(int key);
    // The grid is taking the focus from an in-place editor whose cell went out of sight: the editor
    // keeps what was typed, to be written with the record, and shows it again over its cell.
    bool ParkingEditor() const { return parking_; }
    // Whether the field's name is one of the list's (letter case ignored).
    static bool InList(const QStringList& list, const QString& name);

protected:
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
    void DblClick() override;
    void ColExit() override;
    void GetCellParams(TField* field, platform::TFont& font, int& background, bool highlight) override;
    void DrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state) override;

    bool CellShowsText(const QModelIndex& index) const override;

    // Cells with an editor of their own never open the grid's line editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Scrolls, resizes and moves of the current cell take the editor along.
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    struct BeforeCloseHook;
    // The user may change the column's field here: the grid edits and neither it nor the column is
    // read-only.
    bool ColumnEditable(const TColumn* column) const;
    bool SelectedColumnEditable() const;
    // The in-place editor the column's cells get; nullptr for the grid's own line editor.
    QWidget* EditorForColumn(const TColumn* column) const;
    void PlaceEditor(const QRect& rect, TColumn* column);
    // The width the date editor needs to show a whole date beside its button.
    int DateEditorWidth() const;
    // Lays the editor over the current cell now, without waiting for the cell to be painted.
    void PlaceEditorAtCurrentCell();
    void HideEditor(QWidget* editor);
    void HideEditors();
    // Lays the editor showing over the current cell again, or hides it when that cell is out of
    // sight or takes another editor.
    void FollowCurrentCell();
    bool EditorBoundTo(QWidget* editor, const QString& fieldName) const;
    // Focuses the editor of the selected field, when it is bound to it and can take the focus.
    QWidget* EditorOfSelectedField() const;
    void GridBeforeClose(TDataSet* dataSet);
    void RemoveHook();

    QPointer<QStatusBar> statusBar_;
    TDetailGrids detailGrids_;
    bool defaultPopupMenu_ = true;
    QStringList boolControls_, stampControls_;
    int stripeColor_;
    QString multiSelectFilter_;
    QPointer<QMenu> popupMenu_;
    // The editors are the grid's own children.
    TKvDGDateEdit* dateEdit_;
    TKvDGTimeEdit* timeEdit_;
    TKvDGCheckBox* checkBox_;
    // The dataset the BeforeClose hook went on, and the handler it replaced.
    QPointer<TDataSet> hookedDataSet_;
    TDataSetNotifyEvent savedBeforeClose_;
    bool loaded_ = false;
    bool placing_ = false;
    bool parking_ = false;
};

// The popup menu's customise item: the column customisation dialog for the grid (an open dataset
// needed); OnCustomize follows an OK.
void ShowCustomizeDialog(TKVRXDBGrid* grid);
// The popup menu's selected-output item (a data source needed).
void ShowSelectedOutput(TKVRXDBGrid* grid);
