/*
 * Reads and writes one column of a dataset's current record by index, going through the dataset
 * for the value held (CurrentValue, OldValueOf, CurrentUtf8) and for storing it (SetFieldValue).
 * Most setters first bring their argument to the field's held form with Convert, then Store passes
 * it on; LoadFromFile and SetAsDateTime on a date field store their own forms directly. The
 * getters interpret the held value by field type, giving 0, false, an empty value or an invalid
 * QVariant for NULL. Texts for showing or editing come from FormattedText, which applies a format
 * to numbers and dates, and then pass through OnGetText.
 */
#include "platform/db/Field.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <limits>

#include "platform/core/CodePage.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"

using namespace platform;
using namespace platform::db;

namespace {
// A typed or stored text of a number: the locale's decimal separator, or a point as the drivers and
// SQL write it.
TBcd ParseBcd(const QString& text)
{
    TBcd value;
    // With a comma as the locale's separator, both "1,5" and "1.5" parse; text that neither
    // accepts raises EConvertError.
    if (TBcd::TryParse(text, value, FormatSettings().DecimalSeparator) || TBcd::TryParse(text, value))
        return value;
    throw EConvertError(QStringLiteral("'%1' is not a valid BCD value").arg(text));
}
}  // namespace

// Numbers, BCD included, are right-aligned. A BCD definition without a precision gets 18 digits.
TField::TField(TDataSet* dataSet, const TFieldDef& def, int index)
    : Required(def.Required),
      Alignment(IsIntegerType(def.DataType) || IsFloatType(def.DataType) ? taRightJustify : taLeftJustify),
      dataSet_(dataSet),
      name_(def.Name),
      type_(def.DataType),
      size_(def.Size),
      precision_(IsBcdType(def.DataType) && def.Precision <= 0 ? 18 : def.Precision),
      index_(index)
{
    // For BCD the size is the scale, and only 0 to TBcd::MaxScale is accepted.
    if (IsBcdType(type_) && (size_ < 0 || size_ > TBcd::MaxScale))
        throw EDatabaseError(
            QStringLiteral("Field '%1': scale %2 is outside 0..%3").arg(name_).arg(size_).arg(TBcd::MaxScale));
}

bool TField::IsBlob() const { return IsBlobType(type_); }

QVariant TField::RawValue() const { return dataSet_->CurrentValue(index_); }

bool TField::IsNull() const
{
    const QVariant& v = dataSet_->CurrentValue(index_);
    return !v.isValid() || v.isNull();
}

// Dates and times are held as TDateTime doubles and handed out as QDateTime; every other value is
// returned in its held form, BCD as TBcd.
QVariant TField::Value() const
{
    const QVariant& v = dataSet_->CurrentValue(index_);
    if (!v.isValid() || v.isNull())
        return QVariant();
    if (IsDateTimeType(type_))
        return DateTimeToQDateTime(v.toDouble());
    return v;
}

QVariant TField::OldValue() const
{
    const QVariant v = dataSet_->OldValueOf(index_);
    if (v.isValid() && IsDateTimeType(type_))
        return DateTimeToQDateTime(v.toDouble());
    return v;
}

QString TField::AsString() const
{
    QString text;
    AppendStringOf(text, dataSet_->CurrentValue(index_));
    return text;
}

// NULL appends nothing, which is why AsString gives "" for it. Binary blobs become one character
// per byte (Latin-1); memos fall to the default case.
void TField::AppendStringOf(QString& out, const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return;
    switch (type_) {
    case ftBoolean:
        out += v.toBool() ? QLatin1String("True") : QLatin1String("False");
        break;
    case ftFloat:
    case ftCurrency:
        out += FloatToStr(v.toDouble());
        break;
    case ftBCD:
    case ftFMTBcd:
        // A value the database holds that the field cannot (SQLite keeps any value in any column)
        // shows as it is.
        if (v.typeId() == qMetaTypeId<TBcd>())
            AppendBcdToStr(out, v.value<TBcd>());
        else if (v.typeId() == QMetaType::Double)
            out += FloatToStr(v.toDouble());
        else
            out += v.toString();
        break;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        AppendIntToStr(out, v.toLongLong());
        break;
    case ftDate:
        AppendFormatDateTime(out, DateToStrFormat(), v.toDouble());
        break;
    case ftTime:
        AppendFormatDateTime(out, TimeToStrFormat(), v.toDouble());
        break;
    case ftDateTime:
    case ftTimeStamp:
        AppendFormatDateTime(out, DateTimeToStrFormat(), v.toDouble());
        break;
    case ftBlob:
    case ftGraphic:
    case ftBytes:
        out += QString::fromLatin1(v.toByteArray());
        break;
    default:
        out += v.toString();
    }
}

qint64 TField::AsLargeInt() const
{
    const QVariant& v = dataSet_->CurrentValue(index_);
    if (!v.isValid() || v.isNull())
        return 0;
    // A value held as text is parsed, even in a field that is not a string.
    if (IsStringType(type_) || v.typeId() == QMetaType::QString)
        return StrToInt64(v.toString());
    if (IsBcdType(type_) && v.typeId() == qMetaTypeId<TBcd>())
        return v.value<TBcd>().Round();
    // std::round takes halves away from zero: 2.5 gives 3, -2.5 gives -3, and a TDateTime of
    // 45000.75 gives 45001.
    if (IsFloatType(type_) || IsDateTimeType(type_)) {
        // 2^63 and beyond have no 64-bit value: rounding them is undefined.
        const double d = std::round(v.toDouble());
        // The negated range test also rejects NaN, whose comparisons are all false.
        if (!(d >= -0x1p63 && d < 0x1p63))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(FloatToStr(v.toDouble())));
        return qint64(d);
    }
    return v.toLongLong();
}

int TField::AsInteger() const { return int(AsLargeInt()); }

double TField::AsFloat() const
{
    const QVariant& v = dataSet_->CurrentValue(index_);
    if (!v.isValid() || v.isNull())
        return 0;
    if (IsStringType(type_) || v.typeId() == QMetaType::QString)
        return StrToFloat(v.toString());
    if (IsBcdType(type_) && v.typeId() == qMetaTypeId<TBcd>())
        return v.value<TBcd>().ToDouble();
    return v.toDouble();
}

TBcd TField::AsBCD() const
{
    const QVariant& v = dataSet_->CurrentValue(index_);
    if (!v.isValid() || v.isNull())
        return TBcd();
    if (IsBcdType(type_)) {
        // A value the database holds beyond the field's range is read as it is, but has no exact form.
        if (v.typeId() == QMetaType::Double)
            return TBcd::FromDouble(v.toDouble(), size_);
        // A BCD value held as text is parsed and brought to the field's scale.
        if (v.typeId() == QMetaType::QString)
            return ParseBcd(v.toString()).Rescaled(size_);
        return v.value<TBcd>();
    }
    // Integers convert exactly; anything else (floats, dates, booleans) goes through AsFloat at
    // the largest scale, then Normalized.
    if (IsIntegerType(type_))
        return TBcd::FromInt(v.toLongLong());
    if (IsStringType(type_))
        return ParseBcd(v.toString());
    return TBcd::FromDouble(AsFloat(), TBcd::MaxScale).Normalized();
}

TDateTime TField::AsDateTime() const
{
    const QVariant& v = dataSet_->CurrentValue(index_);
    if (!v.isValid() || v.isNull())
        return 0;
    // Text is parsed; any other value is taken as a TDateTime day count, so an integer 2 reads as
    // day 2.
    if (IsStringType(type_))
        return StrToDateTime(v.toString());
    return v.toDouble();
}

bool TField::AsBoolean() const
{
    const QVariant& v = dataSet_->CurrentValue(index_);
    if (!v.isValid() || v.isNull())
        return false;
    // Text is "True"/"False" in any case, "1", "0" or blank after trimming; anything else raises
    // EConvertError.
    if (IsStringType(type_)) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1"))
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0") || s.isEmpty())
            return false;
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
    }
    if (IsBcdType(type_) && v.typeId() == qMetaTypeId<TBcd>())
        return !v.value<TBcd>().IsZero();
    if (IsFloatType(type_))
        return v.toDouble() != 0;
    return v.toLongLong() != 0 || (v.typeId() == QMetaType::Bool && v.toBool());
}

QByteArray TField::AsBytes() const
{
    const QVariant& v = dataSet_->CurrentValue(index_);
    if (!v.isValid() || v.isNull())
        return QByteArray();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Any value not held as bytes is given as the UTF-8 of AsString, so an integer 12 gives the
    // bytes "12".
    return AsString().toUtf8();
}

QString TField::FormattedText(const QString& format) const
{
    // The value is read once: texts are shown for every cell a grid paints or an export writes.
    const QVariant v = dataSet_->CurrentValue(index_);
    if (!v.isValid() || v.isNull())
        return QString();
    if (!format.isEmpty()) {
        // A BCD value held as text (one the field cannot hold) is shown as it is, even with a
        // format.
        if (IsBcdType(type_) && v.typeId() == QMetaType::QString)
            return v.toString();
        // Exact BCD formatting; a BCD field holding a double falls through to the float branch.
        if (IsBcdType(type_) && v.typeId() != QMetaType::Double)
            return FormatFloat(format, AsBCD());
        if (IsFloatType(type_))
            return FormatFloat(format, AsFloat());
        // Integers go through TBcd so that values beyond 2^53 keep every digit, which a double
        // would not.
        if (IsIntegerType(type_))
            return FormatFloat(format, TBcd::FromInt(AsLargeInt()));
        if (IsDateTimeType(type_))
            return FormatDateTime(format, AsDateTime());
    }
    // Reached with an empty format, or for types a format does not apply to (strings, booleans,
    // blobs).
    QString text;
    AppendUnformatted(text, v);
    return text;
}

void TField::AppendUnformatted(QString& out, const QVariant& v) const
{
    // Binary blobs show "(BLOB)" in place of their bytes; memos show their text.
    if (IsBlob() && type_ != ftMemo && type_ != ftWideMemo)
        out += QLatin1String("(BLOB)");
    else
        AppendStringOf(out, v);
}

void TField::AppendDisplayText(QString& out) const
{
    // A handler or a format needs the full DisplayText; otherwise the value is appended directly,
    // with no string built in between.
    if (OnGetText || !DisplayFormat.isEmpty()) {
        out += DisplayText();
        return;
    }
    const QVariant v = dataSet_->CurrentValue(index_);
    if (v.isValid() && !v.isNull())
        AppendUnformatted(out, v);
}

bool TField::DisplayUtf8(QByteArrayView& bytes) const
{
    // Only the plain case qualifies, a text field with no format and no handler, and even then the
    // dataset decides whether it has the bytes.
    return IsStringType(type_) && !OnGetText && DisplayFormat.isEmpty() && dataSet_->CurrentUtf8(index_, bytes);
}

QString TField::DisplayText() const
{
    QString text = FormattedText(DisplayFormat);
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), text, true);
    return text;
}

QString TField::Text() const
{
    // Blobs use AsString, so a binary blob is edited as its Latin-1 text rather than "(BLOB)";
    // dates ignore EditFormat and use the default date, time or date-time format.
    QString text = IsBlob() ? AsString() : FormattedText(IsDateTimeType(type_) ? QString() : EditFormat);
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), text, false);
    return text;
}

int TField::GetDisplayWidth() const
{
    if (DisplayWidth > 0)
        return DisplayWidth;
    // A string field is as wide as the larger of its size and its label, e.g. size 5 with label
    // "Customer" gives 8; memos, being blobs, fall to the last rule.
    if (IsStringType(type_) && !IsBlob())
        return qMax(size_, GetDisplayLabel().size());
    if (IsDateTimeType(type_))
        return 18;
    // At least 10, e.g. a number labelled "Amount" gives 10.
    return qMax(10, int(GetDisplayLabel().size()));
}

QVariant TField::Convert(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int vt = value.typeId();
    const bool isText = vt == QMetaType::QString;
    // An empty text clears any field that is not a string, instead of failing to convert.
    if (isText && value.toString().isEmpty() && !IsStringType(type_))
        return QVariant();
    switch (type_) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
        // Bytes are decoded as UTF-8, while numbers, BCD and dates become their locale text.
        if (vt == QMetaType::QByteArray)
            return DecodeUtf8(value.toByteArray());
        if (vt == QMetaType::Double)
            return FloatToStr(value.toDouble());
        if (vt == qMetaTypeId<TBcd>())
            return BcdToStr(value.value<TBcd>());
        if (vt == QMetaType::QDateTime)
            return DateTimeToStr(QDateTimeToDateTime(value.toDateTime()));
        return value.toString();
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        // Text is parsed; BCD and doubles must be whole, so 3.0 passes while 3.5 raises
        // EConvertError.
        if (isText)
            return qlonglong(StrToInt64(value.toString()));
        if (vt == qMetaTypeId<TBcd>()) {
            const TBcd bcd = value.value<TBcd>();
            if (bcd.Normalized().Scale() > 0)
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(BcdToStr(bcd)));
            return qlonglong(bcd.Trunc());
        }
        if (vt == QMetaType::Double) {
            // 2^63 itself is out of range: converting it, or more, to qint64 is undefined.
            const double d = value.toDouble();
            // NaN fails the first test, as it is not equal to itself; 9223372036854775808.0, which
            // is 2^63, fails the second.
            if (d != std::trunc(d) || !(d >= -0x1p63 && d < 0x1p63))
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(FloatToStr(d)));
            return qlonglong(d);
        }
        // An unsigned value above qint64's maximum has no signed form.
        if (vt == QMetaType::ULongLong && value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value.toULongLong()));
        return value.toLongLong();
    case ftBoolean:
        // Unlike AsBoolean, blank text never reaches here, because it was turned into NULL above.
        if (isText) {
            const QString s = value.toString().trimmed();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1"))
                return true;
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0"))
                return false;
            throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
        }
        return value.toBool();
    case ftFloat:
    case ftCurrency:
        if (isText)
            return StrToFloat(value.toString());
        if (vt == qMetaTypeId<TBcd>())
            return value.value<TBcd>().ToDouble();
        return value.toDouble();
    case ftBCD:
    case ftFMTBcd: {
        // Exact all the way: a double only when the caller gave one.
        TBcd bcd;
        // Text, TBcd, bool and integer values are all brought to the field's scale by Rescaled at
        // the end, while a double goes straight through FromDouble at that scale.
        if (isText)
            bcd = ParseBcd(value.toString());
        else if (vt == qMetaTypeId<TBcd>())
            bcd = value.value<TBcd>();
        else if (vt == QMetaType::Double || vt == QMetaType::Float)
            return QVariant::fromValue(TBcd::FromDouble(value.toDouble(), size_));
        else if (vt == QMetaType::Bool)
            bcd = TBcd::FromInt(value.toBool() ? 1 : 0);
        else
            bcd = TBcd::FromInt(value.toLongLong());
        return QVariant::fromValue(bcd.Rescaled(size_));
    }
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: {
        double d;
        // A time alone lands on TDateTime's day zero (1899-12-30), which leaves just the fraction,
        // e.g. 06:00 gives 0.25.
        if (isText)
            d = StrToDateTime(value.toString());
        else if (vt == QMetaType::QDateTime)
            d = QDateTimeToDateTime(value.toDateTime());
        else if (vt == QMetaType::QDate)
            d = QDateToDateTime(value.toDate());
        else if (vt == QMetaType::QTime)
            d = QDateTimeToDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()));
        else
            d = value.toDouble();
        // E.g. -1.25 becomes -1, where floor would give -2.
        if (type_ == ftDate)
            d = std::trunc(d);  // the day also before 1899-12-30, where the fraction counts forward
        return d;
    }
    case ftBlob:
    case ftGraphic:
    case ftBytes:
        // Text is stored as its UTF-8 bytes.
        if (isText)
            return value.toString().toUtf8();
        return value.toByteArray();
    default:
        return value;
    }
}

// Each setter ends here, and the dataset receives the field together with the value in its final
// form.
void TField::Store(const QVariant& raw) { dataSet_->SetFieldValue(this, raw); }

void TField::SetValue(const QVariant& value) { Store(Convert(value)); }

void TField::SetAsString(const QString& value)
{
    // Empty text clears a non-string field directly, while a string field keeps the empty string.
    if (value.isEmpty() && !IsStringType(type_)) {
        Store(QVariant());
        return;
    }
    Store(Convert(value));
}

void TField::SetAsLargeInt(qint64 value) { Store(Convert(QVariant(qlonglong(value)))); }
void TField::SetAsFloat(double value) { Store(Convert(QVariant(value))); }
void TField::SetAsBCD(const TBcd& value) { Store(Convert(QVariant::fromValue(value))); }

void TField::SetText(const QString& value)
{
    // With a handler set, nothing is stored here and the handler decides.
    if (OnSetText)
        OnSetText(this, value);
    else
        SetAsString(value);
}

void TField::SetAsDateTime(TDateTime value)
{
    if (!IsValidDateTime(value))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(FloatToStr(value)));
    // Date fields take the double as it is (ftDate without its time); other fields get it through
    // Convert as a QDateTime, so a string field receives its text.
    if (IsDateTimeType(type_))
        Store(type_ == ftDate ? std::trunc(value) : value);
    else
        Store(Convert(DateTimeToQDateTime(value)));
}

void TField::SetAsBoolean(bool value) { Store(Convert(QVariant(value))); }
void TField::SetAsBytes(const QByteArray& value) { Store(Convert(QVariant(value))); }
void TField::Clear() { Store(QVariant()); }

void TField::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Text fields receive the file decoded as UTF-8, and all other fields its raw bytes, without
    // going through Convert.
    if (type_ == ftMemo || type_ == ftWideMemo || IsStringType(type_))
        Store(QString::fromUtf8(bytes));
    else
        Store(bytes);
}

void TField::SaveToFile(const QString& fileName) const
{
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched; the bytes come from AsBytes, which gives UTF-8 for
    // text.
    if (!file.open(QIODevice::WriteOnly) || file.write(AsBytes()) < 0 || !file.commit())
        throw EDatabaseError(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, file.errorString()));
}
