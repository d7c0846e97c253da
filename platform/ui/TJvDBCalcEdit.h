#pragma once
// TJvDBCalcEdit: the number edit bound to one numeric field of the current record. It shows the
// field's value (exactly, for NUMERIC fields) and writes the typed value back when left or when the
// record is posted; typing starts editing the dataset (AutoEdit). A NULL field shows an empty text.
#include "platform/ui/DBControlLink.h"
#include "platform/ui/TJvCalcEdit.h"

class TJvDBCalcEdit : public TDBControl<TJvCalcEdit> {
    Q_OBJECT

public:
    explicit TJvDBCalcEdit(QWidget* parent = nullptr);

protected:
    void ShowField(TField* field) override;
    void WriteField(TField* field) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
