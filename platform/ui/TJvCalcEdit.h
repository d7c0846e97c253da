#pragma once
// TJvCalcEdit: a number edit, the stand-in for the calculator edit (no calculator pops up). It holds
// its value exactly to DecimalPlaces decimals; unfocused it shows the value through DisplayFormat
// (",0.##" style patterns), focused as plain digits. It takes digits, one decimal separator ("." or ","
// both type the locale's) and a leading minus; leaving it reads the text, rounds it half away from
// zero and shows it formatted again.
#include <QLineEdit>

#include <functional>

#include "platform/core/Bcd.h"

class TJvCalcEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TJvCalcEdit(QWidget* parent = nullptr);

    double Value() const { return value_.ToDouble(); }
    void SetValue(double value);
    platform::TBcd AsBCD() const { return value_; }
    void SetAsBCD(const platform::TBcd& value);
    // Decimals kept and shown (0..18); changing it rounds the value.
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int places);
    // FormatFloat pattern of the unfocused text; empty: ",0." and a "#" per decimal place.
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format);
    // The decimals of DecimalPlaces are shown even when zero ("12,50" rather than "12,5").
    bool DecimalPlacesAlwaysShown() const { return alwaysShown_; }
    void SetDecimalPlacesAlwaysShown(bool on);
    // Thousands separators also while editing.
    bool FormatOnEditing = false;
    // Kept for the forms that switch it off; there is no calculator to show.
    bool ShowButton = false;

    // The text as shown unfocused.
    QString DisplayText() const;
    // The value the text stands for, rounded to DecimalPlaces (what leaving would make of it); raises
    // platform::EConvertError for a text that is no number or does not fit.
    platform::TBcd TextValue() const;
    // Reads what was typed into the value (as leaving does).
    void ApplyText();

    std::function<void(QObject* sender)> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Called after the value changed through typing (ApplyText); the data-aware edit writes its field.
    virtual void ValueTyped() {}
    void ShowValue();
    bool IsEmptyValue() const { return empty_; }
    void SetEmpty(bool empty) { empty_ = empty; }

private:
    QString EditText() const;

    platform::TBcd value_;
    int decimalPlaces_ = 2;
    QString displayFormat_ = QStringLiteral(",0.##");
    bool alwaysShown_ = false;
    bool empty_ = false;  // a NULL field shows as an empty text
};
