/*
 * Relays a dataset's changes to data-aware controls. The dataset calls each source's DataEvent,
 * the source forwards the event to every link, and a field link turns it into its control's
 * callbacks (show the value, write the typed value, editing or activity changed). A source and its
 * links keep their own copies of the state (the source's state_, each link's active_ and
 * editing_), refreshed through UpdateState whenever the dataset, the enabled flag or a link's
 * source changes. Links register with a source, and sources with a dataset; each destructor
 * unregisters from the other side.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

// ---- TDataSource -------------------------------------------------------------------------------------

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource()
{
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    // Loops over a copy because SetDataSource(nullptr) calls RemoveLink, which shrinks links_
    // during the loop.
    for (TDataLink* link : QList<TDataLink*>(links_))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    // Leaves the old dataset's list before joining the new one; UpdateState then shows the links
    // the new dataset's state, or dsInactive for nullptr.
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AddDataSource(this);
    UpdateState();
}

void TDataSource::DataSetDestroyed()
{
    // Forgets the dataset so the links see dsInactive from now on.
    dataSet_ = nullptr;
    UpdateState();
}

void TDataSource::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    UpdateState();
}

void TDataSource::Edit()
{
    // Only from browse: an edit or insert already under way is left alone, and an inactive or
    // disabled source asks nothing of the dataset.
    if (AutoEdit && state_ == dsBrowse)
        dataSet_->Edit();
}

void TDataSource::UpdateState()
{
    // Example: a disabled source on a browsing dataset holds dsInactive; enabling it gives state
    // dsBrowse, so activeChanged is true and OnDataChange(this, nullptr) fires after the links are
    // updated.
    const TDataSetState state = enabled_ && dataSet_ ? dataSet_->State() : dsInactive;
    const bool activeChanged = (state == dsInactive) != (state_ == dsInactive);
    const bool changed = state != state_;
    state_ = state;
    for (TDataLink* link : QList<TDataLink*>(links_))
        link->UpdateState();
    if (changed && OnStateChange)
        OnStateChange(this);
    // Fires on becoming active only, with no field, meaning read everything; closing fires
    // OnStateChange alone.
    if (activeChanged && state_ != dsInactive && OnDataChange)
        OnDataChange(this, nullptr);
}

void TDataSource::AddLink(TDataLink* link)
{
    // A link added twice would get every event twice.
    if (!links_.contains(link))
        links_ << link;
}

void TDataSource::RemoveLink(TDataLink* link) { links_.removeAll(link); }

void TDataSource::DataEvent(TDataEvent event, qintptr info, int info2)
{
    // State and open/close events only refresh the cached state; links learn of them through
    // UpdateState, not DataEvent.
    if (event == TDataEvent::UpdateState || event == TDataEvent::ActiveChange) {
        UpdateState();
        return;
    }
    // A closed or disabled source passes on no other event.
    if (state_ == dsInactive)
        return;
    // A handler may remove links while this runs; the copy keeps the loop valid and the contains
    // check skips links already removed.
    for (TDataLink* link : QList<TDataLink*>(links_))
        if (links_.contains(link))
            link->DataEvent(event, info, info2);
    // The source's own callbacks run after all links; for FieldChange, info carries the TField*.
    switch (event) {
    case TDataEvent::UpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    case TDataEvent::FieldChange:
        if (OnDataChange)
            OnDataChange(this, reinterpret_cast<TField*>(info));
        break;
    case TDataEvent::DataSetChange:
    case TDataEvent::LayoutChange:
    case TDataEvent::DataSetScroll:
    case TDataEvent::RowsInserted:
    case TDataEvent::RowsRemoved:
    case TDataEvent::RowChanged:
        if (OnDataChange)
            OnDataChange(this, nullptr);
        break;
    default:
        break;
    }
}

// ---- TDataLink ---------------------------------------------------------------------------------------

TDataLink::~TDataLink()
{
    if (dataSource_)
        dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* dataSource)
{
    if (dataSource == dataSource_)
        return;
    if (dataSource_)
        dataSource_->RemoveLink(this);
    dataSource_ = dataSource;
    if (dataSource_)
        dataSource_->AddLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

void TDataLink::UpdateState()
{
    const bool active = dataSource_ && dataSource_->State() != dsInactive;
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    const TDataSetState state = dataSource_ ? dataSource_->State() : dsInactive;
    // A read-only link never reports editing, even while the dataset is in dsEdit or dsInsert.
    const bool editing = !ReadOnly && (state == dsEdit || state == dsInsert);
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

bool TDataLink::Edit()
{
    if (!ReadOnly && dataSource_)
        dataSource_->Edit();
    // Returns the cached flag, so it is true only once the dataset's state change has reached this
    // link through UpdateState.
    return editing_;
}

void TDataLink::UpdateRecord()
{
    // Guarded: writing a field may announce the change back to this link.
    if (updating_)
        return;
    updating_ = true;
    // Clears updating_ on return and also when UpdateData throws, so the link does not stay deaf
    // to FieldChange.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updating_};
    UpdateData();
}

void TDataLink::DataEvent(TDataEvent event, qintptr info, int info2)
{
    switch (event) {
    case TDataEvent::DataSetChange:
        DataSetChanged();
        break;
    case TDataEvent::LayoutChange:
        LayoutChanged();
        break;
    case TDataEvent::DataSetScroll:
        DataSetScrolled(int(info));
        break;
    case TDataEvent::FieldChange:
        // While this link writes its own field, the echoed FieldChange is dropped so the control's
        // text is not reset under it.
        if (!updating_)
            RecordChanged(reinterpret_cast<TField*>(info));
        break;
    case TDataEvent::UpdateRecord:
        UpdateRecord();
        break;
    case TDataEvent::CheckBrowseMode:
        CheckBrowseMode();
        break;
    case TDataEvent::RowsInserted:
        RowsInserted(int(info), info2);
        break;
    case TDataEvent::RowsRemoved:
        RowsRemoved(int(info), info2);
        break;
    case TDataEvent::RowChanged:
        RowChanged(int(info));
        break;
    default:
        break;
    }
}

// ---- TFieldDataLink ----------------------------------------------------------------------------------

void TFieldDataLink::SetFieldName(const QString& name)
{
    if (name == fieldName_)
        return;
    fieldName_ = name;
    UpdateField();
}

void TFieldDataLink::UpdateField()
{
    // field_ follows the dataset's current fields; modified_ is cleared so text typed for the old
    // field is never written to the new one.
    TField* field = Active() && !fieldName_.isEmpty() ? DataSet()->FindField(fieldName_) : nullptr;
    field_ = field;
    modified_ = false;
    if (OnDataChange)
        OnDataChange(Control);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly && field_ && !field_->ReadOnly && Active(); }

bool TFieldDataLink::Edit()
{
    // Refused before the dataset is asked, so a read-only field or link never starts an edit.
    if (!CanModify())
        return false;
    return TDataLink::Edit();
}

void TFieldDataLink::Reset()
{
    modified_ = false;
    if (OnDataChange)
        OnDataChange(Control);
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange(Control);
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange(Control);
}

void TFieldDataLink::RecordChanged(TField* field)
{
    // A change to another field is ignored; nullptr stands for the whole record.
    if (field && field != field_)
        return;
    Reset();
}

void TFieldDataLink::RowsInserted(int row, int)
{
    // The record being inserted became the current one.
    if (DataSet() && DataSet()->State() == dsInsert && row == DataSet()->CurrentRow())
        RecordChanged(nullptr);
}

void TFieldDataLink::RowChanged(int row)
{
    if (DataSet() && row == DataSet()->CurrentRow())
        RecordChanged(nullptr);
}

void TFieldDataLink::UpdateData()
{
    // With nothing typed or no field nothing is written; modified_ is cleared only after the
    // handler, so a throwing handler leaves it set.
    if (!modified_ || !field_)
        return;
    if (OnUpdateData)
        OnUpdateData(Control);
    modified_ = false;
}
