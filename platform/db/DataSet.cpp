#include "platform/db/DataSet.h"

#include "platform/core/SysUtils.h"

using namespace platform;
using namespace platform::db;

namespace {
const QVariant kNull;
}

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet() = default;

// ---- Opening and closing ---------------------------------------------------------------------------

void TDataSet::Open()
{
    if (Active())
        return;
    Fire(BeforeOpen);
    ClearRows();
    deleted_.clear();
    try {
        InternalOpen();
    } catch (...) {
        ClearRows();
        fields_.clear();
        InternalClose();
        throw;
    }
    current_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    SetState(dsBrowse);
    emit ActiveChanged();
    NotifyDataSetChanged();
    Fire(AfterOpen);
    Fire(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    Fire(BeforeClose);
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    InternalClose();
    ClearRows();
    deleted_.clear();
    fields_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    SetState(dsInactive);
    emit ActiveChanged();
    NotifyDataSetChanged();
    Fire(AfterClose);
}

void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeRefresh);
    const int oldRecNo = RecNo();
    QVariantList key;
    for (const auto& f : fields_)
        if (f->ProviderFlags & pfInKey)
            key << f->Value();
    QStringList keyNames;
    for (const auto& f : fields_)
        if (f->ProviderFlags & pfInKey)
            keyNames << f->FieldName();
    DisableControls();
    try {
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
            }
        } restore{this, before, after, beforeClose, afterClose, afterScroll};
        Close();
        Open();
        bool found = false;
        if (!keyNames.isEmpty())
            found = Locate(keyNames.join(QLatin1Char(';')), keyNames.size() == 1 ? key.first() : QVariant(key));
        if (!found && oldRecNo > 0 && !records_.empty())
            current_ = qMin(oldRecNo, RecordCount()) - 1;
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
    Fire(AfterRefresh);
}

// ---- Fields ------------------------------------------------------------------------------------------

TField* TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range (%1)").arg(index));
    return fields_[size_t(index)].get();
}

TField* TDataSet::FindField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return f;
}

void TDataSet::CreateFields()
{
    fields_.clear();
    for (const TFieldDef& def : fieldDefs_)
        AddField(def);
}

TField* TDataSet::AddField(const TFieldDef& def)
{
    fields_.push_back(std::make_unique<TField>(this, def, FieldCount()));
    return fields_.back().get();
}

void TDataSet::AppendRow(QVector<QVariant>&& values)
{
    Record r;
    r.id = nextId_++;
    r.values = std::move(values);
    r.values.resize(FieldCount());
    records_.push_back(std::move(r));
}

void TDataSet::ClearRows()
{
    records_.clear();
    current_ = -1;
}

const QVariant& TDataSet::CurrentValue(int index) const
{
    if (state_ == dsEdit || state_ == dsInsert || state_ == dsSetKey)
        return editBuffer_.at(index);
    if (current_ < 0 || current_ >= int(records_.size()))
        return kNull;
    return records_[size_t(current_)].values.at(index);
}

QVariant TDataSet::OldValueOf(int index) const
{
    if (state_ == dsInsert || current_ < 0 || current_ >= int(records_.size()))
        return QVariant();
    const Record& r = records_[size_t(current_)];
    if (r.status == Record::Modified && !r.original.isEmpty())
        return r.original.at(index);
    if (r.status == Record::Inserted)
        return QVariant();
    return r.values.at(index);
}

void TDataSet::SetFieldValue(TField* field, const QVariant& raw)
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    if (field->ReadOnly)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
    editBuffer_[field->Index()] = raw;
    editChanged_[field->Index()] = true;
    modified_ = true;
    if (field->OnChange)
        field->OnChange(field);
    NotifyRecordChanged(field);
}

// ---- Navigation --------------------------------------------------------------------------------------

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(objectName()));
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        Post();
    else if (state_ == dsSetKey)
        SetState(dsBrowse);
}

void TDataSet::MoveTo(int index)
{
    CheckBrowseMode();
    Fire(BeforeScroll);
    current_ = index;
    Scrolled();
}

void TDataSet::Scrolled()
{
    if (!ControlsDisabled())
        emit DataSetScrolled();
    else
        changedWhileDisabled_ = true;
    Fire(AfterScroll);
}

void TDataSet::First()
{
    CheckActive();
    MoveTo(records_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = records_.empty();
}

void TDataSet::Last()
{
    CheckActive();
    MoveTo(int(records_.size()) - 1);
    eof_ = true;
    bof_ = records_.empty();
}

void TDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    if (current_ + 1 >= int(records_.size())) {
        eof_ = true;
        return;
    }
    MoveTo(current_ + 1);
    bof_ = eof_ = false;
}

void TDataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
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
    while (distance > 0 && !Eof()) {
        const int before = current_;
        Next();
        if (current_ != before)
            ++moved;
        --distance;
    }
    while (distance < 0 && !Bof()) {
        const int before = current_;
        Prior();
        if (current_ != before)
            --moved;
        ++distance;
    }
    return moved;
}

int TDataSet::RecNo() const
{
    if (state_ == dsInsert)
        return insertAt_ + 1;
    return current_ < 0 ? 0 : current_ + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    if (recNo < 1 || recNo > RecordCount())
        return;
    MoveTo(recNo - 1);
    bof_ = eof_ = false;
}

bool TDataSet::RecordMatches(int row, const QVector<TField*>& fields, const QVariantList& values,
                             TLocateOptions options) const
{
    const Record& r = records_[size_t(row)];
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant& have = r.values.at(fields[i]->Index());
        const QVariant& want = values.at(i);
        const bool haveNull = !have.isValid() || have.isNull();
        const bool wantNull = !want.isValid() || want.isNull();
        if (haveNull || wantNull) {
            if (haveNull != wantNull)
                return false;
            continue;
        }
        QVariant wanted;
        try {
            wanted = fields[i]->Convert(want);
        } catch (const platform::Exception&) {
            return false;
        }
        if (IsStringType(fields[i]->DataType())) {
            const QString a = have.toString(), b = wanted.toString();
            const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if ((options & loPartialKey) ? !a.startsWith(b, cs) : a.compare(b, cs) != 0)
                return false;
        } else if (have != wanted) {
            return false;
        }
    }
    return true;
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    CheckActive();
    CheckBrowseMode();
    QVector<TField*> fields;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields << FieldByName(name.trimmed());
    QVariantList values = keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
    if (values.size() != fields.size())
        throw EDatabaseError(QStringLiteral("Locate: %1 key fields but %2 values").arg(fields.size()).arg(values.size()));
    for (int row = 0; row < RecordCount(); ++row) {
        if (RecordMatches(row, fields, values, options)) {
            MoveTo(row);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    CheckActive();
    QVector<TField*> fields;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields << FieldByName(name.trimmed());
    const QVariantList values = keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
    if (values.size() != fields.size())
        return QVariant();
    for (int row = 0; row < RecordCount(); ++row)
        if (RecordMatches(row, fields, values, 0))
            return records_[size_t(row)].values.at(FieldByName(resultFields)->Index());
    return QVariant();
}

// ---- Bookmarks ---------------------------------------------------------------------------------------

int TDataSet::IndexOfId(qint64 id) const
{
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].id == id)
            return int(i);
    return -1;
}

TBookmark TDataSet::GetBookmark() const
{
    if (current_ < 0 || current_ >= int(records_.size()))
        return 0;
    return records_[size_t(current_)].id;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const { return bookmark != 0 && IndexOfId(bookmark) >= 0; }

void TDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckActive();
    const int index = IndexOfId(bookmark);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("%1: Record not found").arg(objectName()));
    MoveTo(index);
    bof_ = eof_ = false;
}

// ---- Controls ----------------------------------------------------------------------------------------

void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        emit DataSetChanged();
    }
}

void TDataSet::SetState(TDataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit StateChanged();
}

void TDataSet::NotifyDataSetChanged()
{
    if (ControlsDisabled())
        changedWhileDisabled_ = true;
    else
        emit DataSetChanged();
}

void TDataSet::NotifyRecordChanged(TField* field)
{
    if (ControlsDisabled())
        changedWhileDisabled_ = true;
    else
        emit RecordChanged(field);
}

// ---- Editing -----------------------------------------------------------------------------------------

void TDataSet::StartEditing(TDataSetState state, int insertAt)
{
    editBuffer_.fill(QVariant(), FieldCount());
    editChanged_.fill(false, FieldCount());
    if (state == dsEdit)
        editBuffer_ = records_[size_t(current_)].values;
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
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    StartEditing(dsInsert, current_ < 0 ? 0 : current_);
    Fire(OnNewRecord);
    modified_ = false;
    NotifyDataSetChanged();
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    StartEditing(dsInsert, RecordCount());
    Fire(OnNewRecord);
    modified_ = false;
    NotifyDataSetChanged();
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    if (records_.empty() || current_ < 0) {
        Append();
        return;
    }
    Fire(BeforeEdit);
    StartEditing(dsEdit, -1);
    NotifyDataSetChanged();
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
    Fire(BeforePost);
    for (const auto& f : fields_) {
        const QVariant& v = editBuffer_.at(f->Index());
        if (f->Required && !f->ReadOnly && (!v.isValid() || v.isNull()))
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->GetDisplayLabel()));
    }
    if (state_ == dsInsert) {
        if (!cachedUpdates_)
            ApplyChange(UpdateKind::Insert, editBuffer_, {}, editChanged_);
        Record r;
        r.id = nextId_++;
        r.values = editBuffer_;
        if (cachedUpdates_)
            r.status = Record::Inserted;
        const int at = qBound(0, insertAt_, RecordCount());
        records_.insert(records_.begin() + at, std::move(r));
        current_ = at;
    } else {
        Record& r = records_[size_t(current_)];
        if (!cachedUpdates_) {
            ApplyChange(UpdateKind::Modify, editBuffer_, r.values, editChanged_);
        } else if (r.status == Record::Unchanged) {
            r.original = r.values;
            r.status = Record::Modified;
        }
        r.values = editBuffer_;
    }
    bof_ = eof_ = false;
    modified_ = false;
    SetState(dsBrowse);
    NotifyDataSetChanged();
    Fire(AfterPost);
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        return;
    Fire(BeforeCancel);
    const bool wasInsert = state_ == dsInsert;
    modified_ = false;
    SetState(dsBrowse);
    if (wasInsert)
        current_ = records_.empty() ? -1 : qBound(0, current_, RecordCount() - 1);
    NotifyDataSetChanged();
    Fire(AfterCancel);
    if (wasInsert)
        Fire(AfterScroll);
}

void TDataSet::Delete()
{
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (records_.empty() || current_ < 0)
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    if (state_ == dsEdit)
        Cancel();
    Fire(BeforeDelete);
    Record& r = records_[size_t(current_)];
    if (!cachedUpdates_) {
        ApplyChange(UpdateKind::Delete, {}, r.values, {});
    } else if (r.status != Record::Inserted) {
        Record gone = r;
        if (gone.status == Record::Modified)
            gone.values = gone.original;
        deleted_.push_back(std::move(gone));
    }
    records_.erase(records_.begin() + current_);
    if (current_ >= RecordCount())
        current_ = RecordCount() - 1;
    eof_ = records_.empty();
    bof_ = records_.empty();
    NotifyDataSetChanged();
    Fire(AfterDelete);
    Fire(AfterScroll);
}

void TDataSet::ApplyChange(UpdateKind, const QVector<QVariant>&, const QVector<QVariant>&, const QVector<bool>&) {}

// ---- Cached updates ----------------------------------------------------------------------------------

void TDataSet::SetCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    if (!on && UpdatesPending())
        throw EDatabaseError(QStringLiteral("%1: Cached updates are pending").arg(objectName()));
    cachedUpdates_ = on;
}

bool TDataSet::UpdatesPending() const
{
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
    auto apply = [&](UpdateKind kind, const Record& r) {
        QVector<bool> changed(FieldCount(), kind != UpdateKind::Modify);
        if (kind == UpdateKind::Modify)
            for (int i = 0; i < FieldCount(); ++i)
                changed[i] = r.values.at(i) != r.original.at(i);
        try {
            if (kind == UpdateKind::Delete)
                ApplyChange(kind, {}, r.values, changed);
            else
                ApplyChange(kind, r.values, kind == UpdateKind::Modify ? r.original : QVector<QVariant>(), changed);
            return true;
        } catch (const EDatabaseError& e) {
            ApplyFailed(e);
            ++failed;
            return false;
        }
    };
    for (const Record& r : deleted_) {
        apply(UpdateKind::Delete, r);
        if (maxErrors >= 0 && failed > maxErrors)
            return failed;
    }
    for (const Record& r : records_) {
        if (r.status == Record::Inserted)
            apply(UpdateKind::Insert, r);
        else if (r.status == Record::Modified)
            apply(UpdateKind::Modify, r);
        if (maxErrors >= 0 && failed > maxErrors)
            return failed;
    }
    return failed;
}

void TDataSet::CommitUpdates()
{
    deleted_.clear();
    for (Record& r : records_) {
        r.status = Record::Unchanged;
        r.original.clear();
    }
}

void TDataSet::CancelUpdates()
{
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    const qint64 currentId = GetBookmark();
    std::vector<Record> kept;
    for (Record& r : records_) {
        if (r.status == Record::Inserted)
            continue;
        if (r.status == Record::Modified)
            r.values = r.original;
        r.status = Record::Unchanged;
        r.original.clear();
        kept.push_back(std::move(r));
    }
    for (Record& r : deleted_) {
        r.status = Record::Unchanged;
        r.original.clear();
        kept.push_back(std::move(r));
    }
    deleted_.clear();
    std::stable_sort(kept.begin(), kept.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
    records_ = std::move(kept);
    current_ = IndexOfId(currentId);
    if (current_ < 0)
        current_ = records_.empty() ? -1 : 0;
    bof_ = eof_ = records_.empty();
    NotifyDataSetChanged();
}
