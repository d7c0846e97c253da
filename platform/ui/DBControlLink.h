#pragma once
// The glue every data-aware control of the library shares: its field link, the properties the forms
// set (DataSource, DataField, ReadOnly), and what happens as the user types and leaves. Typing puts
// the dataset into edit mode as the source's AutoEdit allows (a control that cannot edit takes no
// keys); leaving the control writes its value into the field, and a value the field refuses keeps the
// focus in the control with its text selected and goes to the application's exception handler.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/db/DataSource.h"

class DBControlLink {
public:
    // show: put the field's value (nullptr: no field) into the control; write: put the control's value
    // into the field.
    DBControlLink(QWidget* control, std::function<void(TField* field)> show, std::function<void(TField* field)> write);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    bool ReadOnly() const { return link_.ReadOnly; }
    void SetReadOnly(bool readOnly);
    TField* Field() const { return link_.Field(); }
    TFieldDataLink& Link() { return link_; }

    // The user changes the control's value: false (and nothing changes) when the field cannot be
    // edited now.
    bool BeginChange();
    // The user changed the control's text: marks it changed once the dataset edits, else shows the
    // field's value again.
    void TextChanged();
    // The control's value has changed (after BeginChange).
    void Changed() { link_.SetModified(); }
    // The control is left: writes a changed value. select runs when the field refuses it; false then.
    bool Leave(const std::function<void()>& select = {});
    // Esc: shows the field's value again.
    void Reset() { link_.Reset(); }

private:
    QWidget* control_;
    TFieldDataLink link_;
    std::function<void(TField*)> show_;
};

// A data-aware control: Widget with the link and the properties the forms set. The control shows a
// field's value in ShowField and writes its own into the field in WriteField.
template <typename Widget>
class TDBControl : public Widget {
public:
    explicit TDBControl(QWidget* parent = nullptr)
        : Widget(parent),
          link_(
              this, [this](TField* field) { ShowField(field); }, [this](TField* field) { WriteField(field); })
    {}

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& name) { link_.SetDataField(name); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }
    TField* Field() const { return link_.Field(); }
    TFieldDataLink* DataLink() { return &link_.Link(); }
    // Writes a changed value into the field now, as leaving the control does.
    void Commit() { link_.Leave(); }
    // Drops a changed value: the field's value shows again.
    void Reset() { link_.Reset(); }

protected:
    // field is nullptr without a field (no source, closed dataset, unknown name).
    virtual void ShowField(TField* field) = 0;
    virtual void WriteField(TField* field) = 0;

    DBControlLink link_;
};
