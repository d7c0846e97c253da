/*
 * Keeps a Qt table model in step with a dataset through the nested Link, whose callbacks route
 * each dataset notice to Reset, CursorMoved, FieldChanged, InsertRows, RemoveRows or ChangeRow.
 * The model caches the column fields in fields_ and the row count in rows_. Reset works both out
 * again, while the insert and remove paths adjust rows_ inside Qt's begin/end pairs.
 * lastCurrentRow_ holds back repeated CurrentRowChanged signals, and is set to -1 or -2 when the
 * same number must be announced again. changingRows_ counts nested row operations for
 * ChangingRows().
 */
#include "platform/ui/DataSourceModel.h"

#include <QScopedValueRollback>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"

DataSourceModel::DataSourceModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSourceModel::~DataSourceModel() = default;

void DataSourceModel::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Reset();
}

void DataSourceModel::SetColumns(const QStringList& fieldNames)
{
    // An equal list causes no reset.
    if (fieldNames == columns_)
        return;
    beginResetModel();
    columns_ = fieldNames;
    ResolveFields();
    endResetModel();
}

void DataSourceModel::ResolveFields()
{
    fields_.clear();
    // Fields are resolved only while the link is active; otherwise named columns get nullptr.
    TDataSet* ds = link_.Active() ? DataSet() : nullptr;
    if (columns_.isEmpty()) {
        for (int i = 0; ds && i < ds->FieldCount(); ++i)
            fields_ << ds->Fields(i);
        return;
    }
    // A name the dataset lacks still yields a column with a nullptr field, so the column count
    // always equals the number of names.
    for (const QString& name : columns_)
        fields_ << (ds ? ds->FindField(name) : nullptr);
}

void DataSourceModel::Reset()
{
    // QScopedValueRollback raises the counter for this scope and restores it on any exit, so
    // nested row operations count correctly.
    const QScopedValueRollback changing(changingRows_, changingRows_ + 1);
    beginResetModel();
    ResolveFields();
    rows_ = link_.Active() ? DataSet()->RowCount() : 0;
    endResetModel();
    // A reset takes the views' current cell: the cursor's row is announced again, even unmoved.
    lastCurrentRow_ = -1;
    CursorMoved();
}

int DataSourceModel::CurrentRow() const { return link_.Active() ? DataSet()->CurrentRow() : -1; }

void DataSourceModel::CursorMoved()
{
    const int row = CurrentRow();
    // While inactive, CurrentRow is -1 and equals the reset value, so nothing is emitted.
    if (row == lastCurrentRow_ || row >= rows_)
        return;  // a row the model does not show yet is announced once it is inserted
    lastCurrentRow_ = row;
    emit CurrentRowChanged(row);
}

void DataSourceModel::Link::EditingChanged()
{
    emit model_->StateChanged();
    // A state change such as an insert can also put the cursor on another row, so the row is
    // checked too.
    model_->CursorMoved();
}

void DataSourceModel::FieldChanged(TField* field)
{
    const int row = CurrentRow();
    if (row < 0 || row >= rows_)
        return;
    // A null field means the whole record changed, so the whole row is refreshed.
    const int column = field ? ColumnOfField(field) : -1;
    if (field && column < 0)
        return;  // a field no column shows
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
    else
        ChangeRow(row);
}

void DataSourceModel::ChangeRow(int row)
{
    // With no columns there is no range to report, but the cursor is still checked.
    if (row >= 0 && row < rows_ && !fields_.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(fields_.size()) - 1));
    CursorMoved();
}

void DataSourceModel::InsertRows(int row, int count)
{
    // A notice that does not fit the cached count falls back to a full reset; InsertRows(5, 1)
    // with rows_ at 3 resets.
    if (count <= 0 || row < 0 || row > rows_) {
        Reset();
        return;
    }
    {
        const QScopedValueRollback changing(changingRows_, changingRows_ + 1);
        // Row 2 with count 3 inserts rows 2 to 4.
        beginInsertRows(QModelIndex(), row, row + count - 1);
        rows_ += count;
        endInsertRows();
    }
    if (row <= lastCurrentRow_)
        lastCurrentRow_ = -2;  // the same number is another record now
    CursorMoved();
}

void DataSourceModel::RemoveRows(int row, int count)
{
    if (count <= 0 || row < 0 || row + count > rows_) {
        Reset();
        return;
    }
    {
        const QScopedValueRollback changing(changingRows_, changingRows_ + 1);
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        rows_ -= count;
        endRemoveRows();
    }
    // After any removal the cursor row is announced again, even when its number is unchanged.
    lastCurrentRow_ = -2;  // the same number may be another record now
    CursorMoved();
}

int DataSourceModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSourceModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(fields_.size()); }

QVariant DataSourceModel::data(const QModelIndex& index, int role) const
{
    TField* field = ColumnField(index.column());
    if (!field || index.row() < 0 || index.row() >= rows_)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return DataSet()->AtRow(index.row(), [field] { return field->DisplayText(); });
    case Qt::EditRole:
        return DataSet()->AtRow(index.row(), [field] { return field->Text(); });
    case Qt::TextAlignmentRole: {
        // Right and centre map directly, any other alignment shows as left, and text is always
        // centred vertically.
        const Qt::Alignment horizontal = field->Alignment == taRightJustify ? Qt::AlignRight
                                         : field->Alignment == taCenter     ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QVariant DataSourceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (TField* field = ColumnField(section))
            return field->GetDisplayLabel();
        // An unresolved column is headed by its name; value() gives an empty string past the end.
        return columns_.value(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSourceModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const TField* field = ColumnField(index.column());
    // A column is editable only when both the field and the link are writable; setData checks
    // again when the write happens.
    if (field && !field->ReadOnly && !link_.ReadOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSourceModel::MoveTo(int row)
{
    TDataSet* ds = DataSet();
    // The cursor is already on the row, so no bookmark is needed.
    if (row == ds->CurrentRow())
        return true;
    const TBookmark bookmark = ds->RowBookmark(row);
    if (bookmark == 0)
        return false;
    ds->GotoBookmark(bookmark);
    // Succeeds only when the cursor really ended on the bookmark's row.
    return ds->CurrentRow() == ds->RowOfBookmark(bookmark);
}

bool DataSourceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TField* field = ColumnField(index.column());
    if (role != Qt::EditRole || !field || !link_.Active() || index.row() < 0 || index.row() >= rows_)
        return false;
    try {
        // The order is move, then read-only check, then edit mode; any refusal returns false
        // before a text is written.
        if (!MoveTo(index.row()) || field->ReadOnly || !link_.Edit())
            return false;
        field->SetText(value.toString());
    } catch (const platform::Exception&) {
        // Only platform::Exception is caught here; it is reported, and the edit counts as failed.
        platform::Application::HandleCurrentException(this);
        return false;
    }
    return true;
}

bool DataSourceModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && link_.Active() && DataSet()->CanFetchMore();
}

void DataSourceModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        DataSet()->FetchMore();  // the rows come back through the link as RowsInserted
}
