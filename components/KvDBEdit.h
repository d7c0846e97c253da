#pragma once
// Unit KvDBEdit: TKvDBTimeEdit, the time edit bound to a date-time field of the current record.
//
// It shows the field's time of day (a NULL field: the blank edit). A digit, Backspace, Ctrl+V,
// Ctrl+X, Delete or Shift+Insert starts editing the dataset; other keys do not. Leaving the edit or
// posting the record writes the typed time into the field's own day (a NULL field: the zero day);
// an edit without a time (blank hour) stores NULL. A value the field refuses keeps the focus in the
// edit with its text selected. The grid's in-place time editor derives from it.
#include "components/KvEdit.h"
#include "platform/ui/DBMaskControl.h"

class TKvDBTimeEdit : public TDBMaskControl<TKvTimeEdit> {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TKvDBTimeEdit(QWidget* parent = nullptr);
    ~TKvDBTimeEdit() override;

protected:
    void ShowField(TField* field) override;
    void WriteField(TField* field) override;
    void KeyPress(QChar& key) override;
    void CMExit() override;
};
