#pragma once
// DataSourceModel: a table model over a data source. Rows are the dataset's rows (the record being
// inserted at its place), columns the fields given (every field when none is given). data() reads the
// one cell asked for through TDataSet::AtRow: painting moves no cursor, fires no dataset event and
// posts nothing. Dataset changes become the narrowest model signal: a set field or a posted record
// is dataChanged of its row, fetched or inserted rows rowsInserted, a deleted record rowsRemoved; a
// scroll changes nothing in the model (CurrentRowChanged tells views where the cursor is). Views
// fetch further rows through canFetchMore/fetchMore.
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "platform/db/DataSource.h"

class DataSourceModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataSourceModel(QObject* parent = nullptr);
    ~DataSourceModel() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return link_.DataSet(); }
    bool Active() const { return link_.Active(); }

    // The columns by field name; empty shows every field of the dataset in its order.
    void SetColumns(const QStringList& fieldNames);
    QStringList Columns() const { return columns_; }
    // The field of a column; nullptr without one (a name the dataset lacks, a closed dataset).
    TField* ColumnField(int column) const
    {
        return column >= 0 && column < fields_.size() ? fields_.at(column) : nullptr;
    }
    int ColumnOfField(const TField* field) const { return fields_.indexOf(const_cast<TField*>(field)); }
    // The row of the dataset's cursor; -1 without one.
    int CurrentRow() const;
    // True while rows come or go because the dataset changed: a view's current cell moved meanwhile
    // follows the model, and must not move the cursor (CurrentRowChanged tells where it is).
    bool ChangingRows() const { return changingRows_ > 0; }

    // DisplayRole: the field's DisplayText; EditRole: its Text; TextAlignmentRole: its Alignment.
    // Horizontal headers: the field's display label.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes a typed text into the field of that row: the cursor goes to the row first (which ends a
    // pending edit of another one) and the dataset goes into edit mode as its source's AutoEdit allows.
    // A text the field refuses goes to the application's exception handler and changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The dataset's cursor is on another row now (-1: none).
    void CurrentRowChanged(int row);
    // The dataset's state changed (browse, edit, insert, inactive).
    void StateChanged();

private:
    class Link : public TDataLink {
    public:
        explicit Link(DataSourceModel* model) : model_(model) {}

    protected:
        void ActiveChanged() override { model_->Reset(); }
        void EditingChanged() override;
        void DataSetChanged() override { model_->Reset(); }
        void LayoutChanged() override { model_->Reset(); }
        void DataSetScrolled(int) override { model_->CursorMoved(); }
        void RecordChanged(TField* field) override { model_->FieldChanged(field); }
        void RowsInserted(int row, int count) override { model_->InsertRows(row, count); }
        void RowsRemoved(int row, int count) override { model_->RemoveRows(row, count); }
        void RowChanged(int row) override { model_->ChangeRow(row); }

    private:
        DataSourceModel* model_;
    };

    void Reset();
    void ResolveFields();
    void CursorMoved();
    void FieldChanged(TField* field);
    void InsertRows(int row, int count);
    void RemoveRows(int row, int count);
    void ChangeRow(int row);
    bool MoveTo(int row);

    Link link_{this};
    QStringList columns_;
    QVector<TField*> fields_;
    int rows_ = 0;
    int lastCurrentRow_ = -1;
    int changingRows_ = 0;
};
