/*
 * Converts between text and integers, doubles, TBcd values and date-times, taking separators,
 * month and day names and default formats from FormatSettings(). Each kind has a Try function that
 * reports failure by its return value; the plain StrTo form throws EConvertError and the Def form
 * returns the given default, both built on the Try form. Numbers are formatted through Decimal, a
 * digit string with an exponent: FormatFloat splits the format into sections, parses each into a
 * FloatPattern and lays out the rounded digits. Date-times are formatted by walking the format's
 * letters, with parts decoded once and named formats expanded recursively to a fixed depth. Dates
 * are parsed in the field order of ShortDateFormat.
 */
#include "platform/core/SysUtils.h"

#include <QCollator>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

namespace platform {

// ---- Integers ------------------------------------------------------------------------------------

bool TryStrToInt64(const QString& text, qint64& value)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // An optional sign comes first; only '-' makes the result negative.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    int base = 10;
    // '$' or "0x"/"0X" after the sign selects base 16, so "-$FF" gives -255 and "0x1a" gives 26.
    if (i < t.size() && t[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == QLatin1Char('0') &&
               (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Text that is empty or holds only a sign or prefix, such as "0x" or "-", is rejected.
    if (i >= t.size())
        return false;
    quint64 magnitude = 0;
    // A negative number may reach 2^63 in magnitude, so "-9223372036854775808" parses while
    // "9223372036854775808" does not.
    const quint64 limit =
        negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    for (; i < t.size(); ++i) {
        // Only ASCII 0-9 count as decimal digits; a-f in either case count only in base 16.
        // Anything else gives -1 and fails the parse.
        const int digit = t[i].digitValue() >= 0 && t[i].unicode() < 128 ? t[i].digitValue()
                          : (base == 16 && QStringLiteral("abcdef").contains(t[i].toLower()))
                              ? 10 + (t[i].toLower().unicode() - 'a')
                              : -1;
        if (digit < 0 || digit >= base)
            return false;
        // This tests magnitude * base + digit > limit without computing it, so the check itself
        // cannot overflow.
        if (magnitude > (limit - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    // Subtracting in unsigned arithmetic lets a magnitude of 2^63 become the smallest qint64 with
    // no signed overflow.
    value = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

bool TryStrToInt(const QString& text, int& value)
{
    qint64 v = 0;
    // Parsing as 64-bit first lets an out-of-range int be rejected instead of wrapping.
    if (!TryStrToInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int StrToIntDef(const QString& text, int defaultValue)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

qint64 StrToInt64(const QString& text)
{
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

qint64 StrToInt64Def(const QString& text, qint64 defaultValue)
{
    qint64 value = 0;
    return TryStrToInt64(text, value) ? value : defaultValue;
}

// ---- Floating point ------------------------------------------------------------------------------

namespace {

// A value as 0.d1d2d3... × 10^exponent, trailing zeros removed: at most 15 significant digits from
// a double, every digit from a TBcd.
struct Decimal {
    bool negative = false;
    QByteArray digits;  // empty for zero
    // The value is 0.digits × 10^exponent: 123.45 is "12345" with exponent 3, and 0.05 is "5" with
    // exponent -1.
    int exponent = 0;

    // Reads the decimal text of the TBcd, which uses '.' as the point. The whole part, without its
    // sign, sets the exponent; then each leading zero removed lowers it by one. "-0.050" gives
    // "0050" with exponent 1, then "50" with exponent -1, and after Trim "5".
    static Decimal Of(const TBcd& value)
    {
        Decimal d;
        d.negative = value.IsNegative();
        const QByteArray text = value.ToString().toLatin1();
        const qsizetype point = text.indexOf('.');
        const QByteArray whole = (point < 0 ? text : text.left(point)).mid(d.negative ? 1 : 0);
        d.digits = whole + (point < 0 ? QByteArray() : text.mid(point + 1));
        d.exponent = int(whole.size());
        while (!d.digits.isEmpty() && d.digits.startsWith('0')) {
            d.digits.remove(0, 1);
            --d.exponent;
        }
        d.Trim();
        return d;
    }

    // signbit keeps the sign of -0.0, but zero returns with empty digits, so it prints as zero.
    static Decimal Of(double value)
    {
        Decimal d;
        d.negative = std::signbit(value);
        if (value == 0)
            return d;
        char buf[40];
        // %.14e gives 15 significant digits: one before the point and 14 after.
        std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
        // Rounded up beyond the largest double, the text would not read back: cut instead.
        if (!std::isfinite(std::strtod(buf, nullptr))) {
            // The 20-digit form is cut to 14 fraction digits: the 'e' goes over the 15th, and the
            // exponent part moves up to follow it, keeping the layout read below.
            std::snprintf(buf, sizeof buf, "%.20e", std::fabs(value));
            buf[16] = 'e';
            std::memmove(buf + 17, buf + 23, std::strlen(buf + 23) + 1);
        }
        // "d.dddddddddddddde[+-]xx"
        d.digits.append(buf[0]);
        // The fraction digits start after "d."; the exponent text begins at index 17. The +1
        // converts d.ddd × 10^e to 0.dddd × 10^(e+1), so 1.5e+02 becomes "15" with exponent 3.
        d.digits.append(buf + 2, 14);
        d.exponent = std::atoi(buf + 17) + 1;
        d.Trim();
        return d;
    }

    // Zero always ends with exponent 0, so every zero Decimal has the same fields.
    void Trim()
    {
        while (!digits.isEmpty() && digits.endsWith('0'))
            digits.chop(1);
        if (digits.isEmpty())
            exponent = 0;
    }

    // Keeps the first count significant digits, rounding half away from zero.
    void RoundTo(int count)
    {
        if (count >= digits.size())
            return;
        // A negative count means the first digit lies below the place being kept, so the value
        // rounds to zero: 0.0004 kept to 2 decimals gives count -1.
        if (count < 0) {
            digits.clear();
            Trim();
            return;
        }
        // Only the first dropped digit decides. A 5 rounds up whatever follows, so ties go away
        // from zero, as digits hold the magnitude only.
        const bool up = digits[count] >= '5';
        digits.truncate(count);
        if (up) {
            int i = count - 1;
            // The carry runs through trailing nines. "9996" to 3 digits gives "999", which carries
            // to "000", then "1" is prepended and the exponent rises: 0.9996 becomes 1.
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0)
                ++digits[i];
            else {
                digits.prepend('1');
                ++exponent;
            }
        }
        Trim();
    }

    bool IsZero() const { return digits.isEmpty(); }
    // Positions outside the stored digits read as '0', so callers can walk past digits that Trim
    // removed (1200 is "12" with exponent 4).
    char Digit(int i) const { return i >= 0 && i < digits.size() ? digits[i] : '0'; }
};

QString NonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

// Shows up to 15 significant digits. Scientific form is used when the exponent is above 15 or
// below -3: 1.5e20 prints "1.5E20", 0.0001 prints "0.0001", and 0.00001 prints "1E-5".
QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const Decimal d = Decimal::Of(value);
    if (d.IsZero())
        return QStringLiteral("0");
    const QChar sep = FormatSettings().DecimalSeparator;
    QString out = d.negative ? QStringLiteral("-") : QString();
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent > 15 || d.exponent < -3) {
        out += QLatin1Char(d.digits[0]);
        if (n > 1)
            out += sep + QString::fromLatin1(d.digits.mid(1));
        out += QLatin1Char('E') + QString::number(d.exponent - 1);
    } else if (d.exponent <= 0) {
        // For a value below 1, -exponent zeros follow the separator: 0.05 ("5", exponent -1)
        // prints "0.05".
        out += QLatin1Char('0') + QString(sep) + QString(-d.exponent, QLatin1Char('0')) + QString::fromLatin1(d.digits);
    } else {
        for (int i = 0; i < d.exponent; ++i)
            out += QLatin1Char(d.Digit(i));
        if (n > d.exponent)
            out += sep + QString::fromLatin1(d.digits.mid(d.exponent));
    }
    return out;
}

// Rebuilds the number with '.' as the point and hands it to strtod. At least one mantissa digit is
// needed, on either side of the separator, so "5." and ".5" pass and "." does not. Any leftover
// character, thousand separators included, rejects the text.
bool TryStrToFloat(const QString& text, double& value)
{
    const QString t = text.trimmed();
    const QChar sep = FormatSettings().DecimalSeparator;
    QByteArray c;  // the number in the C locale's form
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        c.append(char(t[i++].unicode()));
    int mantissaDigits = 0;
    auto digits = [&](int& count) {
        while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
            c.append(char(t[i++].unicode()));
            ++count;
        }
    };
    digits(mantissaDigits);
    // Only the locale's decimal separator is taken as the point.
    if (i < t.size() && t[i] == sep) {
        c.append('.');
        ++i;
        digits(mantissaDigits);
    }
    if (mantissaDigits == 0)
        return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        c.append('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            c.append(char(t[i++].unicode()));
        int expDigits = 0;
        digits(expDigits);
        // An 'e' must be followed by at least one digit, after an optional sign: "1e" and "1e+"
        // are rejected.
        if (expDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    const double v = std::strtod(c.constData(), nullptr);
    // A value too large for a double comes back infinite and is rejected.
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double StrToFloatDef(const QString& text, double defaultValue)
{
    double value = 0;
    return TryStrToFloat(text, value) ? value : defaultValue;
}

namespace {

// One section of a FormatFloat pattern, taken apart.
struct FloatPattern {
    enum Kind { Literal, IntDigit, Point, FracDigit, Exponent };
    struct Token {
        Kind kind;
        QString text;    // literal text; exponent: "+" or "-"
        int digits = 0;  // exponent: minimum digits
    };
    std::vector<Token> tokens;
    // intPlaceholders counts '0' and '#' before the point. minInt counts those from the first '0'
    // onward, maxFrac counts all after the point, and minFrac reaches up to the last '0' there.
    // For "#,##0.0#" that gives 4, 1, 2 and 1.
    int intPlaceholders = 0, minInt = 0, minFrac = 0, maxFrac = 0;
    bool thousands = false, scientific = false, hasPlaceholder = false;

    explicit FloatPattern(const QString& s)
    {
        bool afterPoint = false;
        int firstZero = -1;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            // Text in single or double quotes becomes one literal without its quotes; an unclosed
            // quote runs to the end of the section.
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const qsizetype end = s.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? s.size() : end;
                tokens.push_back({Literal, s.mid(i + 1, stop - i - 1)});
                i = stop;
            } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                hasPlaceholder = true;
                if (afterPoint) {
                    ++maxFrac;
                    if (c == QLatin1Char('0'))
                        minFrac = maxFrac;
                    tokens.push_back({FracDigit, {}});
                } else {
                    if (c == QLatin1Char('0') && firstZero < 0)
                        firstZero = intPlaceholders;
                    ++intPlaceholders;
                    tokens.push_back({IntDigit, {}});
                }
            } else if (c == QLatin1Char('.')) {
                // Only the first '.' marks the point; any later one is dropped, not copied.
                if (!afterPoint) {
                    afterPoint = true;
                    tokens.push_back({Point, {}});
                }
            } else if (c == QLatin1Char(',')) {
                // ',' anywhere only turns on grouping and adds no character of its own.
                thousands = true;
            } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size() &&
                       (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
                scientific = true;
                Token t{Exponent, QString(s[i + 1]), 0};
                i += 2;
                while (i < s.size() && s[i] == QLatin1Char('0')) {
                    ++t.digits;
                    ++i;
                }
                // Steps back one so that the loop's ++i lands on the first character after the
                // zeros.
                --i;
                tokens.push_back({Literal, QString(c)});
                tokens.push_back(t);
            } else {
                tokens.push_back({Literal, QString(c)});
            }
        }
        minInt = firstZero < 0 ? 0 : intPlaceholders - firstZero;
    }
};

// Splits at ';' outside quotes. The quotes stay in the section text so that FloatPattern still
// treats the quoted text as a literal: "0.00;(0.00);'zero'" gives three sections.
QStringList SplitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

// The Decimal is taken by value, so rounding changes only this copy.
QString ApplyPattern(const FloatPattern& p, Decimal d)
{
    const TFormatSettings& fs = FormatSettings();
    QByteArray intDigits, fracDigits;
    int exponent = 0;
    if (p.scientific) {
        // Scientific form keeps at least one integer digit and rounds to lead + maxFrac
        // significant digits. 1234.5 with "0.00E+00" rounds to "123" with exponent 4, then shows
        // "1.23E+03".
        const int lead = std::max(1, p.intPlaceholders);
        d.RoundTo(lead + p.maxFrac);
        exponent = d.IsZero() ? 0 : d.exponent - lead;
        for (int i = 0; i < lead; ++i)
            intDigits.append(d.Digit(i));
        for (int i = lead; i < d.digits.size(); ++i)
            fracDigits.append(d.Digit(i));
    } else {
        // Rounds to maxFrac places after the point: the digit count is exponent + maxFrac.
        d.RoundTo(d.exponent + p.maxFrac);
        for (int i = 0; i < d.exponent; ++i)
            intDigits.append(d.Digit(i));
        for (int i = std::max(0, d.exponent); i < d.digits.size(); ++i)
            fracDigits.append(d.Digit(i));
        if (d.exponent < 0)
            fracDigits.prepend(QByteArray(-d.exponent, '0'));
    }
    // Trailing fraction zeros are dropped down to minFrac, then the fraction is padded up to it.
    while (fracDigits.size() > p.minFrac && fracDigits.endsWith('0'))
        fracDigits.chop(1);
    while (fracDigits.size() < p.minFrac)
        fracDigits.append('0');
    while (intDigits.size() > 1 && intDigits.startsWith('0'))
        intDigits.remove(0, 1);
    // A lone zero integer part is emptied so that a '#' pattern shows nothing there; minInt then
    // pads it back. 0.5 shows as ".5" with "#.##" and as "0.5" with "0.##".
    if (intDigits == "0" || intDigits.isEmpty())
        intDigits.clear();
    while (intDigits.size() < p.minInt)
        intDigits.prepend('0');

    QString out;
    const int n = static_cast<int>(intDigits.size());
    // A separator follows each digit that has a non-zero multiple of three digits to its right:
    // 1234567 becomes 1,234,567.
    auto emitIntDigit = [&](int index) {
        out += QLatin1Char(intDigits[index]);
        const int fromRight = n - 1 - index;
        if (p.thousands && !p.scientific && fromRight > 0 && fromRight % 3 == 0)
            out += fs.ThousandSeparator;
    };
    int intSeen = 0, fracSeen = 0;
    for (const FloatPattern::Token& t : p.tokens) {
        switch (t.kind) {
        case FloatPattern::Literal:
            out += t.text;
            break;
        case FloatPattern::IntDigit: {
            // The first integer placeholder also writes every leading digit that has no
            // placeholder of its own, so "0" shows all of 12345.
            if (intSeen == 0)
                for (int i = 0; i < n - p.intPlaceholders; ++i)
                    emitIntDigit(i);
            // Placeholders line up with the digits from the right. A placeholder with no digit
            // under it (a negative index) writes nothing.
            const int index = n - (p.intPlaceholders - intSeen);
            if (index >= 0)
                emitIntDigit(index);
            ++intSeen;
            break;
        }
        case FloatPattern::Point:
            // A pattern with no integer placeholders, such as ".00", still shows the integer
            // digits at the point.
            if (p.intPlaceholders == 0)
                for (int i = 0; i < n; ++i)
                    emitIntDigit(i);
            // The separator appears only when fraction digits remain: 3 with "0.##" prints "3".
            if (!fracDigits.isEmpty())
                out += fs.DecimalSeparator;
            break;
        case FloatPattern::FracDigit:
            if (fracSeen < fracDigits.size())
                out += QLatin1Char(fracDigits[fracSeen]);
            ++fracSeen;
            break;
        case FloatPattern::Exponent: {
            // A negative exponent always gets '-'; a positive one gets '+' only under "E+". Then
            // it is padded with zeros to the minimum width.
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (t.text == QLatin1String("+"))
                out += QLatin1Char('+');
            out += QString::number(std::abs(exponent)).rightJustified(t.digits, QLatin1Char('0'));
            break;
        }
        }
    }
    return out;
}

// True when the value shows as zero in the pattern (all its shown digits are zero).
bool RoundsToZero(const FloatPattern& p, Decimal d)
{
    // Tells the zero section apart and keeps a '-' off values such as -0.001 under "0.00", which
    // would show as zero.
    if (p.scientific)
        return d.IsZero();
    d.RoundTo(d.exponent + p.maxFrac);
    return d.IsZero();
}

}  // namespace

namespace {

// Section 0 is for positive values. Section 1 is for negative ones and gets the magnitude, so it
// must supply its own sign, e.g. parentheses. Section 2 is for values that show as zero under
// section 0. An empty or absent section falls back to section 0, with '-' added for a negative
// value.
QString FormatDecimal(const QString& format, const Decimal& value)
{
    const QStringList sections = SplitSections(format);
    Decimal magnitude = value;
    magnitude.negative = false;
    const FloatPattern positive(sections[0]);
    const bool zero = RoundsToZero(positive, magnitude);
    if (zero && sections.size() > 2 && !sections[2].isEmpty())
        return ApplyPattern(FloatPattern(sections[2]), Decimal());
    if (value.negative && !zero) {
        if (sections.size() > 1 && !sections[1].isEmpty())
            return ApplyPattern(FloatPattern(sections[1]), magnitude);
        return QLatin1Char('-') + ApplyPattern(positive, magnitude);
    }
    return ApplyPattern(positive, magnitude);
}

}  // namespace

// NaN and infinities print as NAN, INF and -INF; an empty format falls back to FloatToStr.
QString FormatFloat(const QString& format, double value)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    if (format.isEmpty())
        return FloatToStr(value);
    return FormatDecimal(format, Decimal::Of(value));
}

// A TBcd keeps all its digits, so its output is not held to the 15 digits of a double.
QString FormatFloat(const QString& format, const TBcd& value)
{
    if (format.isEmpty())
        return BcdToStr(value);
    return FormatDecimal(format, Decimal::Of(value));
}

QString BcdToStr(const TBcd& value) { return value.ToShortString(FormatSettings().DecimalSeparator); }

void AppendBcdToStr(QString& out, const TBcd& value)
{
    value.Normalized().AppendTo(out, FormatSettings().DecimalSeparator);
}

// Fills the buffer from the right, then pads with zeros to width, so 7 at width 2 gives "07".
// Twenty-four places hold every quint64, which has at most 20 digits. A wider width is capped by
// the buffer, and a narrower one never cuts digits.
void AppendDigits(QString& out, quint64 value, int width)
{
    char16_t digits[24];
    qsizetype pos = std::size(digits);
    do
        digits[--pos] = char16_t(u'0' + value % 10);
    while (value /= 10);
    while (qsizetype(std::size(digits)) - pos < width && pos > 0)
        digits[--pos] = u'0';
    out.append(reinterpret_cast<const QChar*>(digits + pos), qsizetype(std::size(digits)) - pos);
}

void AppendIntToStr(QString& out, qint64 value)
{
    if (value < 0)
        out += u'-';
    // Negating in unsigned form lets the smallest qint64 print without overflow.
    AppendDigits(out, value < 0 ? 0 - quint64(value) : quint64(value));
}

// ---- Dates and times -----------------------------------------------------------------------------

namespace {

// The parts of a date-time, decoded when a format first asks for them (once for nested formats).
struct DateTimeParts {
    // Date() and Time() decode on first use; nested formats share one DateTimeParts, so each half
    // is decoded at most once.
    explicit DateTimeParts(TDateTime v) : value(v) {}
    const DateTimeParts& Date()
    {
        if (!dateDone) {
            DecodeDate(value, year, month, day);
            dateDone = true;
        }
        return *this;
    }
    const DateTimeParts& Time()
    {
        if (!timeDone) {
            DecodeTime(value, hour, minute, second, msec);
            timeDone = true;
        }
        return *this;
    }
    // Qt numbers Monday 1 to Sunday 7; % 7 turns Sunday into 0 to index the day-name lists.
    int DayOfWeek() const { return DateTimeToQDate(value).dayOfWeek() % 7; }  // Sunday first

    TDateTime value;
    bool dateDone = false, timeDone = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
};

void AppendDateTime(QString& out, const QString& format, DateTimeParts& parts, int depth);

// Letters of a format compared without case (ASCII at once, others by Unicode).
QChar FormatUpper(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII letters are uppercased by arithmetic; only other characters go through Unicode case
    // mapping.
    return u >= u'a' && u <= u'z' ? QChar(char16_t(u - 32)) : u < 128 ? c : c.toUpper();
}

bool HasAmPm(QStringView format)
{
    // A format without any 'a' or 'A' skips the three case-insensitive searches.
    if (!format.contains(u'a') && !format.contains(u'A'))
        return false;
    return format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
           format.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
           format.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

void AppendDateTime(QString& out, const QString& format, DateTimeParts& parts, int depth)
{
    // The depth limit stops named formats that contain themselves: levels 0 to 2 run, and deeper
    // ones add nothing.
    if (depth > 2)
        return;
    const TFormatSettings& fs = FormatSettings();
    int twelveHour = -1;  // looked for at the first hour of the format
    QChar lastLetter;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        // A letter that is still non-ASCII after uppercasing keeps its own form and is copied as a
        // literal.
        QChar token = FormatUpper(c);
        if (token.unicode() > 127)
            token = c;
        // An 'm' that follows an hour letter, with only non-letters between, means minutes: in
        // "hh:mm" the second run becomes minutes.
        if (token == QLatin1Char('M') && lastLetter == QLatin1Char('H'))
            token = QLatin1Char('N');
        if (token >= QLatin1Char('A') && token <= QLatin1Char('Z'))
            lastLetter = token;
        // Consumes the run of the current letter in either case: "yYyy" is one run of 4.
        auto count = [&]() {
            qsizetype k = i;
            const QChar upper = FormatUpper(c);
            while (k < n && FormatUpper(format[k]) == upper)
                ++k;
            const int run = static_cast<int>(k - i);
            i = k;
            return run;
        };
        switch (token.unicode()) {
        case 'Y': {
            const int run = count();
            const int year = parts.Date().year;
            // One or two y's give the year modulo 100 in two digits; three or more give at least
            // four digits.
            AppendDigits(out, run <= 2 ? year % 100 : year, run <= 2 ? 2 : 4);
            break;
        }
        case 'M': {
            const int run = count();
            const int month = parts.Date().month;
            if (run <= 2)
                AppendDigits(out, month, run);
            else if (run == 3)
                out += fs.ShortMonthNames.value(month - 1);
            else
                out += fs.LongMonthNames.value(month - 1);
            break;
        }
        case 'D': {
            const int run = count();
            // d and dd give the day number, ddd and dddd the day names, ddddd the short date
            // format and six or more the long date format.
            if (run <= 2)
                AppendDigits(out, parts.Date().day, run);
            else if (run == 3)
                out += fs.ShortDayNames.value(parts.DayOfWeek());
            else if (run == 4)
                out += fs.LongDayNames.value(parts.DayOfWeek());
            else if (run == 5)
                AppendDateTime(out, fs.ShortDateFormat, parts, depth + 1);
            else
                AppendDateTime(out, fs.LongDateFormat, parts, depth + 1);
            break;
        }
        case 'H': {
            const int run = count();
            const int hour = parts.Time().hour;
            int h = hour;
            // Whether the format has an AM/PM marker is checked once per format level, at its
            // first hour.
            if (twelveHour < 0)
                twelveHour = HasAmPm(format);
            if (twelveHour) {
                // On a 12-hour clock, hour 0 shows as 12 and 13 as 1.
                h = hour % 12;
                if (h == 0)
                    h = 12;
            }
            AppendDigits(out, h, run == 1 ? 1 : 2);
            break;
        }
        case 'N': {
            const int run = count();
            AppendDigits(out, parts.Time().minute, run == 1 ? 1 : 2);
            break;
        }
        case 'S': {
            const int run = count();
            AppendDigits(out, parts.Time().second, run == 1 ? 1 : 2);
            break;
        }
        case 'Z': {
            const int run = count();
            // A single z prints milliseconds unpadded; two or more pad them to three digits.
            AppendDigits(out, parts.Time().msec, run == 1 ? 1 : 3);
            break;
        }
        case 'T': {
            const int run = count();
            AppendDateTime(out, run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, parts, depth + 1);
            break;
        }
        // Short date, then the long time only when the time is not exactly midnight.
        case 'C': {
            count();
            AppendDateTime(out, fs.ShortDateFormat, parts, depth + 1);
            const DateTimeParts& t = parts.Time();
            if (t.hour || t.minute || t.second || t.msec) {
                out += QLatin1Char(' ');
                AppendDateTime(out, fs.LongTimeFormat, parts, depth + 1);
            }
            break;
        }
        case 'A': {
            const QStringView rest = QStringView(format).mid(i);
            const bool pm = parts.Time().hour >= 12;
            // "am/pm" and "a/p" copy their letters from the format itself, so case is kept:
            // "AM/PM" at 15:00 gives "PM". "ampm" uses the locale's strings, and any other 'a' is
            // copied as it is.
            if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
                const QStringView word = pm ? rest.mid(3, 2) : rest.left(2);
                out += word;
                i += 5;
            } else if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
                out += pm ? rest[2] : rest[0];
                i += 3;
            } else if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            break;
        }
        // '/' and ':' print as the locale's date and time separators.
        case '/':
            out += fs.DateSeparator;
            ++i;
            break;
        case ':':
            out += fs.TimeSeparator;
            ++i;
            break;
        case '"':
        case '\'': {
            // Quoted text is copied without its quotes; an unclosed quote runs to the end.
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(format).mid(i + 1, stop - i - 1);
            i = stop + 1;
            break;
        }
        default:
            out += c;
            ++i;
            break;
        }
    }
}

int CurrentYear() { return Clock::Current().CurrentDateTime().date().year(); }

// Reads an unsigned number at pos; returns its digit count (0 when none).
int ScanNumber(const QString& t, qsizetype& pos, int& value)
{
    int digits = 0;
    value = 0;
    // At most nine digits are read, so value cannot overflow an int; a tenth digit is left for the
    // caller, whose next step then fails on it.
    while (pos < t.size() && t[pos] >= QLatin1Char('0') && t[pos] <= QLatin1Char('9') && digits < 9) {
        value = value * 10 + t[pos].digitValue();
        ++pos;
        ++digits;
    }
    return digits;
}

void SkipBlanks(const QString& t, qsizetype& pos)
{
    while (pos < t.size() && t[pos] == QLatin1Char(' '))
        ++pos;
}

bool ScanChar(const QString& t, qsizetype& pos, QChar c)
{
    SkipBlanks(t, pos);
    if (pos < t.size() && t[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Field order comes from where D, M and Y first appear in ShortDateFormat. With two numbers, day
// and month follow that order and the year is the current one; a year-first format rejects them.
// With three numbers it is year/month/day when Y comes before M and D, month/day/year when M comes
// before D, and day/month/year otherwise.
bool ScanDate(const QString& t, qsizetype& pos, TDateTime& result)
{
    const TFormatSettings& fs = FormatSettings();
    const QString order = fs.ShortDateFormat.toUpper();
    const qsizetype d = order.indexOf(QLatin1Char('D')), m = order.indexOf(QLatin1Char('M')),
                    y = order.indexOf(QLatin1Char('Y'));
    int n1, n2, n3 = 0, yearDigits = 0;
    SkipBlanks(t, pos);
    const int l1 = ScanNumber(t, pos, n1);
    if (!l1 || !ScanChar(t, pos, fs.DateSeparator))
        return false;
    SkipBlanks(t, pos);
    const int l2 = ScanNumber(t, pos, n2);
    if (!l2)
        return false;
    bool hasThird = false;
    {
        // The position is restored so that only a matched separator consumes input, blanks
        // included.
        qsizetype save = pos;
        if (ScanChar(t, pos, fs.DateSeparator)) {
            SkipBlanks(t, pos);
            yearDigits = ScanNumber(t, pos, n3);
            if (!yearDigits)
                return false;
            hasThird = true;
        } else {
            pos = save;
        }
    }
    int year, month, day;
    if (!hasThird) {
        year = CurrentYear();
        yearDigits = 4;
        if (m >= 0 && d >= 0 && m < d) {
            month = n1;
            day = n2;
        } else {
            day = n1;
            month = n2;
        }
        if (y >= 0 && y < d && y < m) {  // year first: "yyyy/mm" has no day
            return false;
        }
    } else if (y >= 0 && y < m && y < d) {
        year = n1;
        // With the year first, its digit count comes from the first number, so "24/3/5" in a
        // year-first locale expands 24.
        yearDigits = l1;
        month = n2;
        day = n3;
    } else if (m >= 0 && d >= 0 && m < d) {
        month = n1;
        day = n2;
        year = n3;
    } else {
        day = n1;
        month = n2;
        year = n3;
    }
    // A year of one or two digits is expanded; three or more digits are taken as written.
    if (yearDigits <= 2)
        year = ExpandTwoDigitYear(year);
    return TryEncodeDate(year, month, day, result);
}

// Reads hour[:minute[:second[.msec]]] and then an optional AM/PM. The digits after the separator
// count as whole milliseconds, so "10:20:30.250" gives 250 ms.
bool ScanTime(const QString& t, qsizetype& pos, TDateTime& result)
{
    const TFormatSettings& fs = FormatSettings();
    int hour, minute = 0, second = 0, msec = 0;
    SkipBlanks(t, pos);
    if (!ScanNumber(t, pos, hour))
        return false;
    if (ScanChar(t, pos, fs.TimeSeparator)) {
        SkipBlanks(t, pos);
        if (!ScanNumber(t, pos, minute))
            return false;
        if (ScanChar(t, pos, fs.TimeSeparator)) {
            SkipBlanks(t, pos);
            if (!ScanNumber(t, pos, second))
                return false;
            if (ScanChar(t, pos, fs.DecimalSeparator)) {
                if (!ScanNumber(t, pos, msec))
                    return false;
            }
        }
    } else {
        // A bare hour is a time only with AM/PM after it.
        SkipBlanks(t, pos);
        if (pos >= t.size())
            return false;
    }
    SkipBlanks(t, pos);
    const QStringView rest = QStringView(t).mid(pos);
    int ampm = -1;
    // An empty AM or PM text (a 24-hour locale) marks nothing.
    const bool amText = !fs.TimeAMString.isEmpty() && rest.startsWith(fs.TimeAMString, Qt::CaseInsensitive);
    const bool pmText = !fs.TimePMString.isEmpty() && rest.startsWith(fs.TimePMString, Qt::CaseInsensitive);
    // The English "AM" and "PM" are always accepted alongside the locale's texts. When the English
    // form matches, it sets the length skipped.
    if (rest.startsWith(QLatin1String("AM"), Qt::CaseInsensitive) || amText) {
        ampm = 0;
        pos += rest.startsWith(QLatin1String("AM"), Qt::CaseInsensitive) ? 2 : fs.TimeAMString.size();
    } else if (rest.startsWith(QLatin1String("PM"), Qt::CaseInsensitive) || pmText) {
        ampm = 1;
        pos += rest.startsWith(QLatin1String("PM"), Qt::CaseInsensitive) ? 2 : fs.TimePMString.size();
    }
    if (ampm >= 0) {
        // With AM or PM the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes
        // 15.
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (ampm == 1 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59 || msec > 999)
        return false;
    result = EncodeTime(hour, minute, second, msec);
    return true;
}

// pos is a copy, so skipping trailing blanks here does not move the caller's position.
bool AtEnd(const QString& t, qsizetype pos)
{
    SkipBlanks(t, pos);
    return pos == t.size();
}

}  // namespace

void AppendFormatDateTime(QString& out, const QString& format, TDateTime value)
{
    DateTimeParts parts(value);
    // An empty format uses DateTimeToStrFormat().
    AppendDateTime(out, format.isEmpty() ? DateTimeToStrFormat() : format, parts, 0);
}

QString FormatDateTime(const QString& format, TDateTime value)
{
    QString out;
    out.reserve(format.size() + 24);
    AppendFormatDateTime(out, format, value);
    return out;
}

QString DateTimeToStr(TDateTime value) { return FormatDateTime(DateTimeToStrFormat(), value); }
QString DateToStr(TDateTime value) { return FormatDateTime(DateToStrFormat(), value); }
QString TimeToStr(TDateTime value) { return FormatDateTime(TimeToStrFormat(), value); }

// Places a two-digit year in the 100 years starting 50 before the current year. With a current
// year of 2060 the window starts at 2010: 30 becomes 2030, and 5 becomes 2005, below 2010, so
// 2105.
int ExpandTwoDigitYear(int year)
{
    const int centuryBase = CurrentYear() - 50;
    year += centuryBase / 100 * 100;
    if (year < centuryBase)
        year += 100;
    return year;
}

bool TryStrToDate(const QString& text, TDateTime& value)
{
    qsizetype pos = 0;
    TDateTime result = 0;
    // Only blanks may follow the date.
    if (!ScanDate(text, pos, result) || !AtEnd(text, pos))
        return false;
    value = result;
    return true;
}

TDateTime StrToDate(const QString& text)
{
    TDateTime value = 0;
    if (!TryStrToDate(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return value;
}

TDateTime StrToDateDef(const QString& text, TDateTime defaultValue)
{
    TDateTime value = 0;
    return TryStrToDate(text, value) ? value : defaultValue;
}

bool TryStrToTime(const QString& text, TDateTime& value)
{
    qsizetype pos = 0;
    TDateTime result = 0;
    if (!ScanTime(text, pos, result) || !AtEnd(text, pos))
        return false;
    value = result;
    return true;
}

TDateTime StrToTime(const QString& text)
{
    TDateTime value = 0;
    if (!TryStrToTime(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return value;
}

bool TryStrToDateTime(const QString& text, TDateTime& value)
{
    qsizetype pos = 0;
    TDateTime date = 0, time = 0;
    if (!ScanDate(text, pos, date)) {
        // Text that does not start with a date is tried as a time alone.
        return TryStrToTime(text, value);
    }
    if (!AtEnd(text, pos)) {
        // The time after a date is optional; when present, nothing but blanks may follow it.
        if (!ScanTime(text, pos, time) || !AtEnd(text, pos))
            return false;
    }
    // For a date before day 0 the time is subtracted, so the fractional part still holds the time
    // of day: date -1 with time 0.25 gives -1.25.
    value = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDateTime(const QString& text)
{
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return value;
}

TDateTime StrToDateTimeDef(const QString& text, TDateTime defaultValue)
{
    TDateTime value = 0;
    return TryStrToDateTime(text, value) ? value : defaultValue;
}

// ---- Texts ---------------------------------------------------------------------------------------

int AnsiCompareText(const QString& a, const QString& b)
{
    // A collator is costly to make and not safe to share between threads: one per thread.
    thread_local const QCollator collator = [] {
        // Compares case-insensitively under Turkish collation rules; the result is negative, zero
        // or positive.
        QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

QString SafePathLevel(const QString& name)
{
    QString safe = name;
    // Path separators and control characters become '_', so the name stays one level of a path.
    for (QChar& c : safe)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    // A name made only of dots, such as "." or "..", becomes underscores so that it cannot name
    // the current or parent directory; an empty name stays empty.
    if (!safe.isEmpty() && safe.count(QLatin1Char('.')) == safe.size())
        safe.fill(QLatin1Char('_'));
    return safe;
}

}  // namespace platform
