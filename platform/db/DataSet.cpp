/*
 * Keeps an in-memory cache of records fetched from a cursor in rowsets, with a current row,
 * Bof/Eof flags and one edit buffer for the record being inserted, edited or keyed. Open fills the
 * cache; navigation may fetch more rows on demand. Edit, Insert and Append load the buffer, and
 * Post writes it back. Post either applies each change at once through ApplyChange or, with cached
 * updates on, marks records for a later ApplyUpdates and CommitUpdates. Row numbers seen by links
 * count the pending insert row and rows dropped from a unidirectional cursor, so they can differ
 * from indexes into records_. Every change reaches the registered data sources and the Qt signals
 * through DataEvent.
 */
#include "platform/db/DataSet.h"

#include <algorithm>
#include <limits>

#include "platform/core/SysUtils.h"
#include "platform/core/TurkishCase.h"
#include "platform/db/DataSource.h"

using namespace platform;
using namespace platform::db;

namespace {
// Passed as a fetch count to mean no limit, for fmAll opens and FetchAll.
constexpr int kAllRows = std::numeric_limits<int>::max();
}  // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

// A copy of the list is walked, so the loop still holds if a source unregisters itself while being
// told.
TDataSet::~TDataSet()
{
    // The sources and their links see no dataset any more.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_))
        source->DataSetDestroyed();
}

// ---- Opening and closing ---------------------------------------------------------------------------

void TDataSet::Open()
{
    // Opening an open dataset does nothing and fires no events.
    if (Active())
        return;
    Fire(BeforeOpen);
    ClearRows();
    deleted_.clear();
    discarded_ = 0;
    fetchedAll_ = false;
    // InternalOpen may already set fetchedAll_. Otherwise the first batch is fetched here:
    // everything with fmAll, else one rowset. InternalFetch returns true while more rows may
    // remain.
    try {
        InternalOpen();
        if (!fetchedAll_)
            fetchedAll_ = !InternalFetch(FetchMode() == fmAll ? kAllRows : RowsetSize());
    } catch (...) {
        // On failure the partial rows and fields are dropped and the cursor is closed before
        // rethrowing. SetState is never reached, so the dataset stays in its previous state.
        ClearRows();
        fields_.clear();
        fetchedAll_ = true;
        InternalClose();
        throw;
    }
    // The first row becomes current, or -1 for an empty result, which also makes Eof true.
    current_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    SetState(dsBrowse);
    DataEvent(TDataEvent::ActiveChange);
    Fire(AfterOpen);
    Fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    Fire(BeforeClose);
    // Close never posts: a record being edited or inserted is cancelled and its changes are lost.
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    InternalClose();
    ClearRows();
    deleted_.clear();
    fields_.clear();
    discarded_ = 0;
    // A closed dataset counts as fully fetched, so FetchMore has nothing to ask of a cursor that
    // is gone.
    fetchedAll_ = true;
    current_ = -1;
    bof_ = eof_ = true;
    SetState(dsInactive);
    DataEvent(TDataEvent::ActiveChange);
    Fire(AfterClose);
}

void TDataSet::Refresh()
{
    CheckActive();
    // A pending edit is posted, or cancelled if untouched, before the data is reread.
    CheckBrowseMode();
    Fire(BeforeRefresh);
    InternalRefresh();
    Fire(AfterRefresh);
}

void TDataSet::InternalRefresh()
{
    // The place is remembered two ways before reopening: by the values of the key fields and by
    // the absolute record number.
    const int oldRecNo = RecNo();
    QVariantList key;
    QStringList keyNames;
    for (const auto& f : fields_)
        if (f->ProviderFlags & pfInKey) {
            key << f->Value();
            keyNames << f->FieldName();
        }
    DisableControls();
    // Open, close and scroll handlers are silenced so the reopen does not look like a real close
    // and open. Restore puts them back and re-enables controls even if Close, Open or Locate
    // throws. Enabling sends the single DataSetChange owed for the suppressed events.
    const auto before = BeforeOpen, after = AfterOpen, beforeClose = BeforeClose, afterClose = AfterClose,
               afterScroll = AfterScroll;
    BeforeOpen = AfterOpen = BeforeClose = AfterClose = AfterScroll = nullptr;
    struct Restore {
        TDataSet* ds;
        TDataSetNotifyEvent b, a, bc, ac, as;
        ~Restore()
        {
            ds->BeforeOpen = b;
            ds->AfterOpen = a;
            ds->BeforeClose = bc;
            ds->AfterClose = ac;
            ds->AfterScroll = as;
            ds->EnableControls();
        }
    } restore{this, before, after, beforeClose, afterClose, afterScroll};
    Close();
    Open();
    bool found = false;
    // Unidirectional datasets skip the key search, because FindRecord would throw there. Two key
    // fields give "ID;LINE" with a list of two values; one key field passes its value alone.
    if (!keyNames.isEmpty() && !Unidirectional())
        found = Locate(keyNames.join(QLatin1Char(';')), keyNames.size() == 1 ? key.first() : QVariant(key));
    // Open has reset discarded_ to 0, so this is oldRecNo - 1. For example, record 7 with only 5
    // rows back after the reopen: EnsureRecord(6) fails, and the clamp picks min(max(7, 1), 5) - 1
    // = 4, the last row.
    if (!found && oldRecNo > 0 && EnsureRecord(oldRecNo - 1 - discarded_))
        current_ = oldRecNo - 1 - discarded_;
    else if (!found && !records_.empty())
        current_ = qMin(qMax(oldRecNo, 1), int(records_.size())) - 1;
}

// ---- Fields ------------------------------------------------------------------------------------------

TField* TDataSet::Fields(int index) const
{
    // Unlike FindField, a bad index throws instead of returning null.
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range (%1)").arg(index));
    return fields_[size_t(index)].get();
}

TField* TDataSet::FindField(const QString& name) const
{
    // Names compare ignoring case, and the first field that matches wins.
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        throw EDatabaseError(ErrorText(QStringLiteral("Field '%1' not found").arg(name)));
    return f;
}

void TDataSet::CreateFields()
{
    // The earlier TField objects are destroyed here, so pointers kept to them must not be used
    // afterwards.
    fields_.clear();
    for (const TFieldDef& def : fieldDefs_)
        AddField(def);
}

TField* TDataSet::AddField(const TFieldDef& def)
{
    // Each field's index is its position in fields_, which is also its slot in every stored row
    // and in the edit buffer.
    fields_.push_back(std::make_unique<TField>(this, def, FieldCount()));
    return fields_.back().get();
}

void TDataSet::ChangeFieldType(TField* field, TFieldType type)
{
    using namespace platform::db;
    if (!field || field->DataSet() != this)
        throw EDatabaseError(ErrorText(QStringLiteral("Field of another dataset")));
    const TFieldType from = field->DataType();
    // Only changes within the date-time types, or between string types that agree on being a blob,
    // are allowed.
    const bool sameKind = (IsDateTimeType(from) && IsDateTimeType(type)) ||
                          (IsStringType(from) && IsStringType(type) && IsBlobType(from) == IsBlobType(type));
    if (!sameKind)
        throw EDatabaseError(ErrorText(QStringLiteral("Field '%1' of type %2 cannot become %3")
                                           .arg(field->FieldName(), FieldTypeName(from), FieldTypeName(type))));
    // Only the declared type changes. Stored values are not converted, and links are told the
    // layout changed.
    field->type_ = type;
    DataEvent(TDataEvent::LayoutChange);
}

void TDataSet::AppendRow(QVector<QVariant>&& values)
{
    // Short rows are padded with invalid values and long ones are cut, so each record holds
    // exactly FieldCount values.
    values.resize(FieldCount());
    Record r;
    // Ids rise in fetch and creation order. They serve as bookmarks and later restore the row
    // order in CancelUpdates.
    r.id = nextId_++;
    r.values = PackedRow::Pack(values);
    records_.push_back(std::move(r));
}

void TDataSet::ClearRows()
{
    records_.clear();
    current_ = -1;
}

const TDataSet::Record* TDataSet::RecordOfRow(int row) const
{
    // Maps a row as the links see it to a record index. During an insert the rows from insertAt_
    // on are one further down, so with insertAt_ = 2 row 3 is record 2. Callers must handle the
    // insert row itself before calling.
    if (state_ == dsInsert && row >= insertAt_)
        --row;
    if (row < 0 || row >= int(records_.size()))
        return nullptr;
    return &records_[size_t(row)];
}

QVariant TDataSet::RowValue(int row, int fieldIndex) const
{
    // An out-of-range field index gives an invalid value instead of an exception.
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        return QVariant();
    return AtRow(row, [&] { return CurrentValue(fieldIndex); });
}

QVariant TDataSet::CurrentValue(int index) const
{
    // While a row is being peeked at, the record being inserted or edited shows its buffer, and
    // any other row shows its stored values.
    if (peekRow_ >= 0) {
        const bool editedRow =
            (state_ == dsInsert && peekRow_ == insertAt_) || (state_ == dsEdit && peekRow_ == current_);
        if (editedRow)
            return editBuffer_.at(index);
        const Record* r = RecordOfRow(peekRow_);
        return r ? r->Value(index) : QVariant();
    }
    // Outside a peek, the editing states read the buffer so controls see unposted changes.
    if (state_ == dsEdit || state_ == dsInsert || state_ == dsSetKey)
        return editBuffer_.at(index);
    if (current_ < 0 || current_ >= int(records_.size()))
        return QVariant();
    return records_[size_t(current_)].Value(index);
}

bool TDataSet::CurrentUtf8(int index, QByteArrayView& bytes) const
{
    // The record CurrentValue reads; only one as it was fetched or posted keeps its texts packed.
    const Record* r = nullptr;
    if (peekRow_ >= 0) {
        if ((state_ == dsInsert && peekRow_ == insertAt_) || (state_ == dsEdit && peekRow_ == current_))
            return false;
        r = RecordOfRow(peekRow_);
    } else if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey && current_ >= 0 &&
               current_ < int(records_.size())) {
        r = &records_[size_t(current_)];
    }
    return r && r->values && r->values->Utf8(index, bytes);
}

QVariant TDataSet::OldValueOf(int index) const
{
    // There is no old value for a record being inserted, or for a cached insert not yet applied. A
    // cached modification answers with the snapshot taken at its first post. Otherwise the stored
    // record still holds what was there before the current edit.
    if (state_ == dsInsert || current_ < 0 || current_ >= int(records_.size()))
        return QVariant();
    const Record& r = records_[size_t(current_)];
    if (r.status == Record::Modified && r.pending)
        return r.pending->original.value(index);
    if (r.status == Record::Inserted)
        return QVariant();
    return r.Value(index);
}

void TDataSet::SetFieldValue(TField* field, const QVariant& raw)
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        throw EDatabaseError(ErrorText(QStringLiteral("Dataset not in edit or insert mode")));
    // The reason is added to the message only when ReadOnlyReason gives one.
    if (field->ReadOnly) {
        const QString reason = ReadOnlyReason(field);
        throw EDatabaseError(reason.isEmpty()
                                 ? QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName())
                                 : QStringLiteral("Field '%1' cannot be modified: %2").arg(field->FieldName(), reason));
    }
    // The value is stored as given, with no conversion. The flag in editChanged_ later tells
    // ApplyChange which columns were assigned.
    editBuffer_[field->Index()] = raw;
    editChanged_[field->Index()] = true;
    modified_ = true;
    if (field->OnChange)
        field->OnChange(field);
    // The field pointer travels in info and is turned back into a TField* for RecordChanged.
    DataEvent(TDataEvent::FieldChange, reinterpret_cast<qintptr>(field));
}

// ---- Fetching ----------------------------------------------------------------------------------------

bool TDataSet::InternalFetch(int) { return false; }

int TDataSet::FetchMore(int count)
{
    if (!CanFetchMore())
        return 0;
    // Record count before the fetch, so the new rows are the ones from this index on.
    const int first = int(records_.size());
    try {
        // A count of 0 or less asks for one rowset.
        fetchedAll_ = !InternalFetch(count > 0 ? count : RowsetSize());
    } catch (...) {
        // A cursor that failed is not asked again; the rows fetched so far stay.
        fetchedAll_ = true;
        if (int(records_.size()) > first)
            DataEvent(TDataEvent::RowsInserted, first + (state_ == dsInsert ? 1 : 0), int(records_.size()) - first);
        throw;
    }
    const int fetched = int(records_.size()) - first;
    if (fetched > 0) {
        // If Next had hit the end of the rows fetched so far from a row before them, more rows now
        // exist.
        if (eof_ && current_ >= 0 && state_ == dsBrowse && current_ < first)
            eof_ = false;  // an Eof reached at the end of what was fetched no longer holds
        DataEvent(TDataEvent::RowsInserted, first + (state_ == dsInsert ? 1 : 0), fetched);
    }
    return fetched;
}

void TDataSet::FetchAll()
{
    // Each pass asks for everything. The loop only ends once CanFetchMore is false.
    while (CanFetchMore())
        FetchMore(kAllRows);
}

bool TDataSet::EnsureRecord(int index)
{
    // Rows are fetched a rowset at a time until the index exists. In fmManual mode nothing is
    // fetched, so only rows already in the cache count. A negative index is never found.
    while (index >= int(records_.size()) && CanFetchMore() && FetchMode() != fmManual)
        FetchMore(RowsetSize());
    return index >= 0 && index < int(records_.size());
}

void TDataSet::DropPassedRows()
{
    // Only a unidirectional cursor without cached updates drops rows. Cached updates need every
    // row kept for ApplyUpdates.
    if (!Unidirectional() || cachedUpdates_ || current_ <= 0)
        return;
    const int passed = current_;
    // For example, current_ 3 with discarded_ 0 erases three rows, leaving current_ 0, discarded_
    // 3, and RecNo still 4.
    records_.erase(records_.begin(), records_.begin() + passed);
    discarded_ += passed;
    current_ = 0;
    DataEvent(TDataEvent::RowsRemoved, 0, passed);
}

void TDataSet::CheckCanApply(UpdateKind kind) const
{
    // The message names the operation that CanApply refused.
    if (!CanApply(kind))
        throw EDatabaseError(
            ErrorText(kind == UpdateKind::Insert   ? QStringLiteral("Cannot insert into a read-only dataset")
                      : kind == UpdateKind::Modify ? QStringLiteral("Cannot modify a read-only dataset")
                                                   : QStringLiteral("Cannot delete from a read-only dataset")));
}

QVector<QVariant> TDataSet::CurrentRecordValues() const
{
    if (current_ < 0 || current_ >= int(records_.size()))
        return {};
    // The current record's stored values, regardless of any edit buffer. Empty when there is no
    // current record.
    return records_[size_t(current_)].Values(FieldCount());
}

void TDataSet::SetCurrentRecordValues(const QVector<QVariant>& values)
{
    if (current_ < 0 || current_ >= int(records_.size()))
        return;
    QVector<QVariant> row = values;
    row.resize(FieldCount());
    // The record is overwritten directly: no edit state, no ApplyChange and no cached-update
    // status is involved.
    records_[size_t(current_)].values = PackedRow::Pack(row);
    DataEvent(TDataEvent::RowChanged, current_);
}

void TDataSet::CheckBidirectional() const
{
    if (Unidirectional())
        throw EDatabaseError(ErrorText(QStringLiteral("Operation not allowed on a unidirectional dataset")));
}

// ---- Navigation --------------------------------------------------------------------------------------

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(ErrorText(QStringLiteral("Cannot perform this operation on a closed dataset")));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        throw EDatabaseError(ErrorText(QStringLiteral("Cannot perform this operation on an open dataset")));
}

void TDataSet::CheckBrowseMode()
{
    // CheckActive is called first so the event never goes to the links of a closed dataset.
    CheckActive();
    DataEvent(TDataEvent::CheckBrowseMode);
    if (state_ == dsEdit || state_ == dsInsert) {
        // A record left untouched is not written: an insert nobody typed into goes away.
        UpdateRecord();
        // modified_ is read after UpdateRecord, because writing the controls' values can set it.
        if (modified_)
            Post();
        else
            Cancel();
    } else if (state_ == dsSetKey) {
        SetState(dsBrowse);
    }
}

void TDataSet::MoveTo(int index)
{
    // A pending edit is settled before BeforeScroll fires. Callers pass a valid index, or -1 for
    // an empty dataset, since no bounds check follows.
    CheckBrowseMode();
    Fire(BeforeScroll);
    current_ = index;
    // Moving forward on a unidirectional cursor frees the rows now behind it.
    DropPassedRows();
    Scrolled();
}

void TDataSet::Scrolled()
{
    DataEvent(TDataEvent::DataSetScroll);
    Fire(AfterScroll);
}

void TDataSet::First()
{
    CheckActive();
    // Row 0 can only be reached again if no rows have been dropped yet.
    if (discarded_ > 0)
        CheckBidirectional();
    MoveTo(records_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = records_.empty();
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    // Each rowset is dropped as soon as a newer one has arrived. discarded_ grows, so RecNo of the
    // last row stays its absolute number.
    if (Unidirectional() && !cachedUpdates_) {
        // Only the last row is kept: drop each rowset once the next one is there.
        while (CanFetchMore()) {
            FetchMore(RowsetSize());
            if (records_.size() > 1) {
                const int passed = int(records_.size()) - 1;
                records_.erase(records_.begin(), records_.begin() + passed);
                discarded_ += passed;
                // Keeps -1 for an empty cache, and otherwise points at the one row left.
                current_ = qMin(current_, 0);
                DataEvent(TDataEvent::RowsRemoved, 0, passed);
            }
        }
    } else {
        FetchAll();
    }
    // An empty dataset moves to -1.
    MoveTo(int(records_.size()) - 1);
    eof_ = true;
    bof_ = records_.empty();
}

void TDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    // When no next row can be fetched, only Eof is set: nothing moves and no scroll events fire.
    if (!EnsureRecord(current_ + 1)) {
        eof_ = true;
        return;
    }
    MoveTo(current_ + 1);
    bof_ = eof_ = false;
}

void TDataSet::Prior()
{
    CheckActive();
    CheckBidirectional();
    CheckBrowseMode();
    // At the first row, or with no rows, only Bof is set.
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    MoveTo(current_ - 1);
    bof_ = eof_ = false;
}

int TDataSet::MoveBy(int distance)
{
    int moved = 0;
    // Only steps that really changed RecNo are counted. From row 8 of 10, MoveBy(5) reaches row 10
    // in two steps, and the third Next sets Eof and ends the loop, so it returns 2. Backward moves
    // return a negative count.
    while (distance > 0 && !Eof()) {
        const int before = RecNo();
        Next();
        if (RecNo() != before)
            ++moved;
        --distance;
    }
    while (distance < 0 && !Bof()) {
        const int before = RecNo();
        Prior();
        if (RecNo() != before)
            --moved;
        ++distance;
    }
    return moved;
}

int TDataSet::RecNo() const
{
    // Numbers are 1-based and absolute. They include rows dropped from a unidirectional cursor,
    // and the insert row has its own number. No current row gives 0.
    if (peekRow_ >= 0)
        return discarded_ + peekRow_ + 1;
    if (state_ == dsInsert)
        return discarded_ + insertAt_ + 1;
    return current_ < 0 ? 0 : discarded_ + current_ + 1;
}

// The row as the links see it: the insert row while inserting, otherwise the current record index.
int TDataSet::CurrentRow() const { return state_ == dsInsert ? insertAt_ : current_; }

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    // The record number is made relative to the cache. For example, with 100 rows dropped, record
    // 105 is index 4. Reaching back to a dropped row throws on a unidirectional dataset.
    const int index = recNo - 1 - discarded_;
    if (index < 0 && recNo >= 1)
        CheckBidirectional();
    // Numbers below 1, or beyond the rows that can be fetched, are ignored without moving or
    // throwing.
    if (recNo < 1 || !EnsureRecord(index))
        return;
    MoveTo(index);
    bof_ = eof_ = false;
}

bool TDataSet::RecordMatches(int row, const QVector<TField*>& fields, const QVariantList& values,
                             TLocateOptions options) const
{
    // Reads stored values only, never the edit buffer. The row must already be in the cache.
    const Record& r = records_[size_t(row)];
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant have = r.Value(fields[i]->Index());
        const QVariant& want = values.at(i);
        const bool haveNull = !have.isValid() || have.isNull();
        const bool wantNull = !want.isValid() || want.isNull();
        // A null only matches a null. An invalid QVariant counts as null on either side.
        if (haveNull || wantNull) {
            if (haveNull != wantNull)
                return false;
            continue;
        }
        QVariant wanted;
        try {
            // A search value that cannot be converted to the field's type matches no record
            // instead of throwing.
            wanted = fields[i]->Convert(want);
        } catch (const platform::Exception&) {
            return false;
        }
        if (IsStringType(fields[i]->DataType())) {
            QString a = have.toString(), b = wanted.toString();
            // Case is ignored as Turkish does: i pairs with İ, ı with I.
            if (options & loCaseInsensitive) {
                a = platform::TurkishUpperCase(a);
                b = platform::TurkishUpperCase(b);
            }
            // With loPartialKey the stored text only has to start with the search text.
            if ((options & loPartialKey) ? !a.startsWith(b) : a != b)
                return false;
        } else if (have != wanted) {  // exact decimals compare by value (1.50 = 1.5)
            return false;
        }
    }
    return true;
}

int TDataSet::FindRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    CheckActive();
    CheckBidirectional();
    QVector<TField*> fields;
    // Names are separated by semicolons and trimmed. Empty entries are skipped, and an unknown
    // name throws from FieldByName.
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields << FieldByName(name.trimmed());
    // A list holds one value per key field. Any other value is the single key value.
    const QVariantList values =
        keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
    if (values.size() != fields.size())
        throw EDatabaseError(
            ErrorText(QStringLiteral("Locate: %1 key fields but %2 values").arg(fields.size()).arg(values.size())));
    // The scan fetches rows as it goes, so a value near the end, or one not present, pulls in
    // every remaining row.
    for (int row = 0; EnsureRecord(row); ++row)
        if (RecordMatches(row, fields, values, options))
            return row;
    return -1;
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    CheckActive();
    // A pending edit is settled first, so the search runs over posted data and the move does not
    // land in the middle of an edit.
    CheckBrowseMode();
    const int row = FindRecord(keyFields, keyValues, options);
    if (row < 0)
        return false;
    MoveTo(row);
    bof_ = eof_ = false;
    return true;
}

QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    int row;
    try {
        // Lookup never moves the current row and never settles a pending edit.
        row = FindRecord(keyFields, keyValues, 0);
    } catch (const EDatabaseError&) {
        if (!Active() || Unidirectional())
            throw;
        return QVariant();  // a key count that does not match finds nothing
    }
    // resultFields names one field. An unknown name throws here, outside the catch.
    return row < 0 ? QVariant() : records_[size_t(row)].Value(FieldByName(resultFields)->Index());
}

// ---- Bookmarks ---------------------------------------------------------------------------------------

int TDataSet::IndexOfId(qint64 id) const
{
    // A linear search over the cached records.
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].id == id)
            return int(i);
    return -1;
}

TBookmark TDataSet::GetBookmark() const
{
    // 0 stands for no bookmark.
    if (current_ < 0 || current_ >= int(records_.size()))
        return 0;
    return records_[size_t(current_)].id;
}

TBookmark TDataSet::RowBookmark(int row) const
{
    // The record being inserted has no id yet, so it has no bookmark.
    if (state_ == dsInsert && row == insertAt_)
        return 0;
    const Record* r = RecordOfRow(row);
    return r ? r->id : 0;
}

int TDataSet::RowOfBookmark(TBookmark bookmark) const
{
    const int index = bookmark == 0 ? -1 : IndexOfId(bookmark);
    if (index < 0)
        return -1;
    // Turns a record index into a view row. With insertAt_ 3, record 5 is shown as row 6.
    return state_ == dsInsert && index >= insertAt_ ? index + 1 : index;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const { return bookmark != 0 && IndexOfId(bookmark) >= 0; }

void TDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckActive();
    // An unknown bookmark throws before any pending edit is posted. Since posting may shift or
    // remove records, the index is looked up again afterwards.
    if (IndexOfId(bookmark) < 0)
        throw EDatabaseError(ErrorText(QStringLiteral("Record not found")));
    // Posting or dropping a new record moves the records after it: the place is taken afterwards.
    CheckBrowseMode();
    const int index = IndexOfId(bookmark);
    if (index < 0)
        throw EDatabaseError(ErrorText(QStringLiteral("Record not found")));
    MoveTo(index);
    bof_ = eof_ = false;
}

// ---- Controls ----------------------------------------------------------------------------------------

void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls()
{
    // Extra EnableControls calls are ignored, so the count never goes below zero.
    if (disableCount_ == 0)
        return;
    // Nested pairs are allowed. Only the outermost EnableControls sends the one change owed, and
    // only if something was held back.
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        DataEvent(TDataEvent::DataSetChange);
    }
}

void TDataSet::SetState(TDataSetState state)
{
    // Setting the same state again sends no UpdateState event.
    if (state_ == state)
        return;
    state_ = state;
    DataEvent(TDataEvent::UpdateState);
}

void TDataSet::NotifyDataSetChanged() { DataEvent(TDataEvent::DataSetChange); }

void TDataSet::DataEvent(TDataEvent event, qintptr info, int info2)
{
    // While controls are disabled only what keeps the links' state right (and their writing of a
    // record) goes out; one DataSetChange follows when they are enabled again.
    const bool always = event == TDataEvent::UpdateRecord || event == TDataEvent::CheckBrowseMode ||
                        event == TDataEvent::UpdateState || event == TDataEvent::ActiveChange;
    // Other events are only recorded while controls are disabled, so they can be replaced by one
    // DataSetChange later.
    if (ControlsDisabled() && !always) {
        changedWhileDisabled_ = true;
        return;
    }
    // A copy is walked, so a source may register or unregister during its callback.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_.begin(), dataSources_.end()))
        source->DataEvent(event, info, info2);
    switch (event) {
    case TDataEvent::ActiveChange:
        emit ActiveChanged();
        // While controls are disabled, the DataSetChange owed is sent later by EnableControls
        // instead.
        if (!ControlsDisabled())
            emit DataSetChanged();
        break;
    case TDataEvent::DataSetChange:
    case TDataEvent::LayoutChange:
        emit DataSetChanged();
        break;
    case TDataEvent::DataSetScroll:
        emit DataSetScrolled();
        break;
    case TDataEvent::FieldChange:
        emit RecordChanged(reinterpret_cast<TField*>(info));
        break;
    case TDataEvent::UpdateState:
        emit StateChanged();
        break;
    case TDataEvent::RowsInserted:
        emit RowsInserted(int(info), info2);
        break;
    case TDataEvent::RowsRemoved:
        emit RowsRemoved(int(info), info2);
        break;
    case TDataEvent::RowChanged:
        emit RowChanged(int(info));
        break;
    default:
        break;
    }
}

void TDataSet::AddDataSource(TDataSource* source)
{
    // A source is registered only once, however often it is added.
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource* source)
{
    // Removes every occurrence. Removing a source that was never added does nothing.
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
}

void TDataSet::UpdateRecord()
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        throw EDatabaseError(ErrorText(QStringLiteral("Dataset not in edit or insert mode")));
    // Asks the links to write their controls' pending values into the edit buffer through
    // SetFieldValue.
    DataEvent(TDataEvent::UpdateRecord);
}

// ---- Editing -----------------------------------------------------------------------------------------

void TDataSet::StartEditing(TDataSetState state, int insertAt)
{
    // Inserts and key searches start with every field null and no field marked as assigned.
    editBuffer_.fill(QVariant(), FieldCount());
    editChanged_.fill(false, FieldCount());
    // Edit starts from the current record's values. Callers make sure current_ points at a record.
    if (state == dsEdit)
        editBuffer_ = records_[size_t(current_)].Values(FieldCount());
    insertAt_ = insertAt;
    modified_ = false;
    SetState(state);
}

void TDataSet::SetKey()
{
    CheckBrowseMode();
    StartEditing(dsSetKey, -1);
}

void TDataSet::Insert()
{
    CheckActive();
    CheckCanApply(UpdateKind::Insert);
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    // The new record goes before the current row, or at row 0 when there is none.
    StartEditing(dsInsert, current_ < 0 ? 0 : current_);
    DataEvent(TDataEvent::RowsInserted, insertAt_, 1);
    Fire(OnNewRecord);
    // Values set by OnNewRecord do not count as a change. CheckBrowseMode therefore drops an
    // insert nobody typed into, but those columns stay marked as assigned.
    modified_ = false;
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Append()
{
    CheckActive();
    CheckCanApply(UpdateKind::Insert);
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    // After the rows fetched so far; rows fetched later follow it.
    StartEditing(dsInsert, int(records_.size()));
    DataEvent(TDataEvent::RowsInserted, insertAt_, 1);
    Fire(OnNewRecord);
    modified_ = false;
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Edit()
{
    CheckActive();
    // Calling Edit while editing or inserting does nothing.
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    // Editing an empty dataset, or one with no current row, starts an append instead.
    if (records_.empty() || current_ < 0) {
        Append();
        return;
    }
    CheckCanApply(UpdateKind::Modify);
    Fire(BeforeEdit);
    StartEditing(dsEdit, -1);
    Fire(AfterEdit);
}

void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) {
        if (state_ == dsSetKey)
            SetState(dsBrowse);
        return;
    }
    UpdateRecord();  // the controls' values reach the record first
    DataEvent(TDataEvent::CheckBrowseMode);
    Fire(BeforePost);
    for (const auto& f : fields_) {
        const QVariant& v = editBuffer_.at(f->Index());
        // Read-only fields are exempt, since they can never be given a value.
        if (f->Required && !f->ReadOnly && (!v.isValid() || v.isNull()))
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->GetDisplayLabel()));
    }
    QVector<QVariant> values = editBuffer_;
    int row;
    if (state_ == dsInsert) {
        // The change is applied before the record exists, so a failure leaves the dataset in
        // insert mode with the buffer intact. ApplyChange may rewrite the values, and what it
        // leaves is what gets stored.
        if (!cachedUpdates_)
            ApplyChange(UpdateKind::Insert, values, {}, editChanged_);
        Record r;
        r.id = nextId_++;
        r.values = PackedRow::Pack(values);
        if (cachedUpdates_) {
            r.status = Record::Inserted;
            r.pending = std::make_unique<Record::Pending>();
            // Only the columns assigned so far go into the cached INSERT.
            r.pending->assigned = editChanged_;
        }
        // Clamped in case rows were removed since the insert began.
        row = qBound(0, insertAt_, int(records_.size()));
        records_.insert(records_.begin() + row, std::move(r));
        current_ = row;
    } else {
        Record& r = records_[size_t(current_)];
        if (!cachedUpdates_) {
            // The pre-edit values are passed so the change can find and describe the old row.
            ApplyChange(UpdateKind::Modify, values, r.Values(FieldCount()), editChanged_);
        } else if (r.status == Record::Unchanged) {
            r.pending = std::make_unique<Record::Pending>();
            r.pending->original = r.Values(FieldCount());
            r.status = Record::Modified;
        } else if (r.status == Record::Inserted && r.pending && !r.pending->assigned.isEmpty()) {
            // Still to be inserted: the columns this edit set go into the INSERT too.
            for (int i = 0; i < r.pending->assigned.size() && i < editChanged_.size(); ++i)
                r.pending->assigned[i] = r.pending->assigned[i] || editChanged_[i];
        }
        // Both paths store the buffer as possibly rewritten by ApplyChange.
        r.values = PackedRow::Pack(values);
        row = current_;
    }
    bof_ = eof_ = false;
    modified_ = false;
    SetState(dsBrowse);
    DataEvent(TDataEvent::RowChanged, row);
    Fire(AfterPost);
}

void TDataSet::Cancel()
{
    // Outside the editing states Cancel does nothing. Edits live only in the buffer, so the stored
    // record needs no restoring.
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        return;
    Fire(BeforeCancel);
    const TDataSetState was = state_;
    modified_ = false;
    SetState(dsBrowse);
    if (was == dsInsert) {
        // The current record index is only clamped, because the insert never entered records_.
        current_ = records_.empty() ? -1 : qBound(0, current_, int(records_.size()) - 1);
        DataEvent(TDataEvent::RowsRemoved, insertAt_, 1);
    } else if (was == dsEdit) {
        DataEvent(TDataEvent::RowChanged, current_);
    }
    Fire(AfterCancel);
    // An insert's row disappears, which counts as a scroll. An edit's row stays where it is.
    if (was == dsInsert)
        Fire(AfterScroll);
}

void TDataSet::Delete()
{
    CheckActive();
    // Deleting a record that is being inserted just drops the insert.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (records_.empty() || current_ < 0)
        throw EDatabaseError(ErrorText(QStringLiteral("Cannot perform this operation on an empty dataset")));
    CheckCanApply(UpdateKind::Delete);
    // Pending edits are thrown away before the record is deleted.
    if (state_ == dsEdit)
        Cancel();
    Fire(BeforeDelete);
    Record& r = records_[size_t(current_)];
    // Without cached updates the row is deleted right away. If ApplyChange throws, the record
    // stays in the cache.
    if (!cachedUpdates_) {
        QVector<QVariant> none;
        ApplyChange(UpdateKind::Delete, none, r.Values(FieldCount()), {});
    } else if (r.status != Record::Inserted) {
        Record gone;
        gone.id = r.id;
        gone.status = r.status;
        gone.values =
            r.status == Record::Modified && r.pending ? PackedRow::Pack(r.pending->original) : std::move(r.values);
        deleted_.push_back(std::move(gone));
    }
    const int row = current_;
    records_.erase(records_.begin() + row);
    // After deleting the last row, the new last row becomes current.
    if (current_ >= int(records_.size()))
        current_ = int(records_.size()) - 1;
    eof_ = records_.empty();
    bof_ = records_.empty();
    DataEvent(TDataEvent::RowsRemoved, row, 1);
    Fire(AfterDelete);
    Fire(AfterScroll);
}

// The base version does nothing, so edits only change the cache.
void TDataSet::ApplyChange(UpdateKind, QVector<QVariant>&, const QVector<QVariant>&, const QVector<bool>&) {}

// ---- Cached updates ----------------------------------------------------------------------------------

void TDataSet::SetCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // Cached updates cannot be turned off while changes are still waiting to be applied.
    if (!on && UpdatesPending())
        throw EDatabaseError(ErrorText(QStringLiteral("Cached updates are pending")));
    cachedUpdates_ = on;
}

bool TDataSet::UpdatesPending() const
{
    // Pending means a deleted record is kept, or any record is marked inserted or modified.
    if (!deleted_.empty())
        return true;
    for (const Record& r : records_)
        if (r.status != Record::Unchanged)
            return true;
    return false;
}

int TDataSet::ApplyUpdates(int maxErrors)
{
    CheckBrowseMode();
    int failed = 0;
    // Applies one cached change, reporting and counting an EDatabaseError instead of stopping.
    auto apply = [&](UpdateKind kind, Record& r) {
        const QVector<QVariant> original = r.pending ? r.pending->original : QVector<QVariant>();
        QVector<bool> changed;
        if (kind == UpdateKind::Modify) {
            changed.resize(FieldCount());
            for (int i = 0; i < FieldCount(); ++i)
                changed[i] = r.Value(i) != original.value(i);
        } else if (kind == UpdateKind::Insert) {
            changed =
                !r.pending || r.pending->assigned.isEmpty() ? QVector<bool>(FieldCount(), true) : r.pending->assigned;
        }
        try {
            if (kind == UpdateKind::Delete) {
                QVector<QVariant> none;
                ApplyChange(kind, none, r.Values(FieldCount()), changed);
            } else {
                QVector<QVariant> values = r.Values(FieldCount());
                ApplyChange(kind, values, kind == UpdateKind::Modify ? original : QVector<QVariant>(), changed);
                // The record takes back the values as ApplyChange left them.
                r.values = PackedRow::Pack(values);
            }
        } catch (const EDatabaseError& e) {
            // Statuses are not cleared here, not even for changes that worked. CommitUpdates does
            // that.
            ApplyFailed(e);
            ++failed;
        }
    };
    // Deletes go first, then inserts and modifications in row order.
    for (Record& r : deleted_) {
        apply(UpdateKind::Delete, r);
        // Stops as soon as failures exceed maxErrors. With 0, the first failure ends the run and 1
        // is returned, and the change notice below is skipped. A negative limit never stops early.
        if (maxErrors >= 0 && failed > maxErrors)
            return failed;
    }
    for (Record& r : records_) {
        if (r.status == Record::Inserted)
            apply(UpdateKind::Insert, r);
        else if (r.status == Record::Modified)
            apply(UpdateKind::Modify, r);
        if (maxErrors >= 0 && failed > maxErrors)
            return failed;
    }
    NotifyDataSetChanged();  // the rows hold what the server stored
    return failed;
}

void TDataSet::CommitUpdates()
{
    // Forgets every pending change, without writing anything.
    deleted_.clear();
    for (Record& r : records_) {
        r.status = Record::Unchanged;
        r.pending.reset();
    }
}

void TDataSet::CancelUpdates()
{
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    const qint64 currentId = GetBookmark();
    std::vector<Record> kept;
    for (Record& r : records_) {
        // Records inserted since the last commit are dropped, and modified ones get their snapshot
        // back.
        if (r.status == Record::Inserted)
            continue;
        if (r.status == Record::Modified && r.pending)
            r.values = PackedRow::Pack(r.pending->original);
        r.status = Record::Unchanged;
        r.pending.reset();
        kept.push_back(std::move(r));
    }
    for (Record& r : deleted_) {
        r.status = Record::Unchanged;
        r.pending.reset();
        kept.push_back(std::move(r));
    }
    deleted_.clear();
    // Deleted records rejoin in id order. With ids 1 to 5 and 3 deleted, the list [1, 2, 4, 5, 3]
    // sorts back to [1, 2, 3, 4, 5].
    std::stable_sort(kept.begin(), kept.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
    records_.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    // The record that was current stays current when it survives. Otherwise the first row, or -1
    // when the dataset is empty.
    current_ = IndexOfId(currentId);
    if (current_ < 0)
        current_ = records_.empty() ? -1 : 0;
    bof_ = eof_ = records_.empty();
    NotifyDataSetChanged();
}
