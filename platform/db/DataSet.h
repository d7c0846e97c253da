#pragma once
// TDataSet: rows held in memory with a current record, fields, states, navigation, events, editing,
// bookmarks and cached updates. Subclasses fill it (a query from its statement, the memory table
// from its field definitions) and decide where a posted change goes.
#include <QObject>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"

using TBookmark = qint64;  // 0 is no bookmark
using TDataSetNotifyEvent = std::function<void(TDataSet*)>;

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
    // Reads the rows again and keeps the current row (by key, else by number).
    void Refresh();

    // ---- Fields ----
    int FieldCount() const { return int(fields_.size()); }
    TField* Fields(int index) const;
    TField* FindField(const QString& name) const;  // case ignored; nullptr when absent
    TField* FieldByName(const QString& name) const;  // raises EDatabaseError "Field 'X' not found"
    QVector<TFieldDef>& FieldDefs() { return fieldDefs_; }
    const QVector<TFieldDef>& FieldDefs() const { return fieldDefs_; }
    QVariant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }

    // ---- Navigation ----
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return records_.empty() && state_ != dsInsert; }
    int RecordCount() const { return int(records_.size()); }
    int RecNo() const;  // 1-based; 0 without a current record
    void SetRecNo(int recNo);
    // Key fields separated by ";", one value per field (a QVariantList for several).
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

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
    void Post();
    void Cancel();
    void Delete();
    // Search-key state: field values go to a key buffer until Post or Cancel.
    void SetKey();
    bool Modified() const { return modified_; }
    void CheckBrowseMode();  // posts a pending edit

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
    // For data-aware controls; not sent while controls are disabled (one DataSetChanged follows).
    void ActiveChanged();
    void DataSetChanged();
    void DataSetScrolled();
    void RecordChanged(TField* field);
    void StateChanged();

protected:
    struct Record {
        qint64 id = 0;
        QVector<QVariant> values;
        QVector<QVariant> original;  // values as last applied (cached updates)
        enum Status { Unchanged, Inserted, Modified } status = Unchanged;
    };
    enum class UpdateKind { Insert, Modify, Delete };

    // Fill fieldDefs_ and the rows (AppendRow); run after BeforeOpen.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Writes one change where it belongs (the server); the memory table does nothing.
    virtual void ApplyChange(UpdateKind kind, const QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                             const QVector<bool>& changed);
    // Reports an error of ApplyChange when applying cached updates.
    virtual void ApplyFailed(const EDatabaseError&) {}

    void CreateFields();  // from fieldDefs_
    void AppendRow(QVector<QVariant>&& values);
    void ClearRows();
    void ReserveRows(qsizetype count) { records_.reserve(count); }
    TField* AddField(const TFieldDef& def);

    void CheckActive() const;
    void CheckInactive() const;
    void SetState(TDataSetState state);
    void NotifyDataSetChanged();
    void NotifyRecordChanged(TField* field);

private:
    friend class TField;
    const QVariant& CurrentValue(int index) const;
    QVariant OldValueOf(int index) const;
    void SetFieldValue(TField* field, const QVariant& raw);
    void MoveTo(int index);  // with scroll events
    void Scrolled();
    bool RecordMatches(int row, const QVector<TField*>& fields, const QVariantList& values, TLocateOptions options) const;
    void StartEditing(TDataSetState state, int insertAt);
    void Fire(const TDataSetNotifyEvent& event) { if (event) event(this); }
    int IndexOfId(qint64 id) const;

    QVector<TFieldDef> fieldDefs_;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<Record> records_;
    std::vector<Record> deleted_;  // cached deletions
    int current_ = -1;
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
};
