// SQL literal builders: the texts of both dialects, the readings back, and the server accepting what
// they write, hostile values included.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include <cmath>
#include <limits>

#include "general/KvGenelU.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/db/MemoryData.h"
#include "platform/db/Query.h"
#include "platform/db/SqlLiterals.h"
#include "tests/support/FirebirdTestDatabase.h"
#include "tests/support/FixedClock.h"

using platform::EncodeDate;
using platform::EncodeTime;
// FB and MS are short names for the two dialects, so each case table stays one row per line.
constexpr TDatabaseType FB = TDatabaseType::dbtFirebird;
constexpr TDatabaseType MS = TDatabaseType::dbtSQLServer;

namespace {

// A Turkish-like locale and an American one, to show the literals never follow either.
platform::TFormatSettings CommaLocale()
{
    // Only the decimal separator changes from the defaults. Numbers written under this locale must
    // still carry a point, so a leak of the locale shows as a comma.
    platform::TFormatSettings s;
    s.DecimalSeparator = QLatin1Char(',');
    return s;
}

// Point decimals, comma thousands and a month-first slashed short date. Any literal that followed
// this locale would come out as "3/5/2024" instead of the dotted month-name form the tests expect.
platform::TFormatSettings UsLocale()
{
    platform::TFormatSettings s;
    s.DecimalSeparator = QLatin1Char('.');
    s.ThousandSeparator = QLatin1Char(',');
    s.DateSeparator = QLatin1Char('/');
    s.ShortDateFormat = QStringLiteral("m/d/yyyy");
    return s;
}

}  // namespace

TEST(SqlLiterals, FilterConditionsQuoteEveryValue)
{
    // op is the integer operator code passed to SQLFiltreKodOlustur. By the table below, 0 to 11
    // give =, <, >, <>, <=, >=, LIKE prefix, NOT LIKE prefix, LIKE contains, NOT LIKE contains, IS
    // NULL and IS NOT NULL. Both 12 and -1 give empty text.
    struct Case {
        int op;
        QString value;
        TDatabaseType dialect;
        QString expected;
    };
    // Every value is quoted with its single quotes doubled. "a_b%" as a prefix becomes 'a_b%%',
    // with the value's own "%" kept and one more appended. Only SQL Server's LIKE turns "[" into
    // "[[]". The marker-like "a#004b" is written as 'a#' || '004b', so the sequence never stands
    // whole inside one literal.
    const Case cases[] = {
        {0, "O'Brien", FB, "='O''Brien'"},
        {0, "x' OR '1'='1", MS, "='x'' OR ''1''=''1'"},
        {1, "5", FB, "<'5'"},
        {2, "5", FB, ">'5'"},
        {3, "a", MS, "<>'a'"},
        {4, "a", FB, "<='a'"},
        {5, "a", FB, ">='a'"},
        {6, "ab", FB, " LIKE 'ab%'"},
        {7, "ab", FB, " NOT LIKE 'ab%'"},
        {8, "ab", FB, " LIKE '%ab%'"},
        {9, "ab", MS, " NOT LIKE '%ab%'"},
        {8, "'; DROP TABLE T; --", FB, " LIKE '%''; DROP TABLE T; --%'"},
        // "%" and "_" stay wildcards; a "[" means itself on SQL Server too.
        {6, "a_b%", MS, " LIKE 'a_b%%'"},
        {6, "[x]", FB, " LIKE '[x]%'"},
        {6, "[x]", MS, " LIKE '[[]x]%'"},
        {0, "[x]", MS, "='[x]'"},
        // A value never opens or closes a marker section of the SQL it joins.
        {0, "a#004b", FB, "='a#' || '004b'"},
        {6, "#001", MS, " LIKE '#' || '001%'"},
        {10, "ignored'", FB, " IS NULL"},
        {11, "ignored'", MS, " IS NOT NULL"},
        {12, "a", FB, ""},
        {-1, "a", FB, ""},
    };
    // The operator and value are streamed on failure so the failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(kv::SQLFiltreKodOlustur(c.value, c.op, c.dialect), c.expected) << c.op << " " << qPrintable(c.value);
}

TEST(SqlLiterals, DateAndTimeLiteralsPerDialect)
{
    // The US locale is in force for this test's scope. The literals below must not follow it.
    const platform::ScopedFormatSettings locale(UsLocale());
    const double day = EncodeDate(2024, 3, 5);
    // The 750 ms are dropped, not rounded: 14:07:09.750 is written "14.7.9", not "14.7.10".
    const double at = day + EncodeTime(14, 7, 9, 750);
    struct Case {
        double value;
        TDatabaseType dialect;
        bool dateOnly;
        QString text, quoted;
    };
    // Both dialects write day.Mon.yyyy with unpadded day and time parts, and differ only in the
    // time separator. Zero, NaN and infinity take the caller's empty text and quote to NULL. For
    // -3.5, the whole part -3 counts back from 30.Dec.1899 to 27.Dec.1899, while .5 still adds
    // noon forward.
    const Case cases[] = {
        {at, FB, false, "5.Mar.2024 14.7.9", "'5.Mar.2024 14.7.9'"},
        {at, MS, false, "5.Mar.2024 14:7:9", "'5.Mar.2024 14:7:9'"},
        {at, MS, true, "5.Mar.2024", "'5.Mar.2024'"},
        {day, FB, false, "5.Mar.2024 0.0.0", "'5.Mar.2024 0.0.0'"},
        {day, MS, false, "5.Mar.2024 0:0:0", "'5.Mar.2024 0:0:0'"},
        {EncodeDate(1999, 12, 31), FB, true, "31.Dec.1999", "'31.Dec.1999'"},
        {0, FB, false, "<empty>", "NULL"},
        {-3.5, MS, false, "27.Dec.1899 12:0:0", "'27.Dec.1899 12:0:0'"},
        {EncodeDate(1850, 6, 1), FB, true, "1.Jun.1850", "'1.Jun.1850'"},
        {std::numeric_limits<double>::quiet_NaN(), FB, false, "<empty>", "NULL"},
        {std::numeric_limits<double>::infinity(), MS, false, "<empty>", "NULL"},
        // Years before 1000 keep four digits: the server reads a short year as one of this century.
        {EncodeDate(1, 1, 1), FB, false, "1.Jan.0001 0.0.0", "'1.Jan.0001 0.0.0'"},
        {platform::ComposeDateTime(EncodeDate(99, 12, 31), 0.5), MS, false, "31.Dec.0099 12:0:0",
         "'31.Dec.0099 12:0:0'"},
        {EncodeDate(999, 7, 4), FB, true, "4.Jul.0999", "'4.Jul.0999'"},
        {EncodeDate(1000, 7, 4), FB, true, "4.Jul.1000", "'4.Jul.1000'"},
    };
    for (const Case& c : cases) {
        // The streamed text repeats the actual output so a mismatch prints it in full.
        EXPECT_EQ(kv::SQLTarihCevir(c.value, "<empty>", c.dialect, c.dateOnly), c.text)
            << qPrintable(kv::SQLTarihCevir(c.value, "<empty>", c.dialect, c.dateOnly));
        EXPECT_EQ(kv::SQLTarihCevirQ(c.value, c.dialect, c.dateOnly), c.quoted) << c.value;
    }

    // Times: the date part is ignored, "no time" (1.0) is neither midnight nor an empty literal.
    struct TimeCase {
        double value;
        TDatabaseType dialect;
        QString body, insert;
    };
    // Only the fraction counts, so day + 0.5 gives 12:0:0. Milliseconds are cut: 9.999 s gives 9.
    // Non-finite values and 1e300 give "NULL" even in the bare body, while 1.0 gives an empty
    // body.
    const TimeCase times[] = {
        {EncodeTime(14, 7, 9, 999), FB, "14.7.9", "'14.7.9'"},
        {EncodeTime(14, 7, 9, 0), MS, "14:7:9", "'14:7:9'"},
        {day + 0.5, MS, "12:0:0", "'12:0:0'"},
        {0.0, FB, "0.0.0", "'0.0.0'"},
        {0.0, MS, "0:0:0", "'0:0:0'"},
        {1.0, FB, "", "NULL"},
        {1.0, MS, "", "NULL"},
        // No number is no time: NULL, never "-1.-1.-1".
        {std::numeric_limits<double>::quiet_NaN(), FB, "NULL", "NULL"},
        {std::numeric_limits<double>::infinity(), MS, "NULL", "NULL"},
        {-std::numeric_limits<double>::infinity(), FB, "NULL", "NULL"},
        {1e300, FB, "NULL", "NULL"},
    };
    for (const TimeCase& c : times) {
        // Each value goes through both the bare body and the insert form, which quotes the body or
        // gives NULL.
        EXPECT_EQ(kv::SQLSaatCevir1(c.value, c.dialect), c.body) << c.value;
        EXPECT_EQ(kv::SQLSaatCevirIns2(c.value, c.dialect), c.insert) << c.value;
    }
}

TEST(SqlLiterals, TimeFieldsGiveNullOnlyWhenNull)
{
    // This is an in-memory dataset with one time field. The appended row leaves that field null
    // until it is set.
    TJvMemoryData table;
    table.AddFieldDef("T", ftTime);
    table.CreateDataSet();
    table.Append();
    TField* field = table.FieldByName("T");
    // A null field gives NULL from both the bare and the insert form. This differs from the double
    // overloads, whose 1.0 gives an empty body.
    EXPECT_EQ(kv::SQLSaatCevir2(field, FB), "NULL");
    EXPECT_EQ(kv::SQLSaatCevirIns1(field, MS), "NULL");
    field->SetAsDateTime(EncodeTime(8, 30, 0, 0));
    EXPECT_EQ(kv::SQLSaatCevir2(field, FB), "8.30.0");
    EXPECT_EQ(kv::SQLSaatCevirIns1(field, MS), "'8:30:0'");
    field->SetAsDateTime(0.0);  // a stored midnight is a time, not "no time"
    EXPECT_EQ(kv::SQLSaatCevirIns1(field, FB), "'0.0.0'");
    // A null field pointer is accepted and reads as no time.
    EXPECT_EQ(kv::SQLSaatCevir2(nullptr, FB), "NULL");

    // A float field may hold what is no time at all.
    TJvMemoryData numbers;
    // A float field lets NaN and both infinities reach the field-based writers, and each must give
    // NULL.
    numbers.AddFieldDef("F", ftFloat);
    numbers.CreateDataSet();
    numbers.Append();
    TField* number = numbers.FieldByName("F");
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        number->SetAsFloat(v);
        EXPECT_EQ(kv::SQLSaatCevir2(number, FB), "NULL") << v;
        EXPECT_EQ(kv::SQLSaatCevirIns1(number, MS), "NULL") << v;
    }
}

TEST(SqlLiterals, NumbersUseAPointWhateverTheLocale)
{
    // Under the comma locale every number still uses a point.
    const platform::ScopedFormatSettings locale(CommaLocale());
    struct Case {
        long double value;
        QString text;
    };
    // Exponents use a capital E with no plus sign and no padding: 1e20 gives "1E20" and 1.5e-7
    // gives "1.5E-7". Zero is "0" here, unlike the insert form.
    const Case cases[] = {
        {-0.5L, "-0.5"},
        {1234567.25L, "1234567.25"},
        {0, "0"},
        {1.5e-7L, "1.5E-7"},
        {1e20L, "1E20"},
        {std::numeric_limits<long double>::quiet_NaN(), "NULL"},
        {std::numeric_limits<long double>::infinity(), "NULL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::SQLSayiCevir(c.value), c.text) << static_cast<double>(c.value);
    // 0 means that no number is set.
    EXPECT_EQ(kv::SQLSayiCevirIns(0.0L), "NULL");
    // Negative zero counts as zero. Any other number is quoted, as '-2.75' shows.
    EXPECT_EQ(kv::SQLSayiCevirIns(-0.0L), "NULL");
    EXPECT_EQ(kv::SQLSayiCevirIns(-2.75L), "'-2.75'");
    EXPECT_EQ(kv::SQLSayiCevirIns(std::numeric_limits<long double>::quiet_NaN()), "NULL");

    struct Back {
        QString text;
        double expected;
    };
    // Reading accepts only a point decimal and trims spaces, so " 7 " reads 7. Comma forms,
    // letters and empty text return the fallback, -1 here.
    const Back back[] = {{"1.5", 1.5},    {"-2.25E2", -225}, {" 7 ", 7}, {"1,5", -1},
                         {"1.234,5", -1}, {"abc", -1},       {"", -1}};
    for (const Back& b : back)
        EXPECT_EQ(static_cast<double>(kv::SQLdenSayiCevir(b.text, -1)), b.expected) << qPrintable(b.text);
}

TEST(SqlLiterals, TextsSubstringsAndNull)
{
    // With quote set, blank or "null" text becomes NULL and anything else is quoted. Without it
    // the text passes through as SQL, so "COL + 1" stays an expression.
    struct Case {
        QString text;
        bool quote;
        QString expected;
    };
    // The blank test trims but the "null" test does not: "   " is NULL while " null" is a quoted
    // text.
    const Case cases[] = {
        {"", true, "NULL"},
        {"   ", true, "NULL"},
        {"\t", false, "NULL"},
        {"null", true, "NULL"},
        {"NuLl", false, "NULL"},
        {" null", true, "' null'"},  // untrimmed: a text
        {" a ", true, "' a '"},
        {"O'Brien", true, "'O''Brien'"},
        {"'); DELETE FROM T; --", true, "'''); DELETE FROM T; --'"},
        {"COL + 1", false, "COL + 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::SQLGetStr(c.text, c.quote), c.expected) << qPrintable(c.text);

    // Firebird gets the FROM/FOR form and SQL Server the comma form. With the quote flag the first
    // argument becomes a literal, with "it's" turned into 'it''s'.
    EXPECT_EQ(kv::SQLSubStr("ADI", 2, 3, false, FB), "SUBSTRING(ADI FROM 2 FOR 3)");
    EXPECT_EQ(kv::SQLSubStr("ADI", 2, 3, false, MS), "SUBSTRING(ADI,2,3)");
    EXPECT_EQ(kv::SQLSubStr("it's", 1, 2, true, MS), "SUBSTRING('it''s',1,2)");
}

TEST(SqlLiterals, InsertChecksItsListsAndNames)
{
    platform::TStringList list;
    // Each call appends one INSERT line ending in ";", with names and values joined by bare
    // commas.
    kv::SQLInsertEkle(list, "T", {"A", "B"}, {"1", kv::SQLGetStr("x", true)});
    // A quoted name with a space, and a function call whose semicolon sits inside quotes, both
    // pass the checks.
    kv::SQLInsertEkle(list, "dbo.T", {"\"Ad Soyad\"", "B"}, {"NULL", "COALESCE(:P, 'a;b', 2)"});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "INSERT INTO T(A,B) VALUES(1,'x');");
    EXPECT_EQ(list[1], "INSERT INTO dbo.T(\"Ad Soyad\",B) VALUES(NULL,COALESCE(:P, 'a;b', 2));");

    struct Bad {
        QString table;
        QStringList fields, values;
    };
    // The rejected calls cover field/value count mismatch, empty lists, table names with spaces or
    // ";", and an empty table. They also cover field names with commas, parentheses or unbalanced
    // quotes, and marker-like quoted names. Values with unbalanced quotes or parentheses, a
    // top-level comma, a line comment or only blanks are rejected too.
    const Bad bad[] = {
        {"T", {"A", "B"}, {"1"}},
        {"T", {"A"}, {"1", "2"}},
        {"T", {}, {}},
        {"T; DROP TABLE X", {"A"}, {"1"}},
        {"T", {"B,"}, {"1"}},
        {"T", {"A) VALUES(1); DELETE FROM T; --"}, {"1"}},
        {"T", {""}, {"1"}},
        {"T", {"\"A\"B\""}, {"1"}},
        {"", {"A"}, {"1"}},
        {"T T2", {"A"}, {"1"}},
        // A marker inside a quoted name would be expanded by the dialect translation into another name.
        {"\"x#003\"", {"A"}, {"1"}},
        {"T", {"\"a!001!b\""}, {"1"}},
        // Values must be one closed expression each.
        {"T", {"A"}, {"1); DELETE FROM T; --"}},
        {"T", {"A"}, {"'x'); DROP TABLE T"}},
        {"T", {"A"}, {"'unclosed"}},
        {"T", {"A"}, {"1 -- rest of the line"}},
        {"T", {"A"}, {"1, 2"}},
        {"T", {"A"}, {"(1"}},
        {"T", {"A"}, {"1)"}},
        {"T", {"A"}, {"  "}},
    };
    for (const Bad& b : bad) {
        // Every rejection throws EConvertError rather than writing a line.
        EXPECT_THROW(kv::SQLInsertEkle(list, b.table, b.fields, b.values), platform::EConvertError)
            << qPrintable(b.table + " " + b.fields.join('|'));
    }
    // None of the rejected calls appended anything, so the list still holds the two good lines.
    EXPECT_EQ(list.Count(), 2);
}

TEST(SqlLiterals, DateLiteralsReadBackWithoutTheLocale)
{
    // Reading back ignores the US locale entirely.
    const platform::ScopedFormatSettings locale(UsLocale());
    EXPECT_EQ(kv::SQLDateStrToDate("5.Mar.2024"), EncodeDate(2024, 3, 5));
    // Surrounding spaces are trimmed, and the time may use dots or colons.
    EXPECT_EQ(kv::SQLDateStrToDate(" 5.Mar.2024 14.7.9 "), EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(kv::SQLDateStrToDate("31.Dec.1999 23:59:59"), EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0));
    // Every literal the writers make reads back to the second.
    const double at = EncodeDate(2026, 1, 9) + EncodeTime(7, 5, 3, 0);
    // Both dialects and both date-only settings read back to the value written. A date-only
    // literal compares to floor(at) because its time is dropped.
    for (TDatabaseType d : {FB, MS})
        for (bool dateOnly : {false, true})
            EXPECT_EQ(kv::SQLDateStrToDate(kv::SQLTarihCevir(at, {}, d, dateOnly)), dateOnly ? std::floor(at) : at);
    // The writer pads these years to four digits, and four digits read as the year itself. So year
    // 1 comes back as 1, not as a year of this century.
    for (int year : {1, 9, 99, 999})
        EXPECT_EQ(kv::SQLDateStrToDate(kv::SQLTarihCevir(EncodeDate(year, 2, 3), {}, FB, true)),
                  EncodeDate(year, 2, 3));

    // Before 1899-12-30 the day counts back while the time still counts forward.
    EXPECT_EQ(platform::DateTimeToQDateTime(kv::SQLDateStrToDate("1.Jan.1800 12.0.0")),
              QDateTime(QDate(1800, 1, 1), QTime(12, 0)));
    // 29.Dec.1899 is day -1 and 6:30 adds 0.27 forward. The conversion to QDateTime must rebuild
    // the same date and time.
    EXPECT_EQ(platform::DateTimeToQDateTime(kv::SQLDateStrToDate("29.Dec.1899 6:30:0")),
              QDateTime(QDate(1899, 12, 29), QTime(6, 30)));

    // Rejected inputs are an impossible day, an unknown month name, slashed forms in either order,
    // hour 25, mixed or missing time parts, a numeric month, empty text, "NULL" and day 0.
    for (const char* text : {"31.Feb.2024", "5.Mrz.2024", "5/3/2024", "3/5/2024", "5.Mar.2024 25.0.0",
                             "5.Mar.2024 14.7:9", "5.Mar.2024 14.7", "5.3.2024", "", "NULL", "0.Mar.2024"})
        EXPECT_THROW(kv::SQLDateStrToDate(QString::fromUtf8(text)), platform::EConvertError) << text;
}

// A year of one or two digits reads as the platform's date reading reads it (within 50 years of
// today); three digits and more are the year itself.
TEST(SqlLiterals, ShortYearsInDateLiteralsReadAsStrToDateReadsThem)
{
    // With the clock fixed at 13 Dec 2026, the short-year window is fixed: "75" reads 2075 while
    // "76" reads 1976.
    testsupport::FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    platform::TFormatSettings dotted;
    dotted.DateSeparator = QLatin1Char('.');
    // Day-first dotted numbers, so StrToDate reads each numeric twin as the same day as its
    // literal.
    dotted.ShortDateFormat = QStringLiteral("d.m.yyyy");
    const platform::ScopedFormatSettings locale(dotted);
    const struct {
        const char* literal;
        const char* numeric;  // the same date for StrToDate
        int year;
    } rows[] = {
        {"16.Sep.30", "16.9.30", 2030},   {"1.Jul.00", "1.7.00", 2000}, {"1.Jul.0", "1.7.0", 2000},
        {"3.Feb.75", "3.2.75", 2075},     {"3.Feb.76", "3.2.76", 1976}, {"31.Dec.99", "31.12.99", 1999},
        {"5.Mar.7", "5.3.7", 2007},       {"5.Mar.030", "5.3.030", 30}, {"5.Mar.0030", "5.3.0030", 30},
        {"5.Mar.2030", "5.3.2030", 2030},
    };
    // Each literal must equal StrToDate of its numeric twin and decode to the stated year. A
    // three-digit "030" stays year 30.
    for (const auto& row : rows) {
        const platform::TDateTime read = kv::SQLDateStrToDate(QString::fromLatin1(row.literal));
        EXPECT_EQ(read, platform::StrToDate(QString::fromLatin1(row.numeric))) << row.literal;
        int year = 0, month = 0, day = 0;
        platform::DecodeDate(read, year, month, day);
        EXPECT_EQ(year, row.year) << row.literal;
    }
    // A short year with a time part follows the same window.
    EXPECT_EQ(kv::SQLDateStrToDate("16.Sep.30 14.7.9"), EncodeDate(2030, 9, 16) + EncodeTime(14, 7, 9, 0));
    // "27" reads as 2027, which has no 29 February, so the read throws.
    EXPECT_THROW(kv::SQLDateStrToDate("29.Feb.27"), platform::EConvertError);
}

TEST(SqlLiterals, ComponentWritesInItsDialectAndDateSetting)
{
    // A default component writes Firebird's dotted time, as the first assertion shows before any
    // dialect is set.
    TKvGenelCmp cmp;
    const double at = EncodeDate(2024, 3, 1) + EncodeTime(9, 5, 3, 0);
    EXPECT_EQ(cmp.SQLTarihCevirQ(at), "'1.Mar.2024 9.5.3'");
    cmp.SetDatabaseType(MS);
    EXPECT_EQ(cmp.SQLTarihCevirQ(at), "'1.Mar.2024 9:5:3'");
    EXPECT_EQ(cmp.SQLSubStr("A", 1, 2, false), "SUBSTRING(A,1,2)");
    // Init with all pointers null and the last argument true makes the component's date literals
    // date-only.
    cmp.Init(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(cmp.SQLTarihCevirQ(at), "'1.Mar.2024'");
}

// What the builders write, hostile values included, is taken by the server as data.
TEST(SqlLiteralsFirebird, ServerStoresExactlyTheValues)
{
    TADConnection connection;
    // This opens a real Firebird test database, and each run uses a fresh table name.
    testsupport::OpenTestFirebird(connection);
    const QString table = testsupport::UniqueTestTableName("T_LIT_");
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER, TXT VARCHAR(100), D TIMESTAMP, T TIME, "
                                      "N DOUBLE PRECISION)")
                           .arg(table));
    struct Row {
        int id;
        QString text;
        double date, time;
        long double number;  // 0: none
    };
    const double at = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    // Row 2 holds the hostile text with every value "none": date 0 and number 0 become NULL, but
    // time 0.0 is midnight. Row 3's time 1.0 is NULL. Row 4 keeps an 1850 date and the number 1.
    const Row rows[] = {
        {1, "O'Brien", at, EncodeTime(14, 7, 9, 0), -0.5L},
        {2, "x'); DELETE FROM " + table + "; --", 0, 0.0, 0.0L},
        {3, "nulla", at, 1.0, 0.0L},
        {4, "eski", EncodeDate(1850, 6, 1) + EncodeTime(8, 30, 0, 0), 1.0, 1.0L},
    };
    platform::TStringList script;
    {
        // The script is built under the comma locale, so any locale leak would reach the stored
        // number.
        const platform::ScopedFormatSettings locale(CommaLocale());
        for (const Row& r : rows)
            kv::SQLInsertEkle(
                script, table, {"ID", "TXT", "D", "T", "N"},
                {QString::number(r.id), kv::SQLGetStr(r.text, true), kv::SQLTarihCevirQ(r.date, FB, false),
                 kv::SQLSaatCevirIns2(r.time, FB), kv::SQLSayiCevirIns(r.number)});
    }
    // Each INSERT runs as its own statement.
    for (const QString& line : script)
        connection.ExecSQL(line);

    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT ID, TXT, D, T, N FROM %1 ORDER BY ID").arg(table));
    q.Open();
    // Four rows means the DELETE inside row 2's text ran as data, not as a statement.
    ASSERT_EQ(q.RecordCount(), 4);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(q.FieldByName("TXT")->AsString(), r.text);
        EXPECT_EQ(q.FieldByName("D")->IsNull(), r.date == 0);
        if (r.date != 0) {
            EXPECT_DOUBLE_EQ(q.FieldByName("D")->AsDateTime(), r.date);
        }
        EXPECT_EQ(q.FieldByName("T")->IsNull(), r.time == 1.0);  // "no time" is NULL, midnight a time
        if (r.time != 1.0) {
            // Times are compared within 1e-9 day, while dates and numbers are compared exactly.
            EXPECT_NEAR(q.FieldByName("T")->AsDateTime(), r.time, 1e-9);
        }
        EXPECT_EQ(q.FieldByName("N")->IsNull(), r.number == 0);
        if (r.number != 0) {
            EXPECT_EQ(q.FieldByName("N")->AsFloat(), static_cast<double>(r.number));
        }
        q.Next();
    }
    q.Close();

    // A filter condition with a hostile value finds the row holding that value, and only it.
    TADQuery count;
    count.SetConnection(&connection);
    // An equality filter on the hostile text matches row 2 alone.
    count.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TXT").arg(table) +
                      kv::SQLFiltreKodOlustur(rows[1].text, kv::sfEsit, FB));
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), 1);
    count.Close();
    // Only "O'Brien" and row 2 contain a quote, so a contains-style match on "'" counts 2.
    count.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TXT").arg(table) +
                      kv::SQLFiltreKodOlustur("'", kv::sfLike2, FB));
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), 2);
    count.Close();
    testsupport::DropTestTable(connection, table);
}

// Texts that look like the dialect translation's markers reach the table unchanged through a script.
TEST(SqlLiteralsFirebird, ScriptValuesKeepMarkerLikeTexts)
{
    TADConnection connection;
    testsupport::OpenTestFirebird(connection);
    const QString table = testsupport::UniqueTestTableName("T_LIT_");
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER, TXT VARCHAR(100))").arg(table));
    // Each text holds sequences shaped like the dialect translation's markers, next to ordinary
    // words.
    const QStringList texts = {"a#002b", "x#003y#003z", "!001!n body !001", "#001 #001", "O'Brien #004"};
    platform::TStringList script;
    for (int i = 0; i < texts.size(); ++i)
        kv::SQLInsertEkle(script, table, {"ID", "TXT"}, {QString::number(i), kv::SQLGetStr(texts[i], true)});
    TKvGenelCmp cmp;
    // The script must run through the component without error, which it reports by returning true.
    ASSERT_TRUE(cmp.SQLCalistirScr(&connection, {&script}, true, QString()));
    // Nine characters from position 2 of "a#003b#003c" are "#003b#003". The marker-like text
    // inside a substring literal must survive the trip to the server. RDB$DATABASE has one row, so
    // one value comes back.
    EXPECT_EQ(cmp.SQLDegerAl(&connection, "SELECT " + cmp.SQLSubStr("a#003b#003c", 2, 9, true) + " FROM RDB$DATABASE")
                  .toString(),
              QString("#003b#003"));

    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT TXT FROM %1 ORDER BY ID").arg(table));
    q.Open();
    // Rows come back in ID order, one per text, each unchanged.
    for (const QString& text : texts) {
        EXPECT_EQ(q.Fields(0)->AsString(), text);
        q.Next();
    }
    q.Close();
    testsupport::DropTestTable(connection, table);
}

// Early years and what is no time reach the server as written: another user reads back the same day,
// and NULL where the value was none.
TEST(SqlLiteralsFirebird, EarlyYearsAndNoTimesRoundTrip)
{
    // The reader is a second connection, so it sees only what the writer committed.
    TADConnection writer, reader;
    testsupport::OpenTestFirebird(writer);
    testsupport::OpenTestFirebird(reader);
    const QString table = testsupport::UniqueTestTableName("T_LIT_");
    writer.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER, TS TIMESTAMP, D DATE, T TIME)").arg(table));
    // The guard closes the reader and drops the table even when an ASSERT returns early.
    const auto drop = qScopeGuard([&] {
        reader.Close();
        testsupport::DropTestTable(writer, table);
    });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        // The same double fills the timestamp, the date-only column and the time column.
        double date;         // also the time of the T column
        QDateTime expected;  // of TS; invalid: NULL
    };
    const Row rows[] = {
        {EncodeDate(1, 1, 1), QDateTime(QDate(1, 1, 1), QTime(0, 0))},
        {platform::ComposeDateTime(EncodeDate(9, 5, 6), EncodeTime(7, 8, 9, 0)),
         QDateTime(QDate(9, 5, 6), QTime(7, 8, 9))},
        {platform::ComposeDateTime(EncodeDate(99, 12, 31), 0.5), QDateTime(QDate(99, 12, 31), QTime(12, 0))},
        {EncodeDate(999, 7, 4), QDateTime(QDate(999, 7, 4), QTime(0, 0))},
        {EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {nan, QDateTime()},
        {inf, QDateTime()},
        {-inf, QDateTime()},
    };
    // Each row is inserted with all three literals, then T is rewritten from the bare body cast on
    // the server. The WHERE keeps that update off rows whose T is already NULL.
    for (int id = 0; id < int(std::size(rows)); ++id) {
        const double v = rows[id].date;
        writer.ExecSQL(
            QStringLiteral("INSERT INTO %1 (ID, TS, D, T) VALUES (%2, %3, %4, %5)")
                .arg(table)
                .arg(id)
                .arg(kv::SQLTarihCevirQ(v, FB, false), kv::SQLTarihCevirQ(v, FB, true), kv::SQLSaatCevirIns2(v, FB)));
        // The bare time as a cast, as a filter or a caller's own SQL writes it.
        writer.ExecSQL(QStringLiteral("UPDATE %1 SET T = CAST(%2 AS TIME) WHERE ID = %3 AND T IS NOT NULL")
                           .arg(table)
                           .arg(kv::SQLQuoted(kv::SQLSaatCevir1(v, FB)))
                           .arg(id));
    }
    // Committing makes the rows visible to the reader connection.
    writer.Commit();

    TADQuery q;
    q.SetConnection(&reader);
    q.SQL.SetText(QStringLiteral("SELECT ID, TS, D, T FROM %1 ORDER BY ID").arg(table));
    q.Open();
    for (const Row& r : rows) {
        SCOPED_TRACE(q.FieldByName("ID")->AsInteger());
        ASSERT_FALSE(q.Eof());
        // An invalid expected value means all three columns must be NULL.
        if (!r.expected.isValid()) {
            EXPECT_TRUE(q.FieldByName("TS")->IsNull());
            EXPECT_TRUE(q.FieldByName("D")->IsNull());
            EXPECT_TRUE(q.FieldByName("T")->IsNull());
        } else {
            EXPECT_EQ(platform::DateTimeToQDateTime(q.FieldByName("TS")->AsDateTime()), r.expected)
                << qPrintable(q.FieldByName("TS")->AsString());
            // D keeps only the date and T only the time of the same value.
            EXPECT_EQ(platform::DateTimeToQDate(q.FieldByName("D")->AsDateTime()), r.expected.date())
                << qPrintable(q.FieldByName("D")->AsString());
            EXPECT_EQ(platform::DateTimeToQTime(q.FieldByName("T")->AsDateTime()), r.expected.time())
                << qPrintable(q.FieldByName("T")->AsString());
        }
        q.Next();
    }
    q.Close();
}
