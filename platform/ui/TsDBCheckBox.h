#pragma once
// TsDBCheckBox: a check box for one field of the current record. A Boolean field is checked when True;
// any other field when its text is one of ValueChecked (a ";"-separated list, case ignored) and
// unchecked when one of ValueUnchecked; NULL or another text shows the third state. Clicking starts
// editing the dataset (AutoEdit) and writes True/False to a Boolean field, else the first value of
// ValueChecked or ValueUnchecked.
#include <QCheckBox>

#include "platform/ui/DBControlLink.h"

class TsDBCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit TsDBCheckBox(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.DataField(); }
    void SetDataField(const QString& name) { link_.SetDataField(name); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }
    TField* Field() const { return link_.Field(); }

    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& values);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& values);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

protected:
    void nextCheckState() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show(TField* field);
    void Write(TField* field);

    DBControlLink link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};
