#pragma once
// TBcd: an exact decimal number, a 64-bit count of units of 10^-Scale, as the NUMERIC and DECIMAL
// columns of Firebird and SQL Server hold them (up to 18 digits). Values of such columns never pass
// through a double: only ToDouble and FromDouble cross over, when a caller asks for a float.
#include <QMetaType>
#include <QString>
#include <QStringView>

namespace platform {

class TBcd {
public:
    static constexpr int MaxScale = 18;

    constexpr TBcd() = default;
    // Raises EConvertError for a scale outside 0..18.
    TBcd(qint64 units, int scale);
    static TBcd FromInt(qint64 value) { return TBcd(value, 0); }
    // The double's shortest exact text (0.1 stays 0.1) rounded to the scale, half away from zero.
    // Raises EConvertError when the value does not fit.
    static TBcd FromDouble(double value, int scale);
    // Blanks around, a sign, digits with an optional decimal separator, an optional exponent
    // "E[sign]digits". The scale is the number of fraction digits written (more than 18 are rounded
    // away). False for any other text or a value that does not fit.
    static bool TryParse(QStringView text, TBcd& value, QChar separator = QLatin1Char('.'));
    // As TryParse; raises EConvertError "'x' is not a valid BCD value".
    static TBcd Parse(QStringView text, QChar separator = QLatin1Char('.'));

    qint64 Units() const { return units_; }
    int Scale() const { return scale_; }
    bool IsZero() const { return units_ == 0; }
    bool IsNegative() const { return units_ < 0; }

    // The same number with another scale, rounded half away from zero; raises EConvertError when it
    // does not fit.
    TBcd Rescaled(int scale) const;
    // Trailing zero fraction digits removed.
    TBcd Normalized() const;
    // The double nearest to the exact value.
    double ToDouble() const;
    // Rounded half away from zero / cut towards zero.
    qint64 Round() const;
    qint64 Trunc() const;
    // Every fraction digit of the scale: "-12345.6780".
    QString ToString(QChar separator = QLatin1Char('.')) const;
    void AppendTo(QString& out, QChar separator = QLatin1Char('.')) const;  // ToString's text appended
    // Without trailing zero fraction digits and without a separator for whole numbers: "-12345.678".
    QString ToShortString(QChar separator = QLatin1Char('.')) const;

    // Compares numbers, whatever their scales (1.50 == 1.5).
    friend int Compare(const TBcd& a, const TBcd& b);
    friend bool operator==(const TBcd& a, const TBcd& b) { return Compare(a, b) == 0; }
    friend bool operator!=(const TBcd& a, const TBcd& b) { return Compare(a, b) != 0; }
    friend bool operator<(const TBcd& a, const TBcd& b) { return Compare(a, b) < 0; }
    friend bool operator<=(const TBcd& a, const TBcd& b) { return Compare(a, b) <= 0; }
    friend bool operator>(const TBcd& a, const TBcd& b) { return Compare(a, b) > 0; }
    friend bool operator>=(const TBcd& a, const TBcd& b) { return Compare(a, b) >= 0; }

private:
    qint64 units_ = 0;
    int scale_ = 0;
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::TBcd)
