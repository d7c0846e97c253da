// Number helpers without state: rounding, fractions, Boolean numbers, variant conversions, padded
// numbers and the numeric comparison of list lines.
#include "text/Numbers.h"

#include <climits>
#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace kv {

namespace {

// Variant values that a database NULL or an empty cell gives.
bool IsNullVariant(const QVariant& value) { return !value.isValid() || value.isNull(); }

// Text variants go through the platform's string conversions in VarToFloat and VarToInteger, not
// through QVariant's own.
bool IsTextVariant(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// Every failed integer conversion raises the same kind of error, naming the variant's type; this
// function never returns.
[[noreturn]] void VariantConvertError(const QVariant& value, const char* target)
{
    throw platform::EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                      .arg(QString::fromLatin1(value.typeName()), QLatin1String(target)));
}

}  // namespace

long double SayiYuvarla(quint8 mode, long double number, long double decimals)
{
    if (number == 0)
        return 0;
    // decimals is an exponent, so it may be negative: -2 scales by 0.01, and 1234 in mode 0
    // becomes 1200.
    const long double d = std::pow(10.0L, decimals);
    const long double b = number * d;
    const long double whole = std::trunc(b);
    const long double frac = b - whole;
    switch (mode) {
    case 0:
        // trunc(frac * 2) is 1 or -1 only at half or more: 1.25 with 1 decimal gives b = 12.5 and
        // 1.3, while -1.25 gives -12 - 1 and -1.3.
        return (whole + std::trunc(frac * 2)) / d;
    case 1:
        return whole / d;
    case 2:
        // A negative number has frac of zero or less, so it only loses its fraction: -1.27 with 1
        // decimal gives -1.2.
        return (whole + (frac > 0 ? 1 : 0)) / d;
    default:
        return number;
    }
}

long double KvFrac(long double number)
{
    if (!std::isfinite(number))
        return 0;
    // The 15-digit text is what the user sees; taking the fraction from it avoids binary noise
    // (the fraction of 1234.56 is 0.56, not 0.5599999999999).
    const QByteArray text = QByteArray::number(static_cast<double>(std::fabs(number)), 'g', 15);
    const long double sign = number < 0 ? -1 : 1;
    // With 15 significant digits, 'g' writes an exponent below 1e-4 and from 1e15 on.
    const qsizetype e = text.indexOf('e');
    if (e >= 0) {
        // Below 1 the whole number is fraction; from 1e15 on the text holds no fraction digits.
        return text.mid(e + 1).toInt() < 0 ? sign * text.toDouble() : 0;
    }
    const qsizetype dot = text.indexOf('.');
    if (dot < 0)
        return 0;
    return sign * ("0" + text.mid(dot)).toDouble();
}

// The number is rounded half away from zero before its sign is dropped.
long double KvABS(long double number, int decimals) { return std::fabs(SayiYuvarla(0, number, decimals)); }

long double KvMin(long double a, long double b, bool sifirAtla)
{
    // KvMin(0, 5, true) gives 5; when both values are zero the result is 0.
    if (sifirAtla && (a == 0 || b == 0))
        return a > b ? a : b;
    return a < b ? a : b;
}

int BooleanToInt(bool value, int trueValue, int falseValue) { return value ? trueValue : falseValue; }

// trueValue is tested first, so it wins when the two values are equal.
bool IntToBoolean(int value, int trueValue, int falseValue, bool defaultValue)
{
    if (value == trueValue)
        return true;
    if (value == falseValue)
        return false;
    return defaultValue;
}

long double VarToFloat(const QVariant& value, long double defaultValue)
{
    if (IsNullVariant(value))
        return defaultValue;
    // Any std::exception thrown by the conversions below gives the default instead of leaving the
    // function.
    try {
        if (IsTextVariant(value))
            return platform::StrToFloat(value.toString());
        // Dates and date-times become TDateTime day numbers.
        if (value.metaType().id() == QMetaType::QDateTime)
            return platform::QDateTimeToDateTime(value.toDateTime());
        if (value.metaType().id() == QMetaType::QDate)
            return platform::QDateToDateTime(value.toDate());
        bool ok = false;
        const double result = value.toDouble(&ok);
        return ok ? result : defaultValue;
    } catch (const std::exception&) {
        return defaultValue;
    }
}

int VarToInteger(const QVariant& value, int defaultValue)
{
    if (IsNullVariant(value))
        return defaultValue;
    double number = 0;
    bool ok = false;
    if (IsTextVariant(value)) {
        // An exact integer is tried first, so "12" stays 12 without passing through double; "2.5"
        // goes on to the float path.
        const QString text = value.toString().trimmed();
        const int asInt = text.toInt(&ok);
        if (ok)
            return asInt;
        if (!platform::TryStrToFloat(text, number))
            VariantConvertError(value, "Integer");
    } else {
        number = value.toDouble(&ok);
        if (!ok)
            VariantConvertError(value, "Integer");
    }
    // Variant conversion rounds halves to even, as the platform's does.
    const double rounded = std::nearbyint(number);
    // Infinity, NaN and values beyond int's range raise the conversion error before the cast.
    if (!std::isfinite(rounded) || rounded < INT_MIN || rounded > INT_MAX)
        VariantConvertError(value, "Integer");
    return static_cast<int>(rounded);
}

QString NumaraUret(long double number, int length)
{
    const QString text = platform::FloatToStr(number);
    // A text that already reaches length is returned as it is, never cut; NumaraUret(42, 5) gives
    // "00042".
    if (length <= 0 || text.size() >= length)
        return text;
    return QString(length - text.size(), QLatin1Char('0')) + text;
}

int SListCustomSortExtended(const platform::TStringList& list, int index1, int index2)
{
    // Both lines are converted on every comparison, so a line that is not a number raises out of
    // the sort itself.
    const long double a = platform::StrToFloat(list[index1]);
    const long double b = platform::StrToFloat(list[index2]);
    if (a < b)
        return -1;
    return a > b ? 1 : 0;
}

QString BorcAlacakHesapla(long double borc, long double alacak, int decimals, const QString& borcText,
                          const QString& alacakText, const QString& sifirText, const Ceviri& ceviri)
{
    // Both sides are rounded first: 10.004 against 10.001 with 2 decimals counts as equal and
    // gives the zero text.
    const long double b = SayiYuvarla(0, borc, decimals);
    const long double a = SayiYuvarla(0, alacak, decimals);
    if (b > a)
        return borcText.isEmpty() ? Cevir(ceviri, QStringLiteral("Borç")) : borcText;
    if (b < a)
        return alacakText.isEmpty() ? Cevir(ceviri, QStringLiteral("Alacak")) : alacakText;
    return sifirText.isEmpty() ? Cevir(ceviri, QStringLiteral("Sıfır")) : sifirText;
}

}  // namespace kv
