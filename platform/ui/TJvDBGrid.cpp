/*
 * A database grid built on a table view. A model takes each column's title, font, colors and
 * alignment from the grid's columns and draws a row indicator. A delegate paints every cell
 * through the grid and builds the in-place editor. A data link tells the grid when the dataset
 * opens, changes layout, starts editing or loses rows. The editor has a field link of its own:
 * typing puts the dataset into edit mode, and keys, clicks and focus changes that leave the cell
 * first hand its text to the field through EditorTextTaken, which keeps the editor open when the
 * field refuses it. A second view over the same model and selection model lies over the left of
 * the grid to show the frozen columns. The current cell follows the dataset's cursor and the
 * cursor follows the current cell, with following_ stopping the two from driving each other.
 */
#include "platform/ui/TJvDBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSourceModel.h"
#include "platform/ui/MessageBoxes.h"

using namespace platform;

// ---- The model of the grid: titles and the indicator from the columns --------------------------------

class DBGridModel : public DataSourceModel {
public:
    // The grid is kept so that every header and flags query reads its columns and its edit rights
    // as they are at that moment.
    explicit DBGridModel(TJvDBGrid* grid) : DataSourceModel(grid), grid_(grid) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The vertical header is the record indicator: only the current row gets a mark, and only
        // as display text.
        if (orientation == Qt::Vertical) {
            if (role != Qt::DisplayRole)
                return QVariant();
            if (section != CurrentRow())
                return QString();
            // The mark follows the dataset's state: "*" while inserting, "I" while editing, a
            // pointer triangle otherwise; without a dataset the state counts as inactive, so the
            // triangle shows.
            const TDataSetState state = DataSet() ? DataSet()->State() : dsInactive;
            return state == dsInsert ? QStringLiteral("*")
                   : state == dsEdit ? QStringLiteral("I")
                                     : QStringLiteral("\u25BA");
        }
        const TDBGridColumns& columns = grid_->Columns();
        // Sections past the grid's columns fall back to the base model, as with the single blank
        // column ApplyColumns sets when there are no columns.
        if (section < 0 || section >= columns.Count())
            return DataSourceModel::headerData(section, orientation, role);
        const TColumn* column = columns[section];
        switch (role) {
        case Qt::DisplayRole:
            return column->Title.Caption();
        case Qt::FontRole:
            return column->Title.Font().ToQFont();
        case Qt::ForegroundRole:
            return ColorToQColor(column->Title.Font().Color);
        case Qt::BackgroundRole:
            return ColorToQColor(column->Title.Color());
        case Qt::TextAlignmentRole:
            // Right-justified titles align right, centered ones center both ways, and every other
            // alignment aligns left; the first and last cases are also centered vertically.
            return QVariant::fromValue(column->Title.Alignment() == taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                                       : column->Title.Alignment() == taCenter     ? Qt::AlignCenter
                                                                                   : Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = DataSourceModel::flags(index);
        const TDBGridColumns& columns = grid_->Columns();
        // A column index past the grid's columns counts as not read-only, so its editability rests
        // on the grid alone.
        const bool columnReadOnly = index.column() < columns.Count() && columns[index.column()]->ReadOnly();
        // Editing is off everywhere when CanEdit fails (no dgEditing, a read-only grid or link, or
        // an inactive link), and in one column when that column is read-only.
        if (!grid_->CanEdit() || columnReadOnly)
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    // Repaints one row's indicator mark; rows outside the model are ignored, so FollowCursor may
    // pass row - 1 and row + 1 at the edges (current row 0 gives -1, which does nothing).
    void IndicatorChanged(int row)
    {
        if (row >= 0 && row < rowCount())
            emit headerDataChanged(Qt::Vertical, row, row);
    }

private:
    TJvDBGrid* grid_;
};

// ---- Painting and the in-place editor ---------------------------------------------------------------

class DBGridDelegate : public QStyledItemDelegate {
public:
    explicit DBGridDelegate(TJvDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Both the grid and the frozen view paint through the grid; the view is passed so the grid
        // can map the cell's rect into its own coordinates.
        grid_->PaintCell(painter, option.rect, index, const_cast<QWidget*>(option.widget));
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Without a column, or a column without a field, no editor opens.
        TColumn* column = index.column() < grid_->Columns().Count() ? grid_->Columns()[index.column()] : nullptr;
        if (!column || !column->Field())
            return nullptr;
        // The grid has one editor link, moved to this column's field whenever an editor opens;
        // setEditorData, setModelData and EditorTextTaken then all work on that field.
        TFieldDataLink* link = grid_->editorLink_.get();
        link->SetFieldName(column->FieldName());
        QWidget* editor;
        // A column with a pick list gets an editable combo box; choosing an item and typing both
        // count as typing.
        if (!column->PickList().isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItems(column->PickList());
            QObject::connect(combo, &QComboBox::textActivated, combo, [link] { Typed(link); });
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [link] { Typed(link); });
            editor = combo;
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            // String fields with a size limit the text's length; other fields, and a size of zero,
            // leave it unlimited.
            if (const TField* f = column->Field(); f && platform::db::IsStringType(f->DataType()) && f->Size() > 0)
                edit->setMaxLength(f->Size());
            // When the dataset refuses edit mode, the keystroke is undone by showing the field's
            // text again, or an empty text without a field.
            QObject::connect(edit, &QLineEdit::textEdited, edit, [link, edit] {
                if (!Typed(link))
                    edit->setText(link->Field() ? link->Field()->Text() : QString());
            });
            editor = edit;
        }
        editor->setFont(column->Font().ToQFont());
        // The grid remembers the editor: its key and focus filter, EditorTextTaken, PaintCell's
        // focus test and the link's handlers all check against editor_.
        grid_->editor_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex&) const override
    {
        // The editor shows the field's text, not the model's display data; a missing field gives
        // an empty text.
        const TField* field = grid_->editorLink_->Field();
        const QString text = field ? field->Text() : QString();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setEditText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(text);
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override
    {
        // The text goes to the field through the editor's link; a text the field refuses keeps the
        // record as it was and goes to the application's exception handler.
        try {
            grid_->editorLink_->UpdateRecord();
        } catch (const platform::Exception&) {
            grid_->editorLink_->Reset();
            Application::HandleCurrentException(grid_);
        }
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The editor covers exactly the rect the view gives for the cell.
        editor->setGeometry(option.rect);
    }

    // Keys that leave the cell and the focus leaving the editor first hand the text to the field;
    // a text it refuses keeps the editor open, with the focus, in its cell.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the grid's current editor is filtered here; everything else goes to the base
        // filter.
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor && editor == grid_->editor_) {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // The grid was scrolled away from the cell being edited: it comes back first.
                if (grid_->currentIndex().isValid() && !grid_->CellInSight(grid_->CurrentCellRect()))
                    grid_->scrollTo(grid_->currentIndex());
                // Tab, Backtab, Return and Enter leave the cell; when the field refuses the text
                // the key is swallowed, so the base filter neither commits nor moves on.
                const bool leaving =
                    key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
                if (leaving && !grid_->EditorTextTaken())
                    return true;
            } else if (event->type() == QEvent::FocusOut) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // A popup menu or another window (the refusal's message among them) takes the focus
                // for a while only, and a click on the grid gives the grid the focus before the
                // click itself decides (mousePressEvent): the editor stays as it is.
                const bool clickOnGrid = reason == Qt::MouseFocusReason && QApplication::focusWidget() == grid_;
                // refusalShown_ covers the focus that the refusal's own message takes while
                // EditorTextTaken is still handling it.
                if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || clickOnGrid ||
                    grid_->refusalShown_)
                    return true;
                // Any other loss of focus hands the text over first; a refusal swallows the event,
                // so the editor stays open.
                if (!grid_->EditorTextTaken())
                    return true;
            }
        }
        // The rest, including leaving keys and focus losses whose text was taken, goes to the base
        // filter, which commits and closes the editor as usual.
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    // A key typed into the editor: the dataset goes into edit mode as AutoEdit allows.
    static bool Typed(TFieldDataLink* link)
    {
        // Edit on the link fails when the dataset can't go into edit mode; the text is then not
        // marked modified.
        if (!link->Edit())
            return false;
        // The modified mark is what makes EditorTextTaken hand the text over and what stops the
        // data-change handler from overwriting the editor.
        link->SetModified();
        return true;
    }

private:
    TJvDBGrid* grid_;
};

// ---- The grid's own link: default columns and the indicator -----------------------------------------

class TJvDBGrid::GridLink : public TDataLink {
public:
    explicit GridLink(TJvDBGrid* grid) : grid_(grid) {}

protected:
    void ActiveChanged() override { grid_->ActiveChanged(); }
    void LayoutChanged() override { grid_->ActiveChanged(); }
    // Entering or leaving edit or insert mode changes only the current row's indicator mark.
    void EditingChanged() override { grid_->model_->IndicatorChanged(grid_->model_->CurrentRow()); }
    // Deleted rows may have been among the selected ones, so the selection is refreshed.
    void RowsRemoved(int, int) override { grid_->selectedRows_.Refresh(); }
    void RowsInserted(int, int) override {}
    void DataSetChanged() override {}

private:
    TJvDBGrid* grid_;
};

// ---- The grid ----------------------------------------------------------------------------------------

TJvDBGrid::TJvDBGrid(QWidget* parent)
    : QTableView(parent),
      selectedRows_([this] { return DataSet(); }),
      color_(clWindow),
      model_(new DBGridModel(this)),
      link_(std::make_unique<GridLink>(this)),
      editorLink_(std::make_unique<TFieldDataLink>())
{
    // The editor link names the grid as its control.
    editorLink_->Control = this;
    // Runs when the link's UpdateRecord writes the record: the field gets the combo's current text
    // or the line editor's text; without a field or a known editor nothing is written, and a
    // refusal reaches UpdateRecord's callers.
    editorLink_->OnUpdateData = [this](QObject*) {
        TField* field = editorLink_->Field();
        if (!field)
            return;
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor_.data()))
            text = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(editor_.data()))
            text = edit->text();
        else
            return;
        field->SetText(text);
    };
    // Combo editors are left alone, and a line editor with typed text still pending keeps it.
    editorLink_->OnDataChange = [this](QObject*) {
        // Another change of the field while the editor is open shows in it.
        if (editor_ && !editorLink_->Modified() && editorLink_->Field())
            if (auto* edit = qobject_cast<QLineEdit*>(editor_.data()))
                edit->setText(editorLink_->Field()->Text());
    };

    setModel(model_);
    setItemDelegate(new DBGridDelegate(this));
    // The view's own selection is off: PaintCell draws the highlight and the multi-selection
    // itself from options and selectedRows_.
    setSelectionMode(QAbstractItemView::NoSelection);
    // moveCursor shifts the horizontal scrollbar by a pixel distance, which needs per-pixel
    // scrolling.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Every row has one fixed height, a text line plus 6 pixels; UpdateFrozenView copies it to the
    // frozen view.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The indicator column is 14 pixels wide, room for one mark.
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(4);

    // The frozen view is a child of the grid, so UpdateFrozenView places it in the grid's
    // coordinates.
    frozen_ = new QTableView(this);
    frozen_->setModel(model_);
    frozen_->setItemDelegate(new DBGridDelegate(this));  // its own: editors belong to the grid alone
    // A shared selection model gives both views one current cell.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setSelectionMode(QAbstractItemView::NoSelection);
    // The frozen view never takes the focus and never edits, so every editor opens in the grid.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->verticalHeader()->setMinimumSectionSize(8);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setSectionsClickable(true);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setWordWrap(false);
    // The grid filters the frozen view's viewport to pass its clicks on (eventFilter).
    frozen_->viewport()->installEventFilter(this);
    // Hidden until UpdateFrozenView finds a column to freeze.
    frozen_->hide();
    // The two vertical scrollbars drive each other so rows stay level; setting an unchanged value
    // emits nothing, which ends the loop.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);

    // A right click gives the focus to the grid before the grid sees the click; the editor that had
    // it gets it back there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Only focus coming from a widget inside the grid, such as its line editor, while the
        // right button is down is remembered.
        if (now == this && old && isAncestorOf(old) && (QApplication::mouseButtons() & Qt::RightButton))
            focusBeforeRightClick_ = old;
    });
    // The model's current row is the dataset's cursor; its changes move the current cell.
    connect(model_, &DataSourceModel::CurrentRowChanged, this, &TJvDBGrid::FollowCursor);
    connect(model_, &DataSourceModel::StateChanged, this, [this] { viewport()->update(); });
    // A title click only reports the column: the current cell, and the record, stay where they are
    // (the views would make the column's top visible cell current).
    for (QTableView* view : {static_cast<QTableView*>(this), frozen_}) {
        // Qt's own header-to-view connections are removed by their old-style signatures, for both
        // a press and a drag across titles.
        disconnect(view->horizontalHeader(), SIGNAL(sectionPressed(int)), view, SLOT(selectColumn(int)));
        disconnect(view->horizontalHeader(), SIGNAL(sectionEntered(int)), view, SLOT(_q_selectColumn(int)));
    }
    // Both title bars report clicks; a section is a model column, which is also the index into
    // columns_.
    for (QHeaderView* header : {horizontalHeader(), frozen_->horizontalHeader()})
        connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
            if (section >= 0 && section < columns_.Count())
                TitleClick(columns_[section]);
        });
    // Only the grid's title bar is resizable: the width goes back to the column, applying_ keeps
    // ColumnsChanged from applying it again, and the frozen view then takes the new width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (applying_ || section < 0 || section >= columns_.Count())
            return;
        applying_ = true;
        columns_[section]->SetWidth(size);
        applying_ = false;
        UpdateFrozenView();
    });
    // Options apply only now, since ApplyOptions also sets up the frozen view.
    ApplyOptions();
}

TJvDBGrid::~TJvDBGrid()
{
    // The links go before the views that their handlers touch.
    editorLink_->SetDataSource(nullptr);
    link_->SetDataSource(nullptr);
    // The model lets go of the source last.
    model_->SetDataSource(nullptr);
}

DataSourceModel* TJvDBGrid::Model() const { return model_; }

void TJvDBGrid::SetDataSource(TDataSource* source)
{
    // Setting the same source again does nothing, so the selection survives it.
    if (source == dataSource_)
        return;
    dataSource_ = source;
    // Selected rows are bookmarks of the old dataset and are dropped.
    selectedRows_.Clear();
    editorLink_->SetDataSource(source);
    model_->SetDataSource(source);
    link_->SetDataSource(source);
    // Run explicitly once the editor link, the model and the grid link all point at the new
    // source, so columns and the current cell follow it.
    ActiveChanged();
}

void TJvDBGrid::ActiveChanged()
{
    // A closed dataset drops its selected rows.
    if (!link_->Active())
        selectedRows_.Clear();
    // Default columns follow the dataset's fields; columns set up by hand go to the model as they
    // are.
    if (columns_.State() == csDefault)
        columns_.FollowFields();
    else
        ApplyColumns();
    FollowCursor(model_->CurrentRow());
}

// All four must hold: the dgEditing option, a grid that isn't read-only, an active link and a link
// that isn't read-only.
bool TJvDBGrid::CanEdit() const { return (options_ & dgEditing) && !readOnly_ && link_->Active() && !link_->ReadOnly; }

// ---- Columns and options -----------------------------------------------------------------------------

int TJvDBGrid::DefaultColumnWidth(const TField* field) const
{
    // Width of a column: digit width times the field's display width (at most 40) plus 6, or the
    // title plus 8 if wider; with a digit 7 pixels wide and a display width of 10 that is 76,
    // beating a 50-pixel title's 58.
    const QFontMetrics fm(font());
    const int text = fm.horizontalAdvance(QLatin1Char('0')) * qMin(field->GetDisplayWidth(), 40) + 6;
    const int title = fm.horizontalAdvance(field->GetDisplayLabel()) + 8;
    return qMax(text, title);
}

// Ignored while ApplyColumns itself changes widths; kinds 1 and up rebuild the model's columns,
// anything lower only repaints cells and titles.
void TJvDBGrid::ColumnsChanged(int kind)
{
    if (applying_)
        return;
    if (kind >= 1)
        ApplyColumns();
    else {
        viewport()->update();
        frozen_->viewport()->update();
        emit model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, columns_.Count() - 1));
    }
}

void TJvDBGrid::ApplyColumns()
{
    // applying_ stops the width and visibility changes made here from calling back into the
    // columns.
    applying_ = true;
    QStringList names;
    for (int i = 0; i < columns_.Count(); ++i)
        names << columns_[i]->FieldName();
    // The current column is read before the model's columns are replaced.
    const int current = currentIndex().column();
    // With no columns the model still gets one blank column, hidden right after.
    model_->SetColumns(names.isEmpty() ? QStringList{QString()} : names);
    if (names.isEmpty())
        setColumnHidden(0, true);
    // Model columns match columns_ one to one by index, so widths and visibility go over by the
    // same index.
    for (int i = 0; i < columns_.Count(); ++i) {
        setColumnWidth(i, columns_[i]->Width());
        setColumnHidden(i, !columns_[i]->Visible());
    }
    applying_ = false;
    UpdateFrozenView();
    // The cursor is followed again only when a current cell existed and the dataset is open.
    if (current >= 0 && link_->Active())
        FollowCursor(model_->CurrentRow());
    // Titles are refreshed over sections 0 to Count - 1, and at least section 0.
    emit model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, columns_.Count() - 1));
}

void TJvDBGrid::SetOptions(TDBGridOptions options)
{
    if (options == options_)
        return;
    // Turning multi-select off clears the selected rows.
    const bool multiOff = (options_ & dgMultiSelect) && !(options & dgMultiSelect);
    options_ = options;
    if (multiOff)
        selectedRows_.Clear();
    ApplyOptions();
}

void TJvDBGrid::SetReadOnly(bool readOnly)
{
    // No equality check: ApplyOptions always recomputes the edit triggers.
    readOnly_ = readOnly;
    ApplyOptions();
}

void TJvDBGrid::ApplyOptions()
{
    // Titles show in both views; the indicator only in the grid.
    horizontalHeader()->setVisible(options_ & dgTitles);
    frozen_->horizontalHeader()->setVisible(options_ & dgTitles);
    verticalHeader()->setVisible(options_ & dgIndicator);
    // Either line option shows all lines, since the view draws both kinds or none.
    const bool lines = options_ & (dgRowLines | dgColLines);
    setShowGrid(lines);
    frozen_->setShowGrid(lines);
    setTabKeyNavigation(options_ & dgTabs);
    horizontalHeader()->setSectionResizeMode((options_ & dgColumnResize) ? QHeaderView::Interactive
                                                                         : QHeaderView::Fixed);
    // The triggers depend only on options and read-only; the link's state is checked per cell by
    // the model's flags.
    setEditTriggers(CanEditOptions() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    UpdateFrozenView();
    viewport()->update();
}

bool TJvDBGrid::CanEditOptions() const { return (options_ & dgEditing) && !readOnly_; }

void TJvDBGrid::SetFixedCols(int count)
{
    // Negative counts become 0, which hides the frozen view.
    count = qMax(0, count);
    if (count == fixedCols_)
        return;
    fixedCols_ = count;
    UpdateFrozenView();
}

void TJvDBGrid::SetColor(int color)
{
    if (color == color_)
        return;
    // The color becomes the palette's Base for both views; PaintCell still fills each cell with
    // its column's color.
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, ColorToQColor(color));
    setPalette(p);
    frozen_->setPalette(p);
}

int TJvDBGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TJvDBGrid::SetDefaultRowHeight(int pixels)
{
    // Both views get the new row height so their rows stay level.
    verticalHeader()->setDefaultSectionSize(pixels);
    frozen_->verticalHeader()->setDefaultSectionSize(pixels);
}

// The frozen columns: a second view over the same model and current cell, laid over the left of the
// grid, showing the first FixedCols visible columns.
void TJvDBGrid::UpdateFrozenView()
{
    if (!frozen_)
        return;
    // Hidden columns are skipped and not counted: with FixedCols 2, column 0 hidden and columns 1
    // and 2 visible at 80 and 60 pixels, the frozen view shows 1 and 2 and is 140 wide.
    int shown = 0, width = 0;
    const int count = model_->columnCount();
    for (int i = 0; i < count; ++i) {
        const bool visible = !isColumnHidden(i);
        const bool frozen = visible && shown < fixedCols_;
        frozen_->setColumnHidden(i, !frozen);
        if (frozen) {
            frozen_->setColumnWidth(i, columnWidth(i));
            width += columnWidth(i);
            ++shown;
        }
    }
    // Nothing to freeze: the view hides and the grid shows every column alone.
    if (shown == 0) {
        frozen_->hide();
        return;
    }
    frozen_->verticalHeader()->setDefaultSectionSize(DefaultRowHeight());
    // The frozen title bar matches the grid's height, or is zero when titles are off, so the rows
    // line up.
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0);
    // Placed right of the indicator and inside the frame, as wide as its columns, covering the
    // viewport plus the title bar.
    frozen_->setGeometry(verticalHeader()->isVisible() ? verticalHeader()->width() + frameWidth() : frameWidth(),
                         frameWidth(), width,
                         viewport()->height() + (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0));
    // The scroll position is copied now as well as by the scrollbar link, since the view may have
    // been hidden.
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    frozen_->show();
    // Raised above the grid's viewport so the frozen columns cover the grid's own.
    frozen_->raise();
}

void TJvDBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // A new size changes the viewport height the frozen view must cover.
    UpdateFrozenView();
}

void TJvDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Only a shown frozen view needs following here; a hidden one is placed by the next
    // UpdateFrozenView that finds columns.
    if (frozen_ && frozen_->isVisible())
        UpdateFrozenView();
}

QModelIndex TJvDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // With the frozen view 140 pixels wide and the target's left at 100, the scrollbar goes back
    // 40 pixels so the column starts at 140.
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // A column moving left must not disappear under the frozen ones.
    if (frozen_->isVisible() && action == MoveLeft && frozen_->isColumnHidden(current.column()) &&
        visualRect(current).left() < frozen_->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() - frozen_->width());
    return current;
}

void TJvDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A frozen cell never scrolls the grid sideways: its row is reached in the current column, or
    // column 0 without one.
    if (!frozen_->isVisible() || frozen_->isColumnHidden(index.column()))
        QTableView::scrollTo(index, hint);
    else
        QTableView::scrollTo(model_->index(index.row(), currentIndex().isValid() ? currentIndex().column() : 0), hint);
}

// ---- Current cell and cursor -------------------------------------------------------------------------

int TJvDBGrid::SelectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void TJvDBGrid::SetSelectedIndex(int index)
{
    // Out-of-range columns are ignored; the row is the cursor's, or 0 with no cursor row, and an
    // empty model sets nothing.
    if (index < 0 || index >= model_->columnCount())
        return;
    const int row = qMax(0, model_->CurrentRow());
    if (row < model_->rowCount())
        setCurrentIndex(model_->index(row, index));
}

TField* TJvDBGrid::SelectedField() const { return model_->ColumnField(SelectedIndex()); }

void TJvDBGrid::SetSelectedField(TField* field)
{
    // A field the grid doesn't show leaves the current cell as it is.
    const int column = model_->ColumnOfField(field);
    if (column >= 0)
        SetSelectedIndex(column);
}

bool TJvDBGrid::EditorMode() const { return state() == QAbstractItemView::EditingState; }

void TJvDBGrid::SetEditorMode(bool on)
{
    if (on == EditorMode())
        return;
    // Turning on edits the current cell, which opens nothing when the delegate refuses; turning
    // off commits the text, then closes the editor.
    if (on) {
        edit(currentIndex());
    } else if (editor_) {
        commitData(editor_);
        closeEditor(editor_, QAbstractItemDelegate::SubmitModelCache);
    }
}

// The dataset's cursor moved: so does the current cell (its column stays).
void TJvDBGrid::FollowCursor(int row)
{
    // The column is the one the user last chose, else the current one, else 0.
    const int column = qMax(0, lastColumn_ >= 0 ? lastColumn_ : currentIndex().column());
    // A row outside the model, or no columns, only repaints.
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) {
        viewport()->update();
        return;
    }
    // The column is clamped: lastColumn_ 5 with 3 columns in the model gives column 2.
    const QModelIndex target = model_->index(row, qMin(column, model_->columnCount() - 1));
    if (target != currentIndex()) {
        // following_ tells currentChanged that the dataset moved, so it neither moves the cursor
        // back nor records the column; NoUpdate leaves the selection alone.
        following_ = true;
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        following_ = false;
        // Scrolling waits until the grid is visible.
        if (isVisible())
            scrollTo(target);
    }
    // The neighbours are repainted too, so the mark left at row - 1 or row + 1 after a one-row
    // move disappears.
    for (int r : {row - 1, row, row + 1})
        model_->IndicatorChanged(r);
    verticalHeader()->viewport()->update();
    viewport()->update();
    frozen_->viewport()->update();
}

void TJvDBGrid::MoveCursorTo(int row)
{
    TDataSet* ds = DataSet();
    // No dataset, an inactive link or the row already current: nothing to move.
    if (!ds || !link_->Active() || row == ds->CurrentRow())
        return;
    try {
        const TBookmark bookmark = ds->RowBookmark(row);
        // A zero bookmark leaves the cursor where it is.
        if (bookmark != 0)
            ds->GotoBookmark(bookmark);  // posts or cancels the record being left first
    } catch (const platform::Exception&) {
        Application::HandleCurrentException(this);
    }
    // When the cursor didn't reach the row, because leaving the record failed or there was no
    // bookmark, the current cell goes back to the cursor.
    if (ds->CurrentRow() != row)
        FollowCursor(ds->CurrentRow());
}

void TJvDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // ColExit comes before ColEnter, and only when a valid cell changes column.
    if (current.isValid() && previous.isValid() && current.column() != previous.column()) {
        ColExit();
        ColEnter();
    }
    // The column the user chose; following the cursor may land on another for a while (a list
    // opened again shows its columns only after its rows).
    if (current.isValid() && !following_)
        lastColumn_ = current.column();
    // The cursor follows the cell only when the user moved it and the model isn't rebuilding its
    // rows.
    if (!following_ && !model_->ChangingRows() && current.isValid())
        MoveCursorTo(current.row());
    // With dgAlwaysShowEditor the editor opens after the current change has finished; the check
    // inside skips it when an editor opened meanwhile.
    if ((options_ & dgAlwaysShowEditor) && CanEdit() && current.isValid())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (state() != QAbstractItemView::EditingState && currentIndex().isValid())
                    edit(currentIndex());
            },
            Qt::QueuedConnection);
    viewport()->update();
}

// ---- Keys and mouse ----------------------------------------------------------------------------------

void TJvDBGrid::keyPressEvent(QKeyEvent* event)
{
    // F2 or typing into the current cell brings it into sight first, wherever the grid was scrolled,
    // before anything takes the key.
    const QString typed = event->text();
    if ((event->key() == Qt::Key_F2 || (typed.size() == 1 && typed.at(0).isPrint())) && currentIndex().isValid() &&
        !CellInSight(CurrentCellRect()))
        scrollTo(currentIndex());
    // OnKeyDown may change the key; setting it to 0 swallows it.
    int key = event->key();
    KeyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    // The keypad modifier is dropped so keypad keys compare like the others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Keys that leave the cell come here from the open line editor: its text goes first.
    const bool leaving = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                         key == Qt::Key_Left || key == Qt::Key_Right ||
                         ((key == Qt::Key_Home || key == Qt::Key_End) && (mods & Qt::ControlModifier));
    // When the field refuses the text the key is swallowed and the cell stays.
    if (leaving && !EditorTextTaken()) {
        event->accept();
        return;
    }
    TDataSet* ds = DataSet();
    if (ds && link_->Active()) {
        // Insert alone starts a new record.
        if (key == Qt::Key_Insert && mods == Qt::NoModifier && CanEdit()) {
            ds->Insert();
            return;
        }
        // Ctrl+Delete deletes, asking first and taking the selected rows as options say.
        if (key == Qt::Key_Delete && mods == Qt::ControlModifier && CanEdit()) {
            DeleteCurrentRecord();
            return;
        }
        // Esc cancels a pending edit or insert and doesn't reach the view.
        if (key == Qt::Key_Escape && (ds->State() == dsEdit || ds->State() == dsInsert)) {
            ds->Cancel();
            return;
        }
        if ((key == Qt::Key_End || key == Qt::Key_Home) && (mods & Qt::ControlModifier)) {
            // The first or last record, not the first or last row fetched so far; the column stays.
            const int before = currentIndex().row();
            try {
                if (key == Qt::Key_End)
                    ds->Last();
                else
                    ds->First();
            } catch (const platform::Exception&) {
                Application::HandleCurrentException(this);
            }
            // Whether or not the move failed, the cell follows where the cursor ended.
            FollowCursor(ds->CurrentRow());
            SelectionAfterMove(before, mods);
            event->accept();
            return;
        }
        const int row = currentIndex().row();
        // Down alone on the last row, with nothing more to fetch and editing allowed.
        if (key == Qt::Key_Down && mods == Qt::NoModifier && row == model_->rowCount() - 1 && !ds->CanFetchMore() &&
            CanEdit()) {
            // Past the last record a new one starts, as long as the last one is not an untouched new one.
            if (ds->State() != dsInsert || ds->Modified())
                ds->Append();
            // Down is swallowed here even when no record is appended.
            return;
        }
    }
    // Typed characters: a derived grid may take them.
    const QString text = event->text();
    // A single printable character may be replaced or cleared by OnKeyPress.
    if (text.size() == 1 && text.at(0).isPrint()) {
        QChar ch = text.at(0);
        KeyPress(ch);
        // A cleared character swallows the key.
        if (ch.isNull()) {
            event->accept();
            return;
        }
        // A replaced character goes to the view in a new event; the original event is left as it
        // was.
        if (ch != text.at(0)) {
            QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(ch));
            QTableView::keyPressEvent(&changed);
            return;
        }
    }
    // The row before the move is the anchor for a Shift range.
    const int before = currentIndex().row();
    QTableView::keyPressEvent(event);
    // Multi-select: Shift extends the selection, a plain move ends it.
    const bool moving = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                        key == Qt::Key_Home || key == Qt::Key_End;
    // Only moving keys, with an open dataset, change the multi-selection.
    if (moving && ds && link_->Active())
        SelectionAfterMove(before, mods);
}

// With anchor -1 and Shift+Down from row 3 to 4, the anchor becomes 3 and rows 3 to 4 are
// selected; another Shift+Down gives 3 to 5; a plain Down clears the rows and the anchor.
void TJvDBGrid::SelectionAfterMove(int before, Qt::KeyboardModifiers mods)
{
    if (!(options_ & dgMultiSelect))
        return;
    if (mods & Qt::ShiftModifier) {
        if (anchorRow_ < 0)
            anchorRow_ = before;
        SelectRange(anchorRow_, currentIndex().row());
    } else {
        selectedRows_.Clear();
        anchorRow_ = -1;
    }
    viewport()->update();
}

void TJvDBGrid::SelectRange(int fromRow, int toRow)
{
    const TDataSet* ds = DataSet();
    if (!ds)
        return;
    // The range replaces the selection and may run either way; each row is selected by its
    // bookmark.
    selectedRows_.Clear();
    for (int r = qMin(fromRow, toRow); r <= qMax(fromRow, toRow); ++r)
        selectedRows_.Select(ds->RowBookmark(r), true);
}

void TJvDBGrid::mousePressEvent(QMouseEvent* event)
{
    // A right click opens the popup menu over the grid as it is: the current cell stays, and so does
    // what is typed in it.
    if (event->button() == Qt::RightButton) {
        // The focus goes back to the editor remembered in focusChanged; the view never sees the
        // press, so the current cell stays.
        if (focusBeforeRightClick_ && focusBeforeRightClick_->isVisible())
            focusBeforeRightClick_->setFocus(Qt::PopupFocusReason);
        focusBeforeRightClick_ = nullptr;
        event->accept();
        return;
    }
    const int before = currentIndex().row();
    const QModelIndex target = indexAt(event->position().toPoint());
    // A click on another cell while the field refuses the text is swallowed.
    if (target != currentIndex() && !EditorTextTaken()) {
        event->accept();
        return;
    }
    // A click on the cell being edited, or beside the cells: the editor keeps the focus.
    if ((target == currentIndex() || !target.isValid()) && EditorMode() && editor_ && !editor_->hasFocus())
        editor_->setFocus(Qt::MouseFocusReason);
    // The base press moves the current cell, which moves the cursor through currentChanged.
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click on a row partly out of sight brings it whole into sight, as keys do.
    if (index.isValid() && index == currentIndex() && !CellInSight(CurrentCellRect()))
        scrollTo(index);
    // The multi-selection changes only for left clicks on cells with an open dataset.
    if (!(options_ & dgMultiSelect) || !index.isValid() || !link_->Active() || event->button() != Qt::LeftButton)
        return;
    // Ctrl toggles the clicked row and makes it the anchor; Shift selects from the anchor, or from
    // the row before the click, to the clicked row; a plain click selects only the clicked row.
    if (event->modifiers() & Qt::ControlModifier) {
        selectedRows_.SetCurrentRowSelected(!selectedRows_.CurrentRowSelected());
        anchorRow_ = index.row();
    } else if (event->modifiers() & Qt::ShiftModifier) {
        SelectRange(anchorRow_ >= 0 ? anchorRow_ : before, index.row());
    } else {
        selectedRows_.Clear();
        selectedRows_.SetCurrentRowSelected(true);
        anchorRow_ = index.row();
    }
    viewport()->update();
    frozen_->viewport()->update();
}

void TJvDBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The right button's release is kept from the view, as its press was.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void TJvDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // OnDblClick runs before the view's own double click.
    DblClick();
    QTableView::mouseDoubleClickEvent(event);
}

void TJvDBGrid::focusInEvent(QFocusEvent* event)
{
    // Without a current cell (the list was just opened again) the view would take its first cell:
    // the cell is the cursor's record in the column the grid had.
    if (!currentIndex().isValid() && link_->Active())
        FollowCursor(model_->CurrentRow());
    QTableView::focusInEvent(event);
}

void TJvDBGrid::focusOutEvent(QFocusEvent* event)
{
    // The base handler runs first; the focus widget is then already the new one.
    QTableView::focusOutEvent(event);
    // Leaving the grid drops a new row nobody typed into; the focus going to an editor inside the
    // grid (its own line editor, or one a derived grid lays over a cell) does not leave it.
    TDataSet* ds = DataSet();
    // The focus going into a child of the grid counts as staying in it.
    const QWidget* focus = QApplication::focusWidget();
    const bool inside = focus && isAncestorOf(focus);
    if ((options_ & dgCancelOnExit) && ds && link_->Active() && ds->State() == dsInsert && !ds->Modified() && !inside)
        ds->Cancel();
    viewport()->update();
}

bool TJvDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A click into the frozen columns is a click into the grid.
    if (watched == frozen_->viewport()) {
        // Presses and double clicks on the frozen view are handled here and never reach it.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = frozen_->indexAt(mouse->position().toPoint());
            // Right clicks are swallowed.
            if (mouse->button() == Qt::RightButton)
                return true;
            // Moving to another cell needs the editor's text taken first.
            if (index != currentIndex() && !EditorTextTaken())
                return true;
            // The grid takes the focus, since the frozen view never does.
            setFocus(Qt::MouseFocusReason);
            if (index.isValid()) {
                const QPoint at =
                    viewport()->mapFromGlobal(frozen_->viewport()->mapToGlobal(mouse->position().toPoint()));
                const QRect cell = visualRect(index);
                QMouseEvent forwarded(event->type(), cell.isValid() ? cell.center() : at, mouse->globalPosition(),
                                      mouse->button(), mouse->buttons(), mouse->modifiers());
                if (event->type() == QEvent::MouseButtonPress) {
                    // A press makes the clicked cell current, which moves the cursor; Ctrl toggles
                    // the row, a plain press selects only it, Shift leaves the selection, and
                    // every press moves the anchor to the clicked row.
                    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                    if (options_ & dgMultiSelect) {
                        if (mouse->modifiers() & Qt::ControlModifier)
                            selectedRows_.SetCurrentRowSelected(!selectedRows_.CurrentRowSelected());
                        else if (!(mouse->modifiers() & Qt::ShiftModifier)) {
                            selectedRows_.Clear();
                            selectedRows_.SetCurrentRowSelected(true);
                        }
                        anchorRow_ = index.row();
                    }
                } else {
                    // A double click only runs OnDblClick; no editor opens from the frozen view.
                    DblClick();
                }
                viewport()->update();
                frozen_->viewport()->update();
            }
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TJvDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Esc in the editor: what was typed goes, the field shows again.
    if (hint == QAbstractItemDelegate::RevertModelCache)
        editorLink_->Reset();
    QTableView::closeEditor(editor, hint);
}

void TJvDBGrid::DeleteCurrentRecord()
{
    TDataSet* ds = DataSet();
    // Several rows are deleted only with multi-select and more than one row selected; a single
    // selected row deletes the current record.
    const bool several = (options_ & dgMultiSelect) && selectedRows_.Count() > 1;
    if (options_ & dgConfirmDelete) {
        const QString question =
            several ? QStringLiteral("Seçili kayıtlar silinsin mi?") : QStringLiteral("Kayıt silinsin mi?");
        // Any answer but OK keeps the records.
        if (ApplicationMessageBox(question, QStringLiteral("Soru"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
    }
    try {
        // A failed delete goes to the application's exception handler.
        if (several)
            selectedRows_.Delete();
        else
            ds->Delete();
    } catch (const platform::Exception&) {
        Application::HandleCurrentException(this);
    }
}

bool TJvDBGrid::EditorTextTaken()
{
    // Nothing to hand over (no editor open, or nothing typed) counts as taken.
    if (!EditorMode() || !editor_ || !editorLink_->Modified())
        return true;
    try {
        editorLink_->UpdateRecord();
        return true;
    } catch (const platform::Exception&) {
        // The message's own window takes the focus from the editor: no second refusal for that.
        refusalShown_ = true;
        // Shown clears refusalShown_ when the catch block ends, even when the handler throws.
        struct Shown {
            bool& flag;
            ~Shown() { flag = false; }
        } shown{refusalShown_};
        Application::HandleCurrentException(this);
        // The editor gets the focus back after the message.
        if (editor_ && !editor_->hasFocus())
            editor_->setFocus(Qt::OtherFocusReason);
        return false;
    }
}

// ---- Hooks -------------------------------------------------------------------------------------------

void TJvDBGrid::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Each hook calls its handler when one is set and does nothing otherwise.
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TJvDBGrid::KeyPress(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TJvDBGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TJvDBGrid::ColEnter()
{
    if (OnColEnter)
        OnColEnter(this);
}

void TJvDBGrid::ColExit()
{
    if (OnColExit)
        OnColExit(this);
}

void TJvDBGrid::TitleClick(TColumn* column)
{
    if (OnTitleClick)
        OnTitleClick(column);
}

void TJvDBGrid::GetCellParams(TField* field, TFont& font, int& background, bool highlight)
{
    // The handler may change the cell's font and background; PaintCell calls it at the cell's row,
    // highlight colors already set.
    if (OnGetCellParams)
        OnGetCellParams(this, field, font, background, highlight);
}

void TJvDBGrid::DrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, rect, dataCol, column, state);
}

// Every cell shows text here; a derived grid may leave some empty.
bool TJvDBGrid::CellShowsText(const QModelIndex&) const { return true; }

// ---- Painting ----------------------------------------------------------------------------------------

QRect TJvDBGrid::CellRect(int column, int row) const
{
    // Cells outside the model give an empty rect.
    if (column < 0 || row < 0 || row >= model_->rowCount() || column >= model_->columnCount())
        return QRect();
    const QModelIndex index = model_->index(row, column);
    // Frozen columns are measured in the frozen view, which covers them.
    const bool inFrozen = frozen_->isVisible() && !frozen_->isColumnHidden(column);
    const QAbstractItemView* view = inFrozen ? static_cast<const QAbstractItemView*>(frozen_) : this;
    const QRect rect = view->visualRect(index);
    // A cell off its view's viewport gives an empty rect.
    if (!rect.isValid() || !rect.intersects(view->viewport()->rect()))
        return QRect();
    // The rect is mapped into the grid's coordinates, where CellInSight compares it with the
    // viewport.
    return QRect(view->viewport()->mapTo(const_cast<TJvDBGrid*>(this), rect.topLeft()), rect.size());
}

QRect TJvDBGrid::CurrentCellRect() const { return CellRect(currentIndex().column(), currentIndex().row()); }

bool TJvDBGrid::CellInSight(const QRect& rect) const
{
    // In sight means wholly inside vertically and overlapping horizontally: with the viewport from
    // 20 to 300, a cell from 290 to 312 is not in sight, so callers scroll to it.
    const QRect cells = viewport()->geometry();
    return rect.isValid() && rect.top() >= cells.top() && rect.bottom() <= cells.bottom() &&
           rect.right() >= cells.left() && rect.left() <= cells.right();
}

void TJvDBGrid::PaintCell(QPainter* painter, const QRect& rect, const QModelIndex& index, QWidget* view)
{
    TDataSet* ds = DataSet();
    TColumn* column = index.column() < columns_.Count() ? columns_[index.column()] : nullptr;
    if (!ds || !column)
        return;
    const int row = index.row();
    const QModelIndex current = currentIndex();
    // The grid counts as focused while its editor has the focus.
    const bool focused = hasFocus() || (editor_ && editor_->hasFocus());
    const bool showSelection = focused || (options_ & dgAlwaysShowSelection);
    const bool currentCell = index == current;
    const bool currentRow = row == current.row();
    // Selected rows highlight always; the current cell, or the current row with dgRowSelect, only
    // while focused or with dgAlwaysShowSelection.
    const bool highlight = ((options_ & dgMultiSelect) && selectedRows_.RowSelected(row)) ||
                           (showSelection && (currentCell || ((options_ & dgRowSelect) && currentRow)));
    TGridDrawState state = 0;
    if (highlight)
        state |= gdSelected;
    if (currentCell && focused)
        state |= gdFocused;

    TField* field = column->Field();
    TFont font = column->Font();
    int background = column->Color();
    // Highlight colors replace the column's before GetCellParams, which may change them again.
    if (highlight) {
        background = clHighlight;
        font.Color = clHighlightText;
    }
    QString text;
    Qt::Alignment alignment;
    // AtRow makes the field read this row's values while the handler runs and the text is taken.
    ds->AtRow(row, [&] {
        GetCellParams(field, font, background, highlight);
        text = field && CellShowsText(index) ? field->DisplayText() : QString();
    });
    switch (column->Alignment()) {
    case taRightJustify:
        alignment = Qt::AlignRight;
        break;
    case taCenter:
        alignment = Qt::AlignHCenter;
        break;
    default:
        alignment = Qt::AlignLeft;
        break;
    }
    painter->save();
    painter->fillRect(rect, ColorToQColor(background));
    painter->setFont(font.ToQFont());
    painter->setPen(ColorToQColor(font.Color));
    const QRect textRect = rect.adjusted(2, 0, -2, 0);
    // Only the first line shows, carriage returns removed, cut off with an ellipsis inside 2
    // pixels of padding on each side.
    painter->drawText(textRect, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')),
                                                        Qt::ElideRight, textRect.width()));
    // A dotted frame marks the focused current cell, except with row select.
    if (currentCell && focused && !(options_ & dgRowSelect)) {
        painter->setPen(QPen(ColorToQColor(clHighlightText), 1, Qt::DotLine));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
    const auto* itemView = qobject_cast<QAbstractItemView*>(view);
    // DrawColumnCell gets the rect in grid coordinates, mapped from the view that painted it.
    const QRect inGrid(itemView ? itemView->viewport()->mapTo(this, rect.topLeft()) : rect.topLeft(), rect.size());
    // The handler draws over the default painting, again at the cell's row.
    ds->AtRow(row, [&] { DrawColumnCell(inGrid, index.column(), column, state); });
}
