#pragma once
// TsDBCheckBox: a check box for one field of the current record. A Boolean field is checked when True;
// any other field when its text is one of ValueChecked (a ";"-separated list, case ignored) and
// unchecked when one of ValueUnchecked; NULL or another text shows the third state. Clicking starts
// editing the dataset (AutoEdit) and writes True/False to a Boolean field, else the first value of
// ValueChecked or ValueUnchecked.
#include <QCheckBox>

#include "platform/ui/DBControlLink.h"

class TsDBCheckBox : public TDBControl<QCheckBox> {
    Q_OBJECT

public:
    explicit TsDBCheckBox(QWidget* parent = nullptr);

    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& values);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& values);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

protected:
    void ShowField(TField* field) override;
    void WriteField(TField* field) override;
    void nextCheckState() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};
