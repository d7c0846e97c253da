/*
 * Fixed-point decimal values: a TBcd holds a 64-bit count of units and a scale, so its value is
 * units / 10^scale, with the scale in 0..MaxScale. Text is parsed through a 128-bit mantissa and
 * rounded half away from zero to at most MaxScale places. A double goes through its shortest fixed
 * text into the same parser, and comes back through its decimal text. Rescaling and comparison
 * widen to 128 bits. A result outside qint64 raises EConvertError, while TryParse returns false
 * instead. Converters registered at static initialisation let QVariant turn a TBcd into a double,
 * a qlonglong or short text.
 */
#include "platform/core/Bcd.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace platform {

namespace {

using Wide = __int128;

// Powers 10^0 to 10^18, the largest power of ten that a qint64 holds, indexed by a scale or a
// difference of scales.
constexpr qint64 kPowers[] = {1LL,
                              10LL,
                              100LL,
                              1000LL,
                              10000LL,
                              100000LL,
                              1000000LL,
                              10000000LL,
                              100000000LL,
                              1000000000LL,
                              10000000000LL,
                              100000000000LL,
                              1000000000000LL,
                              10000000000000LL,
                              100000000000000LL,
                              1000000000000000LL,
                              10000000000000000LL,
                              100000000000000000LL,
                              1000000000000000000LL};

// Computed in 128 bits for exponents beyond the table, such as the up to 38 digits that TryParse
// rounds away.
Wide Power(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

bool Fits(Wide x) { return x >= std::numeric_limits<qint64>::min() && x <= std::numeric_limits<qint64>::max(); }

void CheckScale(int scale)
{
    if (scale < 0 || scale > TBcd::MaxScale)
        throw EConvertError(QStringLiteral("BCD scale %1 is outside 0..%2").arg(scale).arg(TBcd::MaxScale));
}

// x / 10^n rounded half away from zero.
Wide DivideRounded(Wide x, int n)
{
    if (n <= 0)
        return x;
    const Wide p = Power(n);
    Wide q = x / p;
    const Wide r = x % p;
    // Example: x = -125, n = 1 gives q = -12 and r = -5; 10 >= 10, so q = -13, i.e. -12.5 rounds
    // to -13.
    if ((r < 0 ? -r : r) * 2 >= p)
        q += x < 0 ? -1 : 1;
    return q;
}

[[noreturn]] void Overflow(const QString& what)
{
    throw EConvertError(QStringLiteral("'%1' is out of the range of a BCD value").arg(what));
}

}  // namespace

TBcd::TBcd(qint64 units, int scale) : units_(units), scale_(scale) { CheckScale(scale); }

TBcd TBcd::FromDouble(double value, int scale)
{
    CheckScale(scale);
    // Infinity and NaN have no decimal text.
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' is not a valid BCD value").arg(value));
    // The shortest fixed text that reads back as the same double, e.g. 12.345 for 12.345.
    char buffer[400];
    // Without a precision, to_chars gives the shortest text that reads back as the same double.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        Overflow(QString::number(value, 'g', 17));
    TBcd exact;
    if (!TryParse(QString::fromLatin1(buffer, int(end - buffer)), exact))
        Overflow(QString::number(value, 'g', 17));
    // The decimal text is rounded rather than the binary value, so 2.675 at scale 2 becomes 2.68,
    // not 2.67.
    return exact.Rescaled(scale);
}

bool TBcd::TryParse(QStringView text, TBcd& value, QChar separator)
{
    // At most 38 significant digits are kept (what a 128-bit integer holds); digits after them can
    // no longer change a value of 18 digits rounded half away from zero.
    constexpr int kKept = 38;
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    Wide mantissa = 0;
    int digits = 0, significant = 0;
    int exponent = 0;  // value = mantissa * 10^exponent
    // Leading zeros count as digits but not as significant ones, so "0.0001" keeps all four
    // places.
    auto take = [&](bool afterPoint) {
        for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
            const int d = t[i].unicode() - '0';
            ++digits;
            if (significant > 0 || d != 0)
                ++significant;
            if (significant > kKept) {
                // A dropped integer digit still scales the value by ten; a dropped fraction digit
                // is simply lost.
                if (!afterPoint)
                    ++exponent;
                continue;
            }
            mantissa = mantissa * 10 + d;
            if (afterPoint)
                exponent = qMax(exponent - 1, -10000);
        }
    };
    take(false);
    if (i < t.size() && t[i] == separator) {
        ++i;
        take(true);
    }
    // Text with no digits, such as "", "-" or ".", fails.
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            negativeExponent = t[i++] == QLatin1Char('-');
        int e = 0, expDigits = 0;
        for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i, ++expDigits)
            e = qMin(e * 10 + (t[i].unicode() - '0'), 10000);
        if (expDigits == 0)
            return false;
        exponent += negativeExponent ? -e : e;
    }
    // Any trailing character makes the whole text invalid.
    if (i != t.size())
        return false;
    int scale = -exponent;
    // A negative scale means whole tens: "1.5e3" gives mantissa 15 and exponent 2, so scale -2
    // becomes mantissa 1500 at scale 0.
    if (scale < 0) {
        for (; scale < 0; ++scale) {
            // Checking before each multiply keeps the 128-bit mantissa itself from overflowing.
            if (!Fits(mantissa))
                return false;
            mantissa *= 10;
        }
    } else if (scale > MaxScale) {
        // The mantissa has at most 38 digits, so rounding away more than 38 places always gives 0.
        mantissa = scale - MaxScale > kKept ? 0 : DivideRounded(mantissa, scale - MaxScale);
        scale = MaxScale;
    }
    if (negative)
        mantissa = -mantissa;
    // The check comes after the sign, so the most negative qint64 is accepted.
    if (!Fits(mantissa))
        return false;
    value = TBcd(qint64(mantissa), scale);
    return true;
}

TBcd TBcd::Parse(QStringView text, QChar separator)
{
    TBcd value;
    if (!TryParse(text, value, separator))
        throw EConvertError(QStringLiteral("'%1' is not a valid BCD value").arg(text.toString()));
    return value;
}

TBcd TBcd::Rescaled(int scale) const
{
    CheckScale(scale);
    if (scale == scale_)
        return *this;
    Wide units = units_;
    // The product is 128-bit, so an overflow is caught below rather than wrapping.
    if (scale > scale_)
        units *= kPowers[scale - scale_];
    else
        units = DivideRounded(units, scale_ - scale);
    // Example: 10^18 at scale 0 rescaled to scale 2 is 10^20, which does not fit, so it raises.
    if (!Fits(units))
        Overflow(ToString());
    return TBcd(qint64(units), scale);
}

TBcd TBcd::Normalized() const
{
    TBcd n = *this;
    // Trailing zeros are stripped: (1500, 3), i.e. 1.500, becomes (15, 1). A zero ends at scale 0.
    while (n.scale_ > 0 && n.units_ % 10 == 0) {
        n.units_ /= 10;
        --n.scale_;
    }
    return n;
}

double TBcd::ToDouble() const
{
    // The decimal text read by a correctly rounding parser: one rounding, not two.
    const QByteArray text = ToString().toLatin1();
    double d = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), d);
    return d;
}

// Half away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 TBcd::Round() const { return qint64(DivideRounded(units_, scale_)); }

// C++ division truncates toward zero: -2.7 gives -2.
qint64 TBcd::Trunc() const { return units_ / kPowers[scale_]; }

QString TBcd::ToString(QChar separator) const
{
    QString out;
    AppendTo(out, separator);
    return out;
}

void TBcd::AppendTo(QString& out, QChar separator) const
{
    // Negating in 128 bits handles the most negative qint64 without overflow.
    const Wide magnitude = units_ < 0 ? -Wide(units_) : Wide(units_);
    if (units_ < 0)
        out += u'-';
    AppendDigits(out, static_cast<quint64>(magnitude / kPowers[scale_]));
    if (scale_ > 0) {
        out += separator;
        AppendDigits(out, static_cast<quint64>(magnitude % kPowers[scale_]), scale_);
    }
}

QString TBcd::ToShortString(QChar separator) const { return Normalized().ToString(separator); }

int Compare(const TBcd& a, const TBcd& b)
{
    // Both values are brought to the larger scale first, so (15, 1) and (150, 2) compare equal.
    const int scale = qMax(a.scale_, b.scale_);
    const Wide x = Wide(a.units_) * kPowers[scale - a.scale_];
    const Wide y = Wide(b.units_) * kPowers[scale - b.scale_];
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace platform

namespace {
// QVariant's own conversions (toDouble, toString, toLongLong) work on a TBcd as on any number.
const bool kConvertersRegistered = [] {
    QMetaType::registerConverter<platform::TBcd, double>(&platform::TBcd::ToDouble);
    // toLongLong on a QVariant therefore rounds rather than truncates.
    QMetaType::registerConverter<platform::TBcd, qlonglong>(&platform::TBcd::Round);
    QMetaType::registerConverter<platform::TBcd, QString>([](const platform::TBcd& v) { return v.ToShortString(); });
    return true;
}();
}  // namespace
