#pragma once
// TsDBEdit: a one-line edit of one field of the current record. Unfocused it shows the field's
// display text, focused its edit text; typing starts editing the dataset (AutoEdit), leaving or a
// post writes the text into the field (through the field's OnSetText or text conversion), Esc shows
// the field's value again.
#include <QLineEdit>

#include "platform/ui/DBControlLink.h"

class TsDBEdit : public TDBControl<QLineEdit> {
    Q_OBJECT

public:
    explicit TsDBEdit(QWidget* parent = nullptr);

protected:
    void ShowField(TField* field) override;
    void WriteField(TField* field) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
