#pragma once
// TDataSource, TDataLink and TFieldDataLink: how data-aware controls and views hear of a dataset.
// A data source connects one dataset to any number of links; the dataset tells its data sources of
// every change, each source tells its links, and a link tells its control. Controls never move the
// dataset's cursor to read: they read the current record through their field, or any row by index
// (TDataSet::RowValue, AtRow), which fires no event.
//
// Before a record is posted the dataset asks every link to write what its control holds into the
// field (UpdateRecord), so a typed text reaches the record first.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "platform/db/DbTypes.h"

class TDataSet;
class TField;
class TDataLink;

// What a dataset tells its data sources.
enum class TDataEvent {
    ActiveChange,     // opened or closed
    DataSetChange,    // anything may have changed: read everything again
    LayoutChange,     // the fields changed
    DataSetScroll,    // the cursor moved (info: the rows it moved, 0 when unknown)
    FieldChange,      // a field of the current record was set (info: the TField*)
    UpdateState,      // the state changed (browse, edit, insert, ...); also opening and closing
    UpdateRecord,     // write the controls' values into the record now
    CheckBrowseMode,  // the record is about to be left
    RowsInserted,     // rows appeared (info: first row; count in info2)
    RowsRemoved,      // rows went away (info: first row; count in info2)
    RowChanged,       // one row's values changed (info: the row)
};

class TDataSource : public QObject {
    Q_OBJECT

public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // A disabled source shows its links an inactive dataset.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether a control may put the dataset into edit mode when the user starts typing.
    bool AutoEdit = true;
    // The dataset's state as the links see it: dsInactive without a dataset or while disabled.
    TDataSetState State() const { return state_; }
    // Puts the dataset into edit mode when AutoEdit allows and it is browsing.
    void Edit();
    bool IsLinkedTo(const TDataSet* dataSet) const { return dataSet_ == dataSet; }

    std::function<void(TDataSource* sender, TField* field)> OnDataChange;
    std::function<void(TDataSource* sender)> OnStateChange;
    std::function<void(TDataSource* sender)> OnUpdateData;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, qintptr info, int info2);
    void UpdateState();
    void DataSetDestroyed();
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);

    QPointer<TDataSet> dataSet_;
    bool enabled_ = true;
    TDataSetState state_ = dsInactive;
    QList<TDataLink*> links_;
};

// One connection of something to a data source. Subclasses override the notifications they need.
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    virtual ~TDataLink();

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* dataSource);
    TDataSet* DataSet() const;
    // The source has an open dataset and is enabled.
    bool Active() const { return active_; }
    // The dataset is in edit or insert state.
    bool Editing() const { return editing_; }
    bool ReadOnly = false;
    // Puts the dataset into edit mode as AutoEdit allows; whether it is editing now.
    virtual bool Edit();
    // Makes the link write what its control holds (UpdateData), as a post does first.
    void UpdateRecord();

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void DataSetScrolled(int /*distance*/) {}
    virtual void RecordChanged(TField* /*field*/) {}
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}
    virtual void RowsInserted(int /*row*/, int /*count*/) { DataSetChanged(); }
    virtual void RowsRemoved(int /*row*/, int /*count*/) { DataSetChanged(); }
    virtual void RowChanged(int /*row*/) { RecordChanged(nullptr); }

private:
    void DataEvent(TDataEvent event, qintptr info, int info2);
    void UpdateState();

    QPointer<TDataSource> dataSource_;
    bool active_ = false;
    bool editing_ = false;
    bool updating_ = false;
};

// The link of a control that shows one field of the current record.
class TFieldDataLink : public TDataLink {
public:
    // The control the link belongs to (reported with the events).
    QObject* Control = nullptr;

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field of that name in the open dataset; nullptr when closed or when it has no such field.
    TField* Field() const { return field_; }
    // The control may change the field: the link is not read-only, the field exists and can be
    // written.
    bool CanModify() const;
    bool Edit() override;
    // The control's text differs from the field: UpdateRecord will write it.
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // Shows the field's value again, dropping what was typed.
    void Reset();

    std::function<void(QObject* sender)> OnDataChange;     // show the field's value
    std::function<void(QObject* sender)> OnEditingChange;  // editing started or ended
    std::function<void(QObject* sender)> OnUpdateData;     // write the control's value into the field
    std::function<void(QObject* sender)> OnActiveChange;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void DataSetChanged() override { RecordChanged(nullptr); }
    void DataSetScrolled(int) override { RecordChanged(nullptr); }
    void RecordChanged(TField* field) override;
    void UpdateData() override;
    void RowsInserted(int row, int count) override;
    void RowsRemoved(int, int) override { RecordChanged(nullptr); }
    void RowChanged(int row) override;

private:
    void UpdateField();

    QString fieldName_;
    TField* field_ = nullptr;
    bool modified_ = false;
};
