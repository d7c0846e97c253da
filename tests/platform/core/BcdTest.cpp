// Exact decimals: reading texts, rounding to a scale, crossing to and from doubles, comparing, and
// formatting every digit.
#include <gtest/gtest.h>

#include <QVariant>

#include "platform/core/Bcd.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

using platform::TBcd;

namespace {

// Each text must yield units and scale with value = units / 10^scale. "1.50" keeps its trailing
// zero as 150 at scale 2, and "2.5E-3" folds the exponent into 25 at scale 4. Scale stops at 18,
// so a 19th digit is rounded and a value below 10^-18 becomes 0.
TEST(Bcd, ParsesTextsExactly)
{
    struct Case {
        const char* text;
        qint64 units;
        int scale;
    };
    const Case cases[] = {
        {"12345678901234.5678", Q_INT64_C(123456789012345678), 4},
        {"-0.0001", -1, 4},
        {" +7 ", 7, 0},
        {"1.50", 150, 2},
        {"1e3", 1000, 0},
        {"2.5E-3", 25, 4},
        {"999999999999999999", Q_INT64_C(999999999999999999), 0},
        {"0.1234567890123456789", Q_INT64_C(123456789012345679), 18},  // 19th digit rounds half away
        {"0.0000000000000000000000001", 0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TBcd v;
        ASSERT_TRUE(TBcd::TryParse(QString::fromLatin1(c.text), v));
        EXPECT_EQ(v.Units(), c.units);
        EXPECT_EQ(v.Scale(), c.scale);
    }
    TBcd v;
    // Refused are empty text, a lone sign, two points, trailing letters, an exponent without
    // digits, and values whose units do not fit, such as 20 nines or 1e40.
    for (const char* bad : {"", "-", "1.2.3", "12a", "1e", "99999999999999999999", "1e40"})
        EXPECT_FALSE(TBcd::TryParse(QString::fromLatin1(bad), v)) << bad;
    // The third argument sets the decimal separator read, while ToString always writes ".".
    EXPECT_TRUE(TBcd::TryParse(QStringLiteral("12,5"), v, QLatin1Char(',')));
    EXPECT_EQ(v.ToString(), "12.5");
    // Parse throws EConvertError where TryParse would return false.
    EXPECT_THROW(TBcd::Parse(QStringLiteral("x")), platform::EConvertError);
}

TEST(Bcd, RoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit)
{
    // Lowering the scale rounds half away from zero on both signs: 12.345 gives 12.35, -12.345
    // gives -12.35, and 12.344 gives 12.34.
    EXPECT_EQ(TBcd(12345, 3).Rescaled(2).ToString(), "12.35");
    EXPECT_EQ(TBcd(-12345, 3).Rescaled(2).ToString(), "-12.35");
    EXPECT_EQ(TBcd(12344, 3).Rescaled(2).ToString(), "12.34");
    EXPECT_EQ(TBcd(5, 1).Round(), 1);
    EXPECT_EQ(TBcd(-5, 1).Round(), -1);
    // Trunc cuts toward zero, so -1.9 gives -1, while Round takes 0.5 to 1 and -0.5 to -1.
    EXPECT_EQ(TBcd(-19, 1).Trunc(), -1);
    EXPECT_EQ(TBcd(15, 1).Rescaled(4).ToString(), "1.5000");
    // Raising the scale by 4 multiplies the units by 10^4, and 9*10^17*10^4 overflows qint64.
    // Scale 19 is above the 18 allowed.
    EXPECT_THROW(TBcd(Q_INT64_C(900000000000000000), 0).Rescaled(4), platform::EConvertError);
    EXPECT_THROW(TBcd(1, 19), platform::EConvertError);
    // ToShortString drops trailing zeros and uses the separator given: -123.4500 becomes "-123,45"
    // and 12.00 becomes "12".
    EXPECT_EQ(TBcd(-1234500, 4).ToShortString(QLatin1Char(',')), "-123,45");
    EXPECT_EQ(TBcd(1200, 2).ToShortString(), "12");
}

TEST(Bcd, DoublesCrossOverByTheirShortestText)
{
    // 12.345 is 12.3449999... as a double; its shortest text rounds up, as the server does.
    EXPECT_EQ(TBcd::FromDouble(12.345, 2).ToString(), "12.35");
    EXPECT_EQ(TBcd::FromDouble(0.1, 4).ToString(), "0.1000");
    // A half rounds away from zero here too (-2.5 gives -3), a tiny value becomes zero at the
    // scale, and values too large or NaN throw.
    EXPECT_EQ(TBcd::FromDouble(-2.5, 0).ToString(), "-3");
    EXPECT_EQ(TBcd::FromDouble(1e-30, 4).ToString(), "0.0000");
    EXPECT_THROW(TBcd::FromDouble(1e300, 0), platform::EConvertError);
    EXPECT_THROW(TBcd::FromDouble(std::numeric_limits<double>::quiet_NaN(), 0), platform::EConvertError);
    // One correct rounding, not two.
    EXPECT_EQ(TBcd(Q_INT64_C(123456789012345678), 4).ToDouble(), 12345678901234.5678);
    EXPECT_EQ(TBcd(7, 2).ToDouble(), 0.07);
}

TEST(Bcd, ComparesByValueAndWorksInsideVariants)
{
    // Equality and order go by value across scales: 150 at scale 2 and 15 at scale 1 are both 1.5.
    EXPECT_EQ(TBcd(150, 2), TBcd(15, 1));
    EXPECT_LT(TBcd(-1, 4), TBcd(0, 0));
    EXPECT_GT(TBcd(Q_INT64_C(999999999999999999), 0), TBcd(Q_INT64_C(999999999999999999), 18));
    const QVariant a = QVariant::fromValue(TBcd(150, 2)), b = QVariant::fromValue(TBcd(15, 1));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, QVariant::fromValue(TBcd(151, 2)));
    EXPECT_DOUBLE_EQ(a.toDouble(), 1.5);
    EXPECT_EQ(a.toString(), "1.5");
    // toLongLong rounds rather than truncates, so -2.5 gives -3.
    EXPECT_EQ(QVariant::fromValue(TBcd(-25, 1)).toLongLong(), -3);
}

TEST(Bcd, FormatsEveryDigitWithThePatterns)
{
    platform::ScopedFormatSettings turkish{platform::TFormatSettings()};  // "," and "."
    const TBcd big(Q_INT64_C(123456789012345678), 4);
    // A leading "," in the pattern turns on grouping with ".", and all eighteen digits print, with
    // no loss through double.
    EXPECT_EQ(platform::FormatFloat(",0.0000", big), "12.345.678.901.234,5678");
    EXPECT_EQ(platform::FormatFloat("0.00", big), "12345678901234,57");
    // -0.004 rounds to zero at two places, so the third section is used. -0.005 rounds to -0.01
    // and takes the negative section in parentheses.
    EXPECT_EQ(platform::FormatFloat("#,##0.00;(#,##0.00);sıfır", TBcd(-4, 3)), "sıfır");
    EXPECT_EQ(platform::FormatFloat("#,##0.00;(#,##0.00);sıfır", TBcd(-5, 3)), "(0,01)");
    EXPECT_EQ(platform::FormatFloat("#,##0.00;(#,##0.00)", TBcd(-123456, 2)), "(1.234,56)");
    // An empty pattern prints every digit at its own scale.
    EXPECT_EQ(platform::FormatFloat("", big), "12345678901234,5678");
    // BcdToStr uses the current separator and drops trailing zeros: -0.500 gives "-0,5".
    EXPECT_EQ(platform::BcdToStr(TBcd(-500, 3)), "-0,5");
}

}  // namespace
