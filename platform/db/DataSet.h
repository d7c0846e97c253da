#pragma once
// TDataSet: rows held in memory with a current record, fields, states, navigation, events, editing,
// bookmarks and cached updates. Subclasses fill it (a query from its statement, the memory table
// from its field definitions) and decide where a posted change goes.
//
// Rows may arrive on demand: a subclass that fetches from a cursor hands out a rowset at a time, and
// the cursor moving past the fetched rows, Last, Locate or a view asking for more (FetchMore) fetch
// the next ones. A unidirectional dataset keeps only the rows from the cursor on.
#include <QObject>
#include <QVariant>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/db/PackedRow.h"

using TBookmark = qint64;  // 0 is no bookmark
using TDataSetNotifyEvent = std::function<void(TDataSet*)>;

enum TFetchMode { fmOnDemand, fmAll, fmManual };

class TDataSet : public QObject {
    Q_OBJECT

public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // ---- Opening and closing ----
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    // Reads the rows again where they come from and keeps the current row (by key, else by number).
    void Refresh();

    // ---- Fields ----
    int FieldCount() const { return int(fields_.size()); }
    TField* Fields(int index) const;
    TField* FindField(const QString& name) const;    // case ignored; nullptr when absent
    TField* FieldByName(const QString& name) const;  // raises EDatabaseError "Field 'X' not found"
    QVector<TFieldDef>& FieldDefs() { return fieldDefs_; }
    const QVector<TFieldDef>& FieldDefs() const { return fieldDefs_; }
    QVariant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }
    // Gives a field of the open dataset another type of the same kind of value, in the same place and
    // with its values (a timestamp becomes a date-time or a date, a string a wide string); raises
    // EDatabaseError for a type of another kind. The fields are made anew at the next Open.
    void ChangeFieldType(TField* field, TFieldType type);

    // ---- Navigation ----
    void First();
    void Last();  // fetches the rest
    void Next();  // fetches the next rowset when it moves past the fetched rows
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return records_.empty() && state_ != dsInsert; }
    // The records fetched so far (all of them once everything is fetched), also those a
    // unidirectional dataset has passed.
    int RecordCount() const { return discarded_ + int(records_.size()); }
    int RecNo() const;  // 1-based; 0 without a current record; inside AtRow the row's
    void SetRecNo(int recNo);
    // Key fields separated by ";", one value per field (a QVariantList for several). Fetches further
    // rows until it finds one.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    // ---- Fetching ----
    // Whether the source may hold rows not fetched yet.
    bool CanFetchMore() const { return Active() && !fetchedAll_; }
    // Fetches up to count more rows (a rowset when 0 or less) without moving the cursor; returns how
    // many came. The rows are announced with RowsInserted, no dataset event runs.
    int FetchMore(int count = 0);
    void FetchAll();

    // ---- Rows by index, for views ----
    // Rows: the fetched records in order, with the record being inserted at its place while
    // inserting. Reading them moves no cursor, fires no event and posts nothing.
    int RowCount() const { return int(records_.size()) + (state_ == dsInsert ? 1 : 0); }
    int CurrentRow() const;  // the row of the cursor (the insert row while inserting); -1 without
    // A row's raw value (see DbTypes.h; invalid for NULL or a row out of range), the pending edit
    // included.
    QVariant RowValue(int row, int fieldIndex) const;
    TBookmark RowBookmark(int row) const;         // 0 for the insert row
    int RowOfBookmark(TBookmark bookmark) const;  // -1 when the record is not held
    // Runs f while the fields read the given row instead of the current one (display texts, OnGetText
    // handlers); nothing moves and no event runs.
    template <typename F>
    auto AtRow(int row, F&& f) const
    {
        struct Restore {
            const TDataSet* ds;
            int previous;
            ~Restore() { ds->peekRow_ = previous; }
        } restore{this, peekRow_};
        peekRow_ = row;
        return f();
    }

    // ---- Bookmarks ----
    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark bookmark);  // raises when the record is gone
    bool BookmarkValid(TBookmark bookmark) const;
    void FreeBookmark(TBookmark) {}

    // ---- Controls ----
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // ---- Editing ----
    void Insert();
    void Append();
    void Edit();
    // Writes the record (after UpdateRecord); afterwards it holds what its destination stored (a
    // server's defaults, rounding and trigger values).
    void Post();
    // Asks every data link to write what its control holds into the record.
    void UpdateRecord();
    void Cancel();
    void Delete();
    // Search-key state: field values go to a key buffer until Post or Cancel.
    void SetKey();
    bool Modified() const { return modified_; }
    // Ends a pending edit before the record is left: posts it when a field was set, else cancels it.
    void CheckBrowseMode();

    // ---- Cached updates ----
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool on);
    bool UpdatesPending() const;
    // Applies the pending changes; returns the number of rows that failed. With maxErrors >= 0 it
    // stops after more failures than that; -1 tries every row.
    int ApplyUpdates(int maxErrors = -1);
    void CommitUpdates();  // forgets the change log once applied
    void CancelUpdates();  // undoes every pending change

    // ---- Events ----
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh, OnNewRecord;

    QString Name() const { return objectName(); }

signals:
    // For data-aware controls and views. While controls are disabled none is sent; one
    // DataSetChanged follows when they are enabled again.
    void ActiveChanged();
    void DataSetChanged();              // anything may have changed: read everything again
    void DataSetScrolled();             // the cursor moved; no row changed
    void RecordChanged(TField* field);  // a field of the current record was set
    void StateChanged();
    void RowsInserted(int row, int count);  // rows fetched, the insert row appeared
    void RowsRemoved(int row, int count);   // a record deleted, an insert cancelled
    void RowChanged(int row);               // a record posted, an edit cancelled

protected:
    struct Record {
        qint64 id = 0;
        platform::db::PackedRowPtr values;
        struct Pending {
            QVector<QVariant> original;  // values as last applied (a modified record)
            QVector<bool> assigned;      // the fields the program set (an inserted record)
        };
        std::unique_ptr<Pending> pending;  // cached updates only
        enum Status { Unchanged, Inserted, Modified } status = Unchanged;

        QVariant Value(int index) const { return values ? values->Value(index) : QVariant(); }
        QVector<QVariant> Values(int count) const
        {
            QVector<QVariant> v = values ? values->Unpack() : QVector<QVariant>();
            v.resize(count);
            return v;
        }
    };
    enum class UpdateKind { Insert, Modify, Delete };

    // Fill fieldDefs_ and create the fields; rows come from InternalFetch, or are added here
    // (AppendRow). Runs after BeforeOpen.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Appends up to count more rows (AppendRow); false once the source holds no more.
    virtual bool InternalFetch(int count);
    // Reads the rows again; the default closes and opens.
    virtual void InternalRefresh();
    // Writes one change where it belongs (the server); the memory table does nothing. values comes
    // back as the destination stored the record; assigned tells which fields the program set.
    virtual void ApplyChange(UpdateKind kind, QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                             const QVector<bool>& assigned);
    // Reports an error of ApplyChange when applying cached updates.
    virtual void ApplyFailed(const EDatabaseError&) {}
    // Whether such a change can be written at all; Insert, Append, Edit and Delete raise at once
    // otherwise.
    virtual bool CanApply(UpdateKind) const { return true; }
    // Why a field that the dataset made read-only cannot be changed; empty when it did not.
    virtual QString ReadOnlyReason(const TField*) const { return {}; }
    // The current record's values, and replacing them with what its source holds now.
    QVector<QVariant> CurrentRecordValues() const;
    void SetCurrentRecordValues(const QVector<QVariant>& values);
    // How rows are fetched: the rows Open and each further fetch bring, and whether rows behind the
    // cursor are dropped.
    virtual TFetchMode FetchMode() const { return fmAll; }
    virtual int RowsetSize() const { return 50; }
    virtual bool Unidirectional() const { return false; }

    void CreateFields();  // from fieldDefs_
    void AppendRow(QVector<QVariant>&& values);
    void ClearRows();
    TField* AddField(const TFieldDef& def);

    void CheckActive() const;
    void CheckInactive() const;
    void SetState(TDataSetState state);
    void NotifyDataSetChanged();
    // Tells the data sources (and the signals' listeners) of a change; see TDataEvent.
    void DataEvent(TDataEvent event, qintptr info = 0, int info2 = 0);
    // "Name: text", or the text alone for a dataset without a name.
    QString ErrorText(const QString& text) const { return EDatabaseError::Prefixed(objectName(), text); }

private:
    friend class TField;
    friend class TDataSource;
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    QVariant CurrentValue(int index) const;
    // A text of the record CurrentValue reads, as the UTF-8 its packed row keeps; false when it is
    // not kept so (NULL, another type, a pending edit).
    bool CurrentUtf8(int index, QByteArrayView& bytes) const;
    QVariant OldValueOf(int index) const;
    void SetFieldValue(TField* field, const QVariant& raw);
    void MoveTo(int index);  // with scroll events
    void Scrolled();
    bool EnsureRecord(int index);  // fetches until the record exists
    void DropPassedRows();
    void CheckBidirectional() const;
    void CheckCanApply(UpdateKind kind) const;
    bool RecordMatches(int row, const QVector<TField*>& fields, const QVariantList& values,
                       TLocateOptions options) const;
    int FindRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options);
    void StartEditing(TDataSetState state, int insertAt);
    void Fire(const TDataSetNotifyEvent& event)
    {
        if (event)
            event(this);
    }
    int IndexOfId(qint64 id) const;
    const Record* RecordOfRow(int row) const;

    QVector<TFieldDef> fieldDefs_;
    std::vector<std::unique_ptr<TField>> fields_;
    std::deque<Record> records_;
    std::vector<Record> deleted_;  // cached deletions
    int current_ = -1;
    int discarded_ = 0;  // rows a unidirectional dataset has dropped
    bool fetchedAll_ = true;
    bool bof_ = true, eof_ = true;
    TDataSetState state_ = dsInactive;
    QVector<QVariant> editBuffer_;
    QVector<bool> editChanged_;
    int insertAt_ = -1;
    bool modified_ = false;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    bool cachedUpdates_ = false;
    qint64 nextId_ = 1;
    mutable int peekRow_ = -1;
    std::vector<TDataSource*> dataSources_;
};
