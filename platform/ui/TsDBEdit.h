#pragma once
// TsDBEdit: a one-line edit of one field of the current record. Unfocused it shows the field's
// display text, focused its edit text; typing starts editing the dataset (AutoEdit), leaving or a
// post writes the text into the field (through the field's OnSetText or text conversion), Esc shows
// the field's value again.
#include <QLineEdit>

#include "platform/ui/DBControlLink.h"

class TsDBEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TsDBEdit(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& name) { link_.SetDataField(name); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }
    TField* Field() const { return link_.Field(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show(TField* field);

    DBControlLink link_;
};
