#pragma once
// TField: one column of a dataset, read and written in the current record.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <functional>

#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"
#include "platform/db/DbTypes.h"

class TDataSet;

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;  // characters of a string; the scale (decimals) of a BCD field
    bool Required = false;
    int Precision = 0;  // digits of a BCD field (18 when not given)
};

class TField {
public:
    TField(TDataSet* dataSet, const TFieldDef& def, int index);

    TDataSet* DataSet() const { return dataSet_; }
    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }
    int Precision() const { return precision_; }
    int Index() const { return index_; }  // position in the dataset's fields
    bool IsBlob() const;

    QString Origin;  // "TABLE.COLUMN" for a column read from a table
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    QString DisplayLabel;  // the field name when empty
    QString DisplayFormat;
    QString EditFormat;
    int DisplayWidth = 0;  // characters; 0 gives a width from the type
    TAlignment Alignment;  // numbers right, everything else left unless set
    TProviderFlags ProviderFlags = pfInUpdate | pfInWhere;
    std::function<void(TField*)> OnChange;
    // Replaces the text shown (displayText) or edited; the handler reads the field's value as usual.
    std::function<void(TField* sender, QString& text, bool displayText)> OnGetText;
    // Takes a typed text in place of SetAsString/SetText.
    std::function<void(TField* sender, const QString& text)> OnSetText;

    // Reading the current record (the edit buffer while editing).
    bool IsNull() const;
    QVariant Value() const;  // dates as QDateTime; NULL as an invalid QVariant
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;  // NULL gives ""
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;  // a BCD value as the nearest double
    platform::TBcd AsBCD() const;
    platform::TBcd AsCurrency() const { return AsBCD().Rescaled(4); }  // four decimals, as Currency
    platform::TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    // The text shown to a user: DisplayFormat applied to numbers and dates, then OnGetText.
    QString DisplayText() const;
    // The same text appended to out, without a string of its own where it can (grids and exports
    // show every cell).
    void AppendDisplayText(QString& out) const;
    // The display text of a text field shown as it is held (no DisplayFormat, no OnGetText), as the
    // UTF-8 bytes its record keeps, without a string of its own (exports write it as it is); false
    // otherwise, and for NULL.
    bool DisplayUtf8(QByteArrayView& bytes) const;
    QString Text() const;  // the text for editing (EditFormat on numbers), then OnGetText
    QString GetDisplayLabel() const { return DisplayLabel.isEmpty() ? name_ : DisplayLabel; }
    int GetDisplayWidth() const;
    // The value before the current edit (the original value while cached updates are pending).
    QVariant OldValue() const;
    // The value as held in the record (see DbTypes.h for the forms).
    QVariant RawValue() const;

    // Writing: the dataset must be in edit, insert or set-key state. Conversions that fail raise
    // platform::EConvertError; an empty text clears a field that is not a string.
    void SetValue(const QVariant& value);
    void SetAsVariant(const QVariant& value) { SetValue(value); }
    void SetAsString(const QString& value);
    void SetAsInteger(int value) { SetAsLargeInt(value); }
    void SetAsLargeInt(qint64 value);
    void SetAsFloat(double value);  // a BCD field rounds the value's shortest text to its scale
    void SetAsBCD(const platform::TBcd& value);
    void SetAsCurrency(const platform::TBcd& value) { SetAsBCD(value); }
    void SetAsDateTime(platform::TDateTime value);
    void SetAsBoolean(bool value);
    void SetAsBytes(const QByteArray& value);
    void SetText(const QString& value);  // OnSetText when assigned, else SetAsString
    void Clear();

    // Blobs and memos.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

    // Converts a value of any form to the form this field holds (see DbTypes.h).
    QVariant Convert(const QVariant& value) const;

private:
    friend class TDataSet;
    void Store(const QVariant& raw);
    QString FormattedText(const QString& format) const;
    // AsString's text of a value as held, appended; with "(BLOB)" for binary blobs.
    void AppendStringOf(QString& out, const QVariant& raw) const;
    void AppendUnformatted(QString& out, const QVariant& raw) const;

    TDataSet* dataSet_;
    QString name_;
    TFieldType type_;
    int size_;
    int precision_;
    int index_;
};
