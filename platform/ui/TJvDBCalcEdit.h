#pragma once
// TJvDBCalcEdit: the number edit bound to one numeric field of the current record. It shows the
// field's value (exactly, for NUMERIC fields) and writes the typed value back when left or when the
// record is posted; typing starts editing the dataset (AutoEdit). A NULL field shows an empty text.
#include "platform/ui/DBControlLink.h"
#include "platform/ui/TJvCalcEdit.h"

class TJvDBCalcEdit : public TJvCalcEdit {
    Q_OBJECT

public:
    explicit TJvDBCalcEdit(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& name) { link_.SetDataField(name); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }
    TField* Field() const { return link_.Field(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show(TField* field);

    DBControlLink link_;
};
