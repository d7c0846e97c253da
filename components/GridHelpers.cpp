/*
 * Helpers for data grids: they find or hide columns by field name, size a grid to its records,
 * open a pick list, place a point under the current cell and show a read-only full-screen copy.
 * Field look-ups compare names exactly and case-sensitively. Most of the functions return at once
 * for a null grid; GriddeAlanBulCol relies on GriddeAlanBulIndex for that check.
 */
#include "components/GridHelpers.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "components/KVRXDBGrid.h"
#include "platform/db/DataSet.h"

namespace kv {

TColumn* GriddeAlanBulCol(const TJvDBGrid* grid, const QString& fieldName)
{
    // Any column counts, visible or not; -1 becomes nullptr.
    const int index = GriddeAlanBulIndex(grid, fieldName, false);
    return index < 0 ? nullptr : grid->Columns()[index];
}

// Returns the first match, or -1 when the grid is null or nothing matches.
int GriddeAlanBulIndex(const TJvDBGrid* grid, const QString& fieldName, bool visibleOnly)
{
    if (!grid)
        return -1;
    const TDBGridColumns& columns = grid->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i]->FieldName() == fieldName && (!visibleOnly || columns[i]->Visible()))
            return i;
    return -1;
}

void GriddeAlanSakla(TJvDBGrid* grid, const QString& fieldName, bool visible)
{
    // Only the first column with that field changes; any duplicates keep their visibility.
    if (TColumn* column = GriddeAlanBulCol(grid, fieldName))
        column->SetVisible(visible);
}

void GriddeAlanSaklaA(TJvDBGrid* grid, const QStringList& fieldNames, bool visible)
{
    if (!grid)
        return;
    const TDBGridColumns& columns = grid->Columns();
    // Unlike GriddeAlanSakla, every column whose field is in the list changes.
    for (int i = 0; i < columns.Count(); ++i)
        if (fieldNames.contains(columns[i]->FieldName(), Qt::CaseSensitive))
            columns[i]->SetVisible(visible);
}

void GridParentYukseklikAyarla(TJvDBGrid* grid, bool onParent, int extra, int maximum)
{
    TDataSet* ds = grid ? grid->DataSet() : nullptr;
    if (!ds)
        return;
    // Fetching everything makes RecordCount count every record, not only those fetched so far.
    if (ds->CanFetchMore() && grid->DataSource()) {
        // The bound controls sit out the fetch; the source is as it was afterwards, also when it fails.
        TDataSource* source = grid->DataSource();
        // The destructor restores the earlier enabled state on every exit from the block.
        struct Restore {
            TDataSource* source;
            bool enabled;
            ~Restore() { source->SetEnabled(enabled); }
        } restore{source, source->Enabled()};
        source->SetEnabled(false);
        ds->FetchAll();
    }
    // One row per record plus the title row, or 2 when empty. With 10 records and a RowsHeight of
    // 20: (20 + 1) × 11 = 231.
    const int rows = ds->IsEmpty() ? 2 : ds->RecordCount() + 1;
    const int rowsHeight = (grid->RowsHeight() + 1) * rows;
    QWidget* target = onParent ? grid->parentWidget() : grid;
    if (!target)
        return;
    // On the parent the grid's y offset is added: 231 + 40 + 15 + 0 = 271. A maximum of 0 or less
    // means no cap.
    int height = onParent ? rowsHeight + grid->y() + 15 + extra : rowsHeight + 15 + extra;
    if (maximum > 0 && height > maximum)
        height = maximum;
    // Only the height changes.
    target->resize(target->width(), height);
}

void GridPickListAutoPopup(TJvDBGrid* grid)
{
    if (!grid)
        return;
    grid->setFocus(Qt::OtherFocusReason);
    // Focus first, then editor mode, so the in-place editor exists before it is checked for a
    // combo box.
    grid->SetEditorMode(true);
    if (auto* combo = qobject_cast<QComboBox*>(grid->InplaceEditor()))
        combo->showPopup();
}

// point is left unchanged for a null grid. Otherwise it gets a spot 2 pixels right of the cell's
// left edge and one row height plus 2 below its top.
void GridXY(const QTableView* grid, bool screen, QPoint& point)
{
    if (!grid)
        return;
    QRect cell;
    int rowHeight;
    if (const auto* dbGrid = qobject_cast<const TJvDBGrid*>(grid)) {
        cell = dbGrid->CurrentCellRect();
        rowHeight = dbGrid->DefaultRowHeight();
    } else {
        const QRect visual = grid->visualRect(grid->currentIndex());
        // visualRect is in viewport coordinates, so it is mapped into the grid's own.
        cell = QRect(grid->viewport()->mapTo(grid, visual.topLeft()), visual.size());
        rowHeight = grid->verticalHeader()->defaultSectionSize();
    }
    // pos() is in the parent's coordinates, so a non-screen point is relative to the grid's
    // parent.
    const QPoint origin = screen ? grid->mapToGlobal(QPoint(0, 0)) : grid->pos();
    point = QPoint(cell.left() + origin.x() + 2, cell.top() + origin.y() + rowHeight + 2);
}

void GridTamEkran(TJvDBGrid* grid)
{
    if (!grid)
        return;
    // A frameless dialog on the stack that covers the grid's screen, or the primary screen when
    // the grid has none.
    QDialog form(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    form.setObjectName(QStringLiteral("GridTamEkran"));
    const QScreen* screen = grid->screen() ? grid->screen() : QGuiApplication::primaryScreen();
    form.setGeometry(QRect(QPoint(0, 0), screen->size()));
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);

    // The copy shares the data source and handlers, but has its own copied columns and is
    // read-only; the original grid's columns stay untouched.
    auto* copy = new TKVRXDBGrid(&form);
    copy->setObjectName(grid->objectName());
    copy->OnGetCellParams = grid->OnGetCellParams;
    copy->SetDataSource(grid->DataSource());
    copy->Columns().Assign(grid->Columns());
    copy->TitleButtons = true;
    copy->OnTitleClick = grid->OnTitleClick;
    copy->SetReadOnly(true);
    // KvGenel is copied only when the source is a TKVRXDBGrid.
    if (const auto* source = qobject_cast<const TKVRXDBGrid*>(grid))
        copy->KvGenel = source->KvGenel;
    layout->addWidget(copy);

    // Esc closes the window through its Cancel button, placed off the window.
    auto* cancel = new QPushButton(&form);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(-5000, 0, 1, 1);
    QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);
    // Modal; the dialog and its children are freed when it returns.
    form.exec();
}

}  // namespace kv
