#pragma once
// TJvDBGrid: the data grid the library's grid derives from, a QTableView over a data source with the
// Windows grid's ways:
//   - Columns (field, title, width, visibility, colours, fonts, alignment, read-only flag, pick list,
//     order), made from the dataset's fields until the program sets its own;
//   - Options (titles, indicator, editing, row select, always show selection, confirm delete,
//     multi-select, tabs, lines, column resize) and ReadOnly;
//   - SelectedRows: the rows picked with multi-select, as bookmarks;
//   - FixedCols: that many leftmost visible columns stay put when the grid scrolls sideways;
//   - the current cell follows the dataset's cursor, and moving the current cell moves the cursor;
//   - per-cell colour and font (OnGetCellParams, GetCellParams) and drawing (OnDrawColumnCell,
//     DrawColumnCell), title clicks (which leave the current cell where it is), key and double-click
//     hooks for a derived grid;
//   - in-place editing through a field link: typing puts the dataset into edit mode (AutoEdit), the
//     editor's text reaches the field when the editor closes or the record is posted, leaving the row
//     posts it, Esc drops the typed text and a second Esc cancels the record.
// Reading cells for painting moves no cursor and fires no dataset event.
#include <QAbstractItemDelegate>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>

#include "platform/db/DataSource.h"
#include "platform/ui/BookmarkList.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/TFont.h"

class DataSourceModel;
class DBGridModel;
class DBGridDelegate;

enum TDBGridOption : unsigned {
    dgEditing = 1u << 0,
    dgAlwaysShowEditor = 1u << 1,
    dgTitles = 1u << 2,
    dgIndicator = 1u << 3,
    dgColumnResize = 1u << 4,
    dgColLines = 1u << 5,
    dgRowLines = 1u << 6,
    dgTabs = 1u << 7,
    dgRowSelect = 1u << 8,
    dgAlwaysShowSelection = 1u << 9,
    dgConfirmDelete = 1u << 10,
    dgCancelOnExit = 1u << 11,
    dgMultiSelect = 1u << 12,
};
using TDBGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

class TJvDBGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr TDBGridOptions DefaultOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                                                     dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;

    explicit TJvDBGrid(QWidget* parent = nullptr);
    ~TJvDBGrid() override;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }

    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TBookmarkList& SelectedRows() { return selectedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    // The grid's background colour (a TColor).
    int Color() const { return color_; }
    void SetColor(int color);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int pixels);
    int RowsHeight() const { return DefaultRowHeight(); }
    // Titles act as buttons (title clicks are always reported).
    bool TitleButtons = true;

    // The current column (an index into Columns) and its field; -1 / nullptr without one.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    void SetSelectedField(TField* field);
    // Whether the in-place editor is open; setting it opens or closes it.
    bool EditorMode() const;
    void SetEditorMode(bool on);
    // The open in-place editor (a line edit, or a combo box for a pick list); nullptr when closed.
    QWidget* InplaceEditor() const { return EditorMode() ? editor_.data() : nullptr; }
    // The rectangle of a data cell (column index, row of the dataset) in the grid's own coordinates;
    // empty when it is not shown.
    QRect CellRect(int column, int row) const;
    QRect CurrentCellRect() const;
    // Whether the rectangle of a cell (in the grid's coordinates) lies whole, top to bottom, within
    // the part of the grid that shows cells.
    bool CellInSight(const QRect& rect) const;
    // The width a default column gets for a field.
    int DefaultColumnWidth(const TField* field) const;
    // The model the views show (rows and columns as above).
    DataSourceModel* Model() const;

    std::function<void(TColumn* column)> OnTitleClick;
    // Before a cell is painted: its font and background (TColor) may be changed; highlight tells
    // whether it is painted selected (background and font colour are the highlight colours then).
    // Handlers read the painted row's values through the dataset's fields as usual.
    std::function<void(QObject* sender, TField* field, platform::TFont& font, int& background, bool highlight)>
        OnGetCellParams;
    // After a cell is painted.
    std::function<void(QObject* sender, const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)>
        OnDrawColumnCell;
    std::function<void(QObject*sender)> OnDblClick, OnColEnter, OnColExit;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QObject* sender, QChar& key)> OnKeyPress;

protected:
    // Hooks of a derived grid; each base version fires the matching event. A key set to 0 (QChar())
    // goes no further.
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void KeyPress(QChar& key);
    virtual void DblClick();
    virtual void ColEnter();
    virtual void ColExit();
    virtual void TitleClick(TColumn* column);
    virtual void GetCellParams(TField* field, platform::TFont& font, int& background, bool highlight);
    virtual void DrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    // Whether a cell paints its field's text; false where a derived grid's own control covers it.
    virtual bool CellShowsText(const QModelIndex& index) const;

    // Writes the open line editor's text into its field before the grid leaves the cell. False when
    // the field refused it: the message is out (once) and the editor keeps the focus and the text.
    bool EditorTextTaken();

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    friend class TDBGridColumns;
    friend class DBGridDelegate;
    friend class DBGridModel;
    class GridLink;

    void ColumnsChanged(int kind);
    void ApplyColumns();
    void ApplyOptions();
    void ActiveChanged();
    void FollowCursor(int row);
    void MoveCursorTo(int row);
    void UpdateFrozenView();
    void DeleteCurrentRecord();
    void SelectRange(int fromRow, int toRow);
    // Multi-select after a move by keys: Shift extends the selection, a plain move ends it.
    void SelectionAfterMove(int before, Qt::KeyboardModifiers mods);
    bool CanEdit() const;
    bool CanEditOptions() const;
    // Painting of one cell, shared by both views.
    void PaintCell(QPainter* painter, const QRect& rect, const QModelIndex& index, QWidget* view);

    QPointer<TDataSource> dataSource_;
    TDBGridColumns columns_{this};
    TDBGridOptions options_ = DefaultOptions;
    bool readOnly_ = false;
    TBookmarkList selectedRows_;
    int fixedCols_ = 0;
    int color_;
    DBGridModel* model_;
    std::unique_ptr<GridLink> link_;
    std::unique_ptr<TFieldDataLink> editorLink_;
    QTableView* frozen_ = nullptr;
    QPointer<QWidget> editor_;
    bool following_ = false;  // moving the current cell because the cursor moved
    bool applying_ = false;   // giving the views the columns' settings
    int anchorRow_ = -1;      // where a Shift selection starts
    int lastColumn_ = -1;
    // A refusal's message is showing: the focus it takes from the editor is no exit.
    bool refusalShown_ = false;
    // The control inside the grid that had the focus before a right click took it.
    QPointer<QWidget> focusBeforeRightClick_;
};
