/*
 * Checks the core text conversions under the default Turkish format settings: integers, floats and
 * date-times written and read back, FormatFloat and FormatDateTime patterns, and case-blind
 * Turkish comparison. The fixture fixes the settings for each test. Tests that need other
 * separators or AM/PM texts nest one more ScopedFormatSettings inside it. Date values come from
 * At, which adds a day number to a day fraction. The reading test pins the clock, so texts without
 * a full year resolve the same way on any day.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "tests/support/FixedClock.h"

using namespace platform;

namespace {

// Turkish settings (the defaults) for the whole test, whatever an earlier test left.
class SysUtils : public ::testing::Test {
protected:
    // Being a member, it is built before each test body and destroyed after it, so guards declared
    // inside a test nest within its scope.
    ScopedFormatSettings turkish{TFormatSettings{}};
};

// Sums EncodeDate's whole days and EncodeTime's fraction of a day; every call here that passes a
// time uses a date after 1899, where the sum is the moment meant.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

}  // namespace

// Both TryStrToInt and StrToIntDef see each case: blanks around the number are skipped, $ and 0x
// mark hexadecimal, a sign may precede $, and the int range is exact, so 2147483647 reads but
// 2147483648 fails.
TEST_F(SysUtils, IntegerTexts)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // clang-format off
    const Case cases[] = {
        {" 12 ", true, 12},  {"+5", true, 5},      {"-42", true, -42},
        {"$ff", true, 255},  {"-$10", true, -16},  {"0x1A", true, 26},
        {"2147483647", true, 2147483647},          {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},                  {"1.0", false, 0},
        {"", false, 0},      {"$", false, 0},      {"12a", false, 0},
        {"1 2", false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Starts at -1 so that a success leaving the output untouched would show; after a failure
        // the output is not checked.
        int value = -1;
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(value, c.value) << c.text;
        // The default 77 comes back exactly on the cases TryStrToInt refuses, e.g. "12a" gives 77
        // while " 12 " gives 12.
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), 77), c.ok ? c.value : 77) << c.text;
    }
    // The 64-bit reader has the same exact edge: qint64's maximum reads, and one past it throws
    // EConvertError.
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
    EXPECT_THROW(StrToInt64(QStringLiteral("9223372036854775808")), EConvertError);
    try {
        StrToInt(QStringLiteral("x1"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'x1' is not a valid integer value"));
    }
}

// FloatToStr rounds to fifteen significant digits and trims trailing zeros; fifteen-digit integers
// stay plain while 1e15 takes exponent form, 0,0001 stays plain while 0,00001 is 1E-5, and
// 9,999999999999999 has sixteen nines, so it carries to 10.
TEST_F(SysUtils, FloatToStrWritesFifteenDigitsInGeneralForm)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1,5"},
        {-2.25, "-2,25"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {1234567.891, "1234567,891"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {123456789012345678.0, "1,23456789012346E17"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1,5E-7"},
        {9.999999999999999, "10"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromLatin1(c.text)) << c.text;

    // Only the separator changes, and this guard nests inside the fixture's settings for the rest
    // of the test.
    TFormatSettings english;
    english.DecimalSeparator = QLatin1Char('.');
    ScopedFormatSettings guard(english);
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1.5"));
}

// TryStrToFloat accepts the current decimal separator, an exponent in either case, surrounding
// blanks and a missing integer part (",5" is 0,5). It refuses ".", grouping, a dangling exponent
// and values beyond double's range such as 1e999.
TEST_F(SysUtils, StrToFloatReadsTheLocaleForm)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1,5", true, 1.5},   {" -2,5E3 ", true, -2500}, {"7", true, 7},        {",5", true, 0.5},
        {"1e-2", true, 0.01}, {"1.5", false, 0},         {"1.000,5", false, 0}, {"1,5,0", false, 0},
        {",", false, 0},      {"E5", false, 0},          {"1e", false, 0},      {"", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("x"), 3.5), 3.5);
    // "1.5" throws because "." is not the decimal separator under these settings.
    EXPECT_THROW(StrToFloat(QStringLiteral("1.5")), EConvertError);
    // Every text FloatToStr writes reads back to the same value.
    // The largest doubles too: rounded to fifteen digits they would overflow, so they are cut.
    for (double v :
         {1.0 / 7, -123.456, 1e-5, 6.02214076e23, std::numeric_limits<double>::max(),
          -std::numeric_limits<double>::max(), 1.79769313486231e308, std::numeric_limits<double>::denorm_min()})
        EXPECT_NEAR(StrToFloat(FloatToStr(v)) / v, 1.0, 1e-14) << v;
    // Rounding 1,7976931348623157E308 to fifteen digits would give 1,79769313486232E308, past the
    // largest double, so the text keeps 231 and reads back just below the maximum.
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::max()), QStringLiteral("1,79769313486231E308"));
}

// Sections split by ";" serve positive, negative and zero values. 0 forces a digit and # shows one
// only when needed. A "," in the integer part turns on grouping. Quoted text is copied. E+ always
// shows the exponent's sign, while E- shows only a minus.
TEST_F(SysUtils, FormatFloatPatterns)
{
    struct Case {
        const char* format;
        double value;
        QString text;
    };
    const Case cases[] = {
        {"0.00", 1.005, "1,01"},  // decided on the 15-digit decimal value, halves away from zero
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.125, "-0,13"},
        {",0.00;-,0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {",0", 123, "123"},
        {",0", -1234567, "-1.234.567"},
        {"0.######", 2.5, "2,5"},
        {"0.######", 2, "2"},
        {"#.##", 0.5, ",5"},
        {"#", 0, ""},
        {"000", 7, "007"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00;(0.00)", -3, "(3,00)"},
        {"0.00;(0.00);'sıfır'", -0.001, "sıfır"},
        {"0.00;-0.00", -0.001, "0,00"},
        {"0 \"TL\"", 5, "5 TL"},
        {"0.00E+00", 1234, "1,23E+03"},
        {"0.0E-0", 0.00012, "1,2E-4"},
        {"0.0E+00", 0, "0,0E+00"},
        {"", 1.5, "1,5"},
    };
    // Under "0.00;-0.00", -0,001 gives 0,00 because a value that rounds to zero counts as zero,
    // which sends it to the third section when there is one.
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), c.text) << c.format << " " << c.value;
}

// d, m and y give the date and h, n, s and z the time, with m read as minutes right after an hour.
// "/" and ":" become the current separators, while other characters such as "." are copied.
TEST_F(SysUtils, FormatDateTimePatterns)
{
    const TDateTime t = At(2026, 3, 5, 9, 7, 3, 45);  // a Thursday
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"dd.mm.yyyy hh:nn : ", "05.03.2026 09:07 : "},
        {"d/m/yy", "5.3.26"},
        {"ddd dddd mmm mmmm", "Per Perşembe Mar Mart"},
        {"hh:mm", "09:07"},  // m after h is the minute
        {"h:n:s.zzz z", "9:7:3.045 45"},
        {"ddddd", "05.03.2026"},
        {"dddddd", "05 Mart 2026 Perşembe"},
        {"t | tt", "09:07 | 09:07:03"},
        {"'dd' \"mm\" yyyy", "dd mm 2026"},
        {"c", "05.03.2026 09:07:03"},
        {"", "05.03.2026 09:07:03"},
        {"h am/pm A/P ampm", "9 am A ÖÖ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), t), QString::fromUtf8(c.text)) << c.format;

    // AM/PM makes hh count on a 12-hour clock, so 21:30 prints as 09:30, and PM keeps the
    // pattern's case.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn AM/PM"), At(2026, 3, 5, 21, 30)), QStringLiteral("09:30 PM"));
    // AMPM prints TimeAMString, and hour 0 shows as 12 on the 12-hour clock.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh AMPM"), At(2026, 3, 5, 0, 30)), QStringLiteral("12 ÖÖ"));
    EXPECT_EQ(DateTimeToStr(At(2026, 3, 5)), QStringLiteral("05.03.2026"));  // midnight: no time
    // -1.25 is one day before day zero, and the fraction 0,25 still counts forward from that
    // midnight, giving 06:00.
    EXPECT_EQ(DateTimeToStr(-1.25), QStringLiteral("29.12.1899 06:00:00"));
    // 0,99999999999 is under a millisecond short of 1,0, so it rounds to midnight of day 1, and as
    // at any midnight no time is printed.
    EXPECT_EQ(DateTimeToStr(0.99999999999), QStringLiteral("31.12.1899"));  // rounds into the next day
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy yy"), At(5, 1, 2)), QStringLiteral("0005 05"));

    // DateTimeToStr now follows m/d/yyyy with "/", and the time part shows "." where ":" stood.
    TFormatSettings other;
    other.DateSeparator = QLatin1Char('/');
    other.TimeSeparator = QLatin1Char('.');
    other.ShortDateFormat = QStringLiteral("m/d/yyyy");
    ScopedFormatSettings guard(other);
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn : "), t), QStringLiteral("05.03.2026 09.07 . "));
    EXPECT_EQ(DateTimeToStr(t), QStringLiteral("3/5/2026 09.07.03"));
}

TEST_F(SysUtils, DateAndTimeTextsReadBack)
{
    // With the clock in 2026, a missing year means 2026, and two-digit years resolve around it: 26
    // and 75 land in this century, 80 in the previous one.
    testsupport::FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    struct Case {
        const char* text;
        TDateTime value;  // -1: not a date
    };
    // clang-format off
    const Case cases[] = {
        {"05.03.2026", At(2026, 3, 5)}, {" 5.3.26 ", At(2026, 3, 5)}, {"5.3.80", At(1980, 3, 5)},
        {"5.3.75", At(2075, 3, 5)},     {"5.3", At(2026, 3, 5)},      {"29.02.2024", At(2024, 2, 29)},
        {"31.02.2026", -1},             {"5/3/2026", -1},             {"abc", -1},
        {"5.3.2026x", -1},              {"", -1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(StrToDateDef(QString::fromLatin1(c.text), -1), c.value) << c.text;
    EXPECT_THROW(StrToDate(QStringLiteral("1.13.2026")), EConvertError);

    // Seconds may be left out, a comma precedes milliseconds, a PM suffix adds twelve hours, and
    // 25 is refused as an hour.
    EXPECT_DOUBLE_EQ(StrToTime(QStringLiteral("09:07")), EncodeTime(9, 7, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime(QStringLiteral("9:07:03,045")), EncodeTime(9, 7, 3, 45));
    EXPECT_DOUBLE_EQ(StrToTime(QStringLiteral("9:30 PM")), EncodeTime(21, 30, 0, 0));
    EXPECT_THROW(StrToTime(QStringLiteral("25:00")), EConvertError);
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("05.03.2026 09:07:03")), At(2026, 3, 5, 9, 7, 3));
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(-1.25)), -1.25);
    // A date followed by a lone hour is refused rather than read as 09:00.
    EXPECT_EQ(StrToDateTimeDef(QStringLiteral("05.03.2026 9"), -1), -1);
}

// With both AM/PM texts cleared, plain 24-hour times still parse and the PM suffix is still
// recognised.
TEST_F(SysUtils, TimesReadBackWithoutAmPmTexts)
{
    TFormatSettings settings;
    settings.TimeAMString.clear();
    settings.TimePMString.clear();
    ScopedFormatSettings scoped(settings);
    EXPECT_DOUBLE_EQ(StrToTime(QStringLiteral("13:45")), EncodeTime(13, 45, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime(QStringLiteral("00:10")), EncodeTime(0, 10, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime(QStringLiteral("9:30 PM")), EncodeTime(21, 30, 0, 0));
}

// The order is the Turkish alphabet without case: Ç, Ğ, Ö, Ş and Ü follow their base letters, and
// dotless ı comes before dotted İ.
TEST(SysUtilsText, ComparesAsTurkishWordsWithoutCase)
{
    // Each text sorts before the next.
    const QStringList ordered = {"Cadde", "Çarşı", "Dal",  "Gül", "Ğ",     "Hasan", "ılık",
                                 "İl",    "Ok",    "Ömer", "Su",  "Şehir", "Un",    "Üzüm"};
    for (qsizetype i = 0; i + 1 < ordered.size(); ++i)
        EXPECT_LT(AnsiCompareText(ordered[i], ordered[i + 1]), 0) << ordered[i].toStdString();
    // Case pairs follow Turkish rules: i goes with İ and ı with I, so ırmak matches IRMAK but not
    // İRMAK.
    EXPECT_EQ(AnsiCompareText("istanbul", "İSTANBUL"), 0);
    EXPECT_EQ(AnsiCompareText("ırmak", "IRMAK"), 0);
    EXPECT_NE(AnsiCompareText("ırmak", "İRMAK"), 0);
}
