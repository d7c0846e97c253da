// The filter edits: the pieces of WHERE clause they answer, in both dialects, hostile values
// included, and the same pieces run on the Firebird server.
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "components/KvAdQuery.h"
#include "components/KvFiltreEdit.h"
#include "components/KvIBQuery.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Connection.h"
#include "tests/support/FirebirdTestDatabase.h"
#include "tests/support/UiDoubles.h"

// The tests live in a namespace of their own, where the unit's TFieldType and ftInteger hide the
// database layer's.
namespace {

using namespace KvFiltreEdit;
using KvFiltreEdit::ftInteger;
using KvFiltreEdit::TFieldType;
using platform::EncodeDate;
using platform::EncodeTime;
// FB and MS are the two dialects the cases below pass to DateFilterCode and TimeFilterCode, or set
// as TextFilter::dialect; the Firebird form and the SQL Server form of a piece differ, e.g.
// CAST(CAST(NAME AS DATE) AS TIMESTAMP) against DATEADD(DAY,DATEDIFF(DAY,0,NAME),0).
constexpr TDatabaseType FB = TDatabaseType::dbtFirebird;
constexpr TDatabaseType MS = TDatabaseType::dbtSQLServer;

// Number pieces are built from decimal text parsed into a TBcd, so the expected SQL can be
// compared digit for digit, as with 12345678901234.56.
platform::TBcd Bcd(const char* text) { return platform::TBcd::Parse(QString::fromLatin1(text)); }

// Only the field name, field type and operator are set; every other TextFilter field keeps its
// default, so the separator, upper type and dialect here are whatever TextFilter starts with. The
// default field NAME is also the column of the server table used further down.
QString Piece(TFilterType op, const QString& text, TFieldType type = FtString, const QString& field = "NAME")
{
    TextFilter f;
    f.fieldName = field;
    f.fieldType = type;
    f.filterType = op;
    return TextFilterCode(f, text);
}

// The operator is left at its default and sqlCode is set, so the hand-written template shapes the
// piece, with the collation slotted in where the template asks for it.
QString Code(const QString& code, const QString& text, const QString& collate = {}, TFieldType type = FtString)
{
    TextFilter f;
    f.fieldName = "NAME";
    f.fieldType = type;
    f.sqlCode = code;
    f.collate = collate;
    return TextFilterCode(f, text);
}

// The text edit writes the library's source SQL; the query translates it for its driver.
QString Firebird(const QString& piece) { return ConvertSQLDialect("IB", piece); }
// Firebird and SqlServer run the same source piece through ConvertSQLDialect with the driver tags
// IB and MSSQL, which is how these tests see what each server would receive.
QString SqlServer(const QString& piece) { return ConvertSQLDialect("MSSQL", piece); }

// Each row builds one source piece, then checks it as it is and after translation for both
// drivers.
TEST(KvFiltreEdit, EveryTextOperatorInBothDialects)
{
    // A null firebird or sqlServer entry means that dialect reads the piece unchanged; the last
    // two rows show that an empty text, or a list of blanks and separators, gives no condition at
    // all.
    struct Case {
        TFilterType op;
        TFieldType type;
        const char* text;
        const char* piece;
        const char* firebird;
        const char* sqlServer;
    };
    // clang-format off
    const Case cases[] = {
        {ftEsit, FtString, "A,B", " AND (NAME='A'  OR NAME='B' )", " AND (NAME='A'  OR NAME='B' )", " AND (NAME='A'  OR NAME='B' )"},
        {ftKucuk, FtString, "A", " AND NAME<'A' ", nullptr, nullptr},
        {ftBuyuk, FtString, "A", " AND NAME>'A' ", nullptr, nullptr},
        {ftEsitDegil, FtString, "A,B", " AND (NAME<>'A'  AND NAME<>'B' )", nullptr, nullptr},
        {ftKucukEsit, FtString, "A", " AND NAME<='A' ", nullptr, nullptr},
        {ftBuyukEsit, FtString, "A", " AND NAME>='A' ", nullptr, nullptr},
        {ftLike1, FtString, "A", " AND NAME STARTING WITH 'A#004 #004' ", " AND NAME STARTING WITH 'A' ",
         " AND NAME LIKE 'A%' "},
        {ftNotLike1, FtString, "A,B", " AND ((NAME NOT STARTING WITH 'A#004 #004'  OR NAME IS NULL) AND (NAME NOT STARTING WITH 'B#004 #004'  OR NAME IS NULL))",
         " AND ((NAME NOT STARTING WITH 'A'  OR NAME IS NULL) AND (NAME NOT STARTING WITH 'B'  OR NAME IS NULL))",
         " AND ((NAME NOT LIKE 'A%'  OR NAME IS NULL) AND (NAME NOT LIKE 'B%'  OR NAME IS NULL))"},
        {ftLike2, FtString, "A", " AND NAME LIKE '%A%' ", " AND NAME LIKE '%A%' ", " AND NAME LIKE '%A%' "},
        {ftNotLike2, FtString, "A", " AND (NAME NOT LIKE '%A%'  OR NAME IS NULL)", nullptr, nullptr},
        {ftIsNull, FtString, "", " AND NAME IS NULL", nullptr, nullptr},
        {ftIsNotNull, FtString, "ignored", " AND NAME IS NOT NULL", nullptr, nullptr},
        {ftEsit, ftInteger, "5", " AND NAME=5", nullptr, nullptr},
        {ftBuyuk, ftInteger, "5", " AND NAME>5", nullptr, nullptr},
        {ftKucukEsit, ftInteger, " -5 ", " AND NAME<=-5", nullptr, nullptr},
        {ftEsitDegil, ftInteger, "1,2", " AND (NAME<>1 AND NAME<>2)", nullptr, nullptr},
        {ftLike1, ftInteger, "12", " AND NAME LIKE '12%'", nullptr, nullptr},
        {ftNotLike1, ftInteger, "12", " AND NAME NOT LIKE '12%'", nullptr, nullptr},
        {ftLike2, ftInteger, "12", " AND NAME LIKE '%12%'", nullptr, nullptr},
        {ftNotLike2, ftInteger, "12", " AND NAME NOT LIKE '%12%'", nullptr, nullptr},
        {ftIsNull, ftInteger, "", " AND NAME IS NULL", nullptr, nullptr},
        {ftEsit, FtString, "", "", "", ""},
        {ftEsit, FtString, " , ,", "", "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The piece is built on field NAME with the row's operator and field type.
        const QString piece = Piece(c.op, QString::fromUtf8(c.text), c.type);
        // The trace adds the piece to every failure in this iteration, so a failing row can be
        // found even though the three checks share a message.
        SCOPED_TRACE(piece.toStdString());
        // The source piece for string literals carries a trailing space after each quoted value,
        // e.g. " AND NAME<'A' ", while the whole-number pieces end right after the number.
        EXPECT_EQ(piece, QString::fromUtf8(c.piece));
        // Where no translation is given, both dialects read the piece as it is.
        EXPECT_EQ(Firebird(piece), QString::fromUtf8(c.firebird ? c.firebird : c.piece));
        // A prefix match, STARTING WITH on Firebird, becomes LIKE 'A%' for SQL Server; the marker
        // text after the value disappears in both translations.
        EXPECT_EQ(SqlServer(piece), QString::fromUtf8(c.sqlServer ? c.sqlServer : c.piece));
    }
}

// Quotes inside a value are doubled, so O'B becomes 'O''B' and the injected OR stays part of the
// literal.
TEST(KvFiltreEdit, HostileValuesStayInsideTheirLiteral)
{
    // Each row gives only the source piece; the translated forms of the marker cases are checked
    // below.
    struct Case {
        TFilterType op;
        const char* text;
        const char* piece;
    };
    // clang-format off
    const Case cases[] = {
        {ftEsit, "O'B", " AND NAME='O''B' "},
        {ftEsit, "x' OR '1'='1", " AND NAME='x'' OR ''1''=''1' "},
        {ftLike2, "'; DROP TABLE T; --", " AND NAME LIKE '%''; DROP TABLE T; --%' "},
        // The letters v3 and v4 in a value, or in the field name, are not placeholders.
        {ftEsit, "Av3v4B", " AND NAME='Av3v4B' "},
        {ftLike1, "v1v2", " AND NAME STARTING WITH 'v1v2#004 #004' "},
        // A value cannot open or close a marker section of the SQL around it.
        {ftEsit, "a#004b", " AND NAME='a#' || '004b' "},
        {ftLike1, "#003", " AND NAME STARTING WITH '#' || '003#004 #004' "},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Piece(c.op, QString::fromUtf8(c.text)), QString::fromUtf8(c.piece)) << c.text;
    // A field name holding v2 comes out as written, just as v3 and v4 inside a value do in the
    // rows above.
    EXPECT_EQ(Piece(ftEsit, "x", FtString, "COLv2"), " AND COLv2='x' ");

    // Two values each holding a marker: translated for either driver, every quote still pairs.
    const QString two = Piece(ftEsit, "#004") + "\r\n" + Piece(ftEsit, "#004' OR 1=1 --", FtString, "CITY");
    // A value holding a marker is split into two literals joined by the dialect's concatenation,
    // || for Firebird and + for SQL Server, so the marker never stands whole in the text; the CRLF
    // between the two pieces is kept.
    EXPECT_EQ(Firebird(two), " AND NAME='#' || '004' \r\n AND CITY='#' || '004'' OR 1=1 --' ");
    EXPECT_EQ(SqlServer(two), " AND NAME='#' + '004' \r\n AND CITY='#' + '004'' OR 1=1 --' ");
    // Removing marker sections leaves the joined pieces as they were, because no value opened a
    // section.
    EXPECT_EQ(KvRemoveMarkerSections(two), two);

    // A whole-number filter takes whole numbers only.
    for (const char* text : {"1 OR 1=1", "0x1F", "$1F", "5;DROP TABLE T", "1.5", "abc", "1,x"})
        EXPECT_THROW(Piece(ftEsit, text, ftInteger), platform::EConvertError) << text;
}

// The dialect is set on the filter itself here, since only the SQL Server prefix and contains
// forms need the bracket escapes.
TEST(KvFiltreEdit, OnSqlServerALikeValueMatchesItself)
{
    // "Begins with" is STARTING WITH on Firebird, which takes every character as itself; on SQL
    // Server it becomes LIKE, where "%", "_" and "[" would be patterns. "Contains" is LIKE in both,
    // "%" and "_" keep their meaning there, and only SQL Server's "[" is written as itself.
    struct Case {
        // Each row names the operator, the field type and the dialect, then gives the piece after
        // translation for that dialect.
        TFilterType op;
        TFieldType type;
        TDatabaseType dialect;
        const char* text;
        const char* translated;
    };
    // clang-format off
    const Case cases[] = {
        {ftLike1, FtString, MS, "50%_[x", " AND NAME LIKE '50[%][_][[]x%' "},
        {ftNotLike1, FtString, MS, "a_b", " AND (NAME NOT LIKE 'a[_]b%'  OR NAME IS NULL)"},
        {ftLike2, FtString, MS, "[a]%_", " AND NAME LIKE '%[[]a]%_%' "},
        {ftNotLike2, FtString, MS, "[", " AND (NAME NOT LIKE '%[[]%'  OR NAME IS NULL)"},
        {ftEsit, FtString, MS, "[50%]", " AND NAME='[50%]' "},
        {ftLike1, ftInteger, MS, "12", " AND NAME LIKE '12%'"},
        {ftLike1, FtString, FB, "50%_[x", " AND NAME STARTING WITH '50%_[x' "},
        {ftLike2, FtString, FB, "[a]%_", " AND NAME LIKE '%[a]%_%' "},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Unlike Piece, this filter sets the dialect, which decides whether %, _ and [ are
        // escaped.
        TextFilter f;
        f.fieldName = "NAME";
        f.fieldType = c.type;
        f.filterType = c.op;
        f.dialect = c.dialect;
        const QString piece = TextFilterCode(f, QString::fromUtf8(c.text));
        // The piece is translated for the dialect it was built for, never the other one.
        const QString translated = c.dialect == MS ? SqlServer(piece) : Firebird(piece);
        // For example, 50%_[x as a SQL Server prefix becomes 50[%][_][[]x% with a trailing % added
        // for the prefix match, while Firebird keeps 50%_[x under STARTING WITH.
        EXPECT_EQ(translated, QString::fromUtf8(c.translated)) << c.text;
    }

    // The widget goes through the same path: with no field name set, GetFilterCode takes NAME from
    // its first argument, and the empty group argument is answered by the unset edit.
    QWidget form;
    auto* edit = new TKvFiltreEdit(&form);
    edit->F_FilterType = ftLike1;
    edit->SetText("a_1");
    EXPECT_EQ(edit->GetFilterCode("NAME", ""), " AND NAME STARTING WITH 'a_1#004 #004' ");
    // Once DatabaseType is MS, the same text gives a piece whose SQL Server form escapes the
    // underscore.
    edit->DatabaseType = MS;
    EXPECT_EQ(SqlServer(edit->GetFilterCode("NAME", "")), " AND NAME LIKE 'a[_]1%' ");
}

// Templates use %v for the value, %V also takes the value quoted, and %c for the collation; the
// value is quoted and escaped wherever %v stands.
TEST(KvFiltreEdit, HandWrittenCondition)
{
    // The collate column is passed to Code; an empty one drops %c from the template.
    struct Case {
        const char* code;
        const char* text;
        const char* collate;
        TFieldType type;
        const char* piece;
    };
    // clang-format off
    const Case cases[] = {
        {"AND NAME LIKE '%v%'", "ab", "", FtString, " AND NAME LIKE 'ab%'"},
        {"AND NAME LIKE '%V%'", "O'B", "", FtString, " AND NAME LIKE 'O''B%'"},
        {"AND NAME%c = %v", "x' OR 'a'='a", "", FtString, " AND NAME = 'x'' OR ''a''=''a'"},
        {"AND NAME%c = %v", "x", "PXW_TRK", FtString, " AND NAME COLLATE PXW_TRK = 'x'"},
        {"AND NAME%c = %v", "x", "TRK; DROP", FtString, " AND NAME = 'x'"},  // no collation name
        {"AND NAME = %v", "%c and %v", "PXW_TRK", FtString, " AND NAME = '%c and %v'"},
        {"AND ID IN (%v)", "1, 2,3", "", ftInteger, " AND ID IN (1,2,3)"},
        {"AND CAST(ID AS VARCHAR(9)) LIKE '%v%'", "12", "", ftInteger, " AND CAST(ID AS VARCHAR(9)) LIKE '12%'"},
        {"AND NAME = %v /* %v */ -- %v", "*/ OR 1=1", "", FtString, " AND NAME = '*/ OR 1=1' /*  */ -- "},
        {"AND NAME = '%v' || %v", "a#002", "", FtString, " AND NAME = 'a#' || '002' || 'a#' || '002'"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Code(c.code, QString::fromUtf8(c.text), c.collate, c.type), QString::fromUtf8(c.piece)) << c.code;
    // An IN template with a whole-number field still checks every value, so 1) OR (1=1 raises
    // EConvertError instead of closing the parenthesis.
    EXPECT_THROW(Code("AND ID IN (%v)", "1) OR (1=1", {}, ftInteger), platform::EConvertError);

    // Without a text the templates answer: IS NULL still filters, other operators do not.
    TextFilter f;
    // A template is set but the operator decides first: IS NULL ignores both the template and the
    // text.
    f.fieldName = "NAME";
    f.sqlCode = "AND NAME LIKE '%v%'";
    f.filterType = ftIsNull;
    // A text of only spaces counts as no text, yet IS NULL still writes its condition.
    EXPECT_EQ(TextFilterCode(f, "  "), " AND NAME IS NULL");
    f.filterType = ftEsit;
    // With ftEsit and an empty text the template is not used and no condition is written.
    EXPECT_EQ(TextFilterCode(f, ""), "");
}

TEST(KvFiltreEdit, ValuesAreSplitAtTheSeparator)
{
    // Empty items and items of blanks are dropped, so ,A,,B, gives two comparisons.
    EXPECT_EQ(Piece(ftEsit, ",A,,B, "), " AND (NAME='A'  OR NAME='B' )");
    // Spaces inside an item are kept: A, B compares against ' B' with its leading space.
    EXPECT_EQ(Piece(ftEsit, "A, B"), " AND (NAME='A'  OR NAME=' B' )");
    TextFilter f;
    f.fieldName = "NAME";
    // With ; as the separator the comma is an ordinary character, so A,B is one value.
    f.separator = QLatin1Char(';');
    // Under sutVT the literals come without the trailing space the default upper type writes.
    f.upperType = sutVT;
    EXPECT_EQ(TextFilterCode(f, "A,B;C"), " AND (NAME='A,B' OR NAME='C')");
}

TEST(KvFiltreEdit, DateTimeAndNumberPiecesInBothDialects)
{
    // Dates and times are day-count doubles: day holds the date, time holds a fraction of a day.
    const double day = EncodeDate(2024, 3, 5);
    // Across these cases a time of 1.0 means no time, e.g. a date piece with 1.0 compares the date
    // alone, a time piece with 1.0 writes nothing, and a date of 0 writes nothing either. A date
    // of -3 with a time gives 27.Dec.1899, three days before the 30.Dec.1899 that time-only pieces
    // carry.
    const double time = EncodeTime(14, 7, 9, 0);
    // Each case holds an already built piece, so both dialects and all three builders share one
    // table; the Firebird forms use dots in the time and the SQL Server forms use colons.
    struct Case {
        QString piece;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {DateFilterCode("NAME", dftBuyukEsit, dtTimeStamp, FB, day, 1.0),
         " AND CAST(CAST(NAME AS DATE) AS TIMESTAMP)>='5.Mar.2024'"},
        {DateFilterCode("NAME", dftBuyukEsit, dtTimeStamp, MS, day, 1.0), " AND DATEADD(DAY,DATEDIFF(DAY,0,NAME),0)>='5.Mar.2024'"},
        {DateFilterCode("NAME", dftBuyukEsit, dtTimeStamp, MS, day, time), " AND NAME >='5.Mar.2024 14:7:9'"},
        {DateFilterCode("NAME", dftEsit, dtTimeStamp, FB, day, time), " AND NAME ='5.Mar.2024 14.7.9'"},
        {DateFilterCode("NAME", dftKucuk, dtDateOrTime, FB, day, 1.0), " AND NAME<'5.Mar.2024'"},
        {DateFilterCode("NAME", dftEsitDegil, dtDateOrTime, MS, EncodeDate(2024, 12, 25), 1.0), " AND NAME<>'25.Dec.2024'"},
        {DateFilterCode("NAME", dftIsNull, dtTimeStamp, FB, 0, 1.0), " AND CAST(CAST(NAME AS DATE) AS TIMESTAMP) IS NULL"},
        {DateFilterCode("NAME", dftIsNotNull, dtDateOrTime, MS, 0, 1.0), " AND NAME IS NOT NULL"},
        {DateFilterCode("NAME", dftEsit, dtTimeStamp, FB, 0, 1.0), ""},
        {DateFilterCode("NAME", dftEsit, dtTimeStamp, FB, -3, time), " AND NAME ='27.Dec.1899 14.7.9'"},  // a date too
        {DateFilterCode("NAME", dftKucuk, dtDateOrTime, FB, EncodeDate(1850, 6, 1), 1.0), " AND NAME<'1.Jun.1850'"},
        {DateFilterCode(" ", dftIsNull, dtTimeStamp, FB, day, 1.0), ""},
        {TimeFilterCode("NAME", dftEsit, dtTimeStamp, FB, EncodeTime(8, 30, 0, 0)), " AND NAME='30.Dec.1899 8.30.0'"},
        {TimeFilterCode("NAME", dftKucuk, dtTimeStamp, MS, EncodeTime(8, 30, 0, 0)), " AND NAME<'30.Dec.1899 8:30:0'"},
        {TimeFilterCode("NAME", dftBuyuk, dtDateOrTime, MS, time), " AND NAME>'14:7:9'"},
        {TimeFilterCode("NAME", dftEsit, dtDateOrTime, FB, 0.0), " AND NAME='0.0.0'"},  // midnight
        {TimeFilterCode("NAME", dftEsit, dtDateOrTime, FB, 1.0), ""},
        {TimeFilterCode("NAME", dftIsNull, dtDateOrTime, FB, 1.0), " AND NAME IS NULL"},
        // No time or date that a number cannot be: the condition is left out, never a quoted NULL.
        {TimeFilterCode("NAME", dftEsit, dtDateOrTime, FB, std::nan("")), ""},
        {TimeFilterCode("NAME", dftKucuk, dtTimeStamp, MS, HUGE_VAL), ""},
        {DateFilterCode("NAME", dftEsit, dtTimeStamp, FB, day, std::nan("")),
         " AND CAST(CAST(NAME AS DATE) AS TIMESTAMP)='5.Mar.2024'"},
        {DateFilterCode("NAME", dftEsit, dtDateOrTime, FB, -HUGE_VAL, 1.0), ""},
        {NumberFilterCode("NAME", dftKucuk, Bcd("2.5")), " AND NAME<2.5"},
        {NumberFilterCode("NAME", dftBuyukEsit, Bcd("-1234567.125")), " AND NAME>=-1234567.125"},
        {NumberFilterCode("NAME", dftEsitDegil, Bcd("12345678901234.56")), " AND NAME<>12345678901234.56"},
        {NumberFilterCode("NAME", dftEsit, Bcd("0.00")), ""},
        {NumberFilterCode("NAME", dftIsNotNull, Bcd("0")), " AND NAME IS NOT NULL"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(c.piece, QString::fromUtf8(c.expected));
}

// A control answers only when the group argument equals its F_FiltreGrubu, and an empty field
// argument falls back to F_FieldName.
TEST(KvFiltreEdit, ControlsAnswerForTheirGroupWithTheirOwnField)
{
    QWidget form;
    auto* text = new TKvFiltreEdit(&form);
    text->F_FieldName = "K.ADI";
    text->F_FiltreGrubu = "A";
    text->SetText("Ali");
    EXPECT_EQ(text->GetFilterCode("", "A"), " AND K.ADI='Ali' ");
    // A field argument overrides F_FieldName for this call only.
    EXPECT_EQ(text->GetFilterCode("X.Y", "A"), " AND X.Y='Ali' ");
    EXPECT_EQ(text->GetFilterCode("", "a"), "");  // groups are compared exactly
    EXPECT_EQ(text->GetFilterCode("", ""), "");
    // The text filter edit reports a button width of 0, so it shows no button.
    EXPECT_EQ(text->ButtonWidth(), 0);

    auto* date = new TKvFiltreDateEdit(&form);
    auto* time = new TKvFiltreTimeEdit(&form);
    date->F_FieldName = time->F_FieldName = "K.TARIH";
    date->F_FilterType = dftBuyukEsit;
    date->DatabaseType = time->DatabaseType = MS;
    date->SetDate(EncodeDate(2024, 3, 5));
    // On SQL Server a timestamp field compared by date alone is wrapped in DATEADD and DATEDIFF.
    EXPECT_EQ(date->GetFilterCode("", ""), " AND DATEADD(DAY,DATEDIFF(DAY,0,K.TARIH),0)>='5.Mar.2024'");
    time->SetTime(EncodeTime(14, 7, 9, 0));
    time->SetTimeFormat(TKvTimeEdit::AtfSSDDSS);
    // The value is set again once the format carries seconds, and the piece then holds 14:7:9,
    // prefixed with 30.Dec.1899 because the field is a timestamp.
    time->SetTime(EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(time->GetFilterCode("", ""), " AND K.TARIH='30.Dec.1899 14:7:9'");
    // Pairing both ways makes the date edit write one comparison of date and time together, with a
    // space before the operator.
    date->SetF_KvFltTimeEdit(time);
    time->SetF_KvFltDateEdit(date);
    EXPECT_EQ(date->GetFilterCode("", ""), " AND K.TARIH >='5.Mar.2024 14:7:9'");
    // Paired with a date, the time edit writes nothing, not even IS NULL.
    time->F_FilterType = dftIsNull;
    EXPECT_EQ(time->GetFilterCode("", ""), "");
    // Deleting the time edit clears the date edit's pointer, and the date piece goes back to its
    // date-only form.
    delete time;  // the date edit forgets it
    EXPECT_EQ(date->F_KvFltTimeEdit(), nullptr);
    EXPECT_EQ(date->GetFilterCode("", ""), " AND DATEADD(DAY,DATEDIFF(DAY,0,K.TARIH),0)>='5.Mar.2024'");
    // A date of 0 is no date, so the date edit writes nothing.
    date->SetDate(0);
    EXPECT_EQ(date->GetFilterCode("", ""), "");

    // The number edit writes its value exactly, with "." whatever the locale; 0 filters nothing.
    auto* number = new TKvFiltreCalcEdit(&form);
    // The number value 1234.5 is written with a dot; a group argument that does not match, like B,
    // gives no condition.
    number->F_FieldName = "K.TUTAR";
    number->F_FilterType = dftKucuk;
    number->SetValue(1234.5);
    EXPECT_EQ(number->GetFilterCode("", ""), " AND K.TUTAR<1234.5");
    EXPECT_EQ(number->GetFilterCode("", "B"), "");
    number->SetValue(0);
    EXPECT_EQ(number->GetFilterCode("", ""), "");
    // Even at value 0, IS NULL still writes its condition.
    number->F_FilterType = dftIsNull;
    EXPECT_EQ(number->GetFilterCode("", ""), " AND K.TUTAR IS NULL");
}

TEST(KvFiltreEdit, PublishedPropertiesByName)
{
    TKvFiltreEdit edit;
    // About reads a fixed text, and writing it through setProperty leaves it unchanged.
    EXPECT_EQ(edit.property("About").toString(), "s1.03");
    edit.setProperty("About", "x");
    EXPECT_EQ(edit.property("About").toString(), "s1.03");
    EXPECT_EQ(edit.property("F_UpperType").toInt(), sutVTSART);
    EXPECT_EQ(edit.property("F_Ayirac").value<QChar>(), QLatin1Char(','));
    // The stored ordinal 8 reads back as ftLike2, and the piece below is the contains form built
    // from the field and group that were also set by name.
    ASSERT_TRUE(edit.setProperty("F_FilterType", 8));  // the framework writes the stored ordinal
    EXPECT_EQ(edit.F_FilterType, ftLike2);
    ASSERT_TRUE(edit.setProperty("F_FiltreGrubu", "G1"));
    ASSERT_TRUE(edit.setProperty("F_FieldName", "T.ADI"));
    ASSERT_TRUE(edit.setProperty("F_Customized", true));
    EXPECT_EQ(edit.property("F_FilterType").toInt(), 8);
    EXPECT_EQ(edit.property("F_FiltreGrubu").toString(), "G1");
    EXPECT_TRUE(edit.property("F_Customized").toBool());
    edit.SetText("x");
    QString piece;
    // GetFilterCode can be called through the meta-object system by name, with the same arguments
    // as a direct call.
    ASSERT_TRUE(QMetaObject::invokeMethod(&edit, "GetFilterCode", Q_RETURN_ARG(QString, piece), Q_ARG(QString, ""),
                                          Q_ARG(QString, "G1")));
    EXPECT_EQ(piece, " AND T.ADI LIKE '%x%' ");

    TKvFiltreDateEdit date;
    TKvFiltreTimeEdit time;
    TKvFiltreCalcEdit number;
    // The date, time and number edits share the published names; ordinal 5 reads back as
    // dftBuyukEsit for each, and only the number edit has no F_FieldType to check.
    for (QObject* o : {static_cast<QObject*>(&date), static_cast<QObject*>(&time), static_cast<QObject*>(&number)}) {
        EXPECT_EQ(o->property("About").toString(), "s1.02");
        ASSERT_TRUE(o->setProperty("F_FilterType", 5));
        EXPECT_EQ(o->property("F_FilterType").toInt(), dftBuyukEsit);
        if (o != &number) {
            EXPECT_EQ(o->property("F_FieldType").toInt(), dtTimeStamp);
        }
        EXPECT_TRUE(o->setProperty("F_FiltreGrubu", "G"));
        EXPECT_FALSE(o->property("F_Customized").toBool());
    }
    // The paired time edit can be set through its property as a pointer wrapped in a QVariant.
    EXPECT_TRUE(date.setProperty("F_KvFltTimeEdit", QVariant::fromValue(&time)));
    EXPECT_EQ(date.F_KvFltTimeEdit(), &time);
}

TEST(KvFiltreEdit, WholeNumberFilterTypesAndPastesDigitsOnly)
{
    QWidget form;
    auto* edit = new TKvFiltreEdit(&form);
    edit->F_FieldType = ftInteger;
    form.show();
    edit->setFocus();
    // With a whole-number field only digits and the separator type, so 1a-2,3 . leaves 123.
    QTest::keyClicks(edit, "1a-2,3 .");
    EXPECT_EQ(edit->Text(), "123");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "12");
    // A paste holding anything but digits, separators and blanks is refused whole, so the text
    // stays 12.
    QGuiApplication::clipboard()->setText("4' OR 1=1");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "12");
    // This paste is taken as it is, blanks and leading separator included.
    QGuiApplication::clipboard()->setText(",45, 6");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "12,45, 6");
    // Each item is trimmed and checked as a whole number: ,45, 6 after 12 gives the values 12, 45
    // and 6.
    EXPECT_EQ(edit->GetFilterCode("ID", ""), " AND (ID=12 OR ID=45 OR ID=6)");
    // A text edit takes everything.
    auto* text = new TKvFiltreEdit(&form);
    text->setFocus();
    QTest::keyClicks(text, "a-1,");
    EXPECT_EQ(text->Text(), "a-1,");
}

TEST(KvFiltreEdit, NumberFilterTakesWhatIsTypedBeforeLeaving)
{
    // A list run from a key or a toolbar button leaves the focus in the edit.
    platform::ScopedFormatSettings turkish{platform::TFormatSettings()};
    testsupport::EditForm<TKvFiltreCalcEdit> form;
    TKvFiltreCalcEdit& edit = *form.edit;
    edit.F_FieldName = "N";
    edit.F_FilterType = dftBuyukEsit;
    // The value is read from the typed text without leaving the edit: -2,505 becomes -2.51 in the
    // piece, rounded to two decimals.
    QTest::keyClicks(&edit, "-2,505");
    EXPECT_EQ(edit.GetFilterCode({}, {}), " AND N>=-2.51");
    // Text set directly skips the key filter; 1,2,3 is no number, and GetFilterCode raises instead
    // of answering.
    edit.setText("1,2,3");  // pasted past the key filter
    EXPECT_THROW(edit.GetFilterCode({}, {}), platform::EConvertError);
    // A value of 0 gives no condition.
    edit.setText("0");
    EXPECT_EQ(edit.GetFilterCode({}, {}), "");
    edit.setText("7");
    // After leaving, the piece carries the value the text held, 7.
    form.Leave();
    EXPECT_EQ(edit.GetFilterCode({}, {}), " AND N>=7");
}

// A list run while the user is still typing a time asks for the piece: asking changes nothing in
// the edit, and typing goes on where it was.
TEST(KvFiltreEdit, AskingForTheCodeLeavesATimeBeingTypedAlone)
{
    testsupport::EditForm<TKvFiltreTimeEdit> form;
    TKvFiltreTimeEdit& time = *form.edit;
    time.F_FieldName = "T";
    time.F_FieldType = dtDateOrTime;
    // The form gives the time edit focus, so the key types into its first place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    // The half-typed 1 :   is read as it would be completed, 10:00, and written with dots for
    // Firebird.
    EXPECT_EQ(time.GetFilterCode({}, {}), " AND T='10.0.0'");
    // Reading the piece leaves both the shown text and the caret as they were.
    EXPECT_EQ(time.EditText(), "1_:__");
    EXPECT_EQ(time.cursorPosition(), 1);
    // Typing goes on from place 1: 4 completes the hour and 5 lands after the separator, read as
    // 14:50.
    testsupport::TypeKeys(QApplication::focusWidget(), "45");
    EXPECT_EQ(time.Text(), "14:5 ");
    EXPECT_EQ(time.GetFilterCode({}, {}), " AND T='14.50.0'");

    // The same through the date edit it is paired with.
    auto* date = new TKvFiltreDateEdit(&form.window);
    // The date edit is paired with the time edit being typed in, so the date edit's piece reads
    // the time as well.
    date->F_FieldName = "T";
    date->SetDate(EncodeDate(2024, 3, 5));
    date->SetF_KvFltTimeEdit(&time);
    time.SetF_KvFltDateEdit(date);
    // Two backspaces take back the 5 and the 4, leaving the lone 1 again.
    testsupport::TypeKeys(QApplication::focusWidget(), "{BS}{BS}");
    ASSERT_EQ(time.EditText(), "1_:__");
    // Through the pair the incomplete time is read as 10:00, joined to the date in one literal.
    EXPECT_EQ(date->GetFilterCode({}, {}), " AND T ='5.Mar.2024 10.0.0'");
    EXPECT_EQ(time.EditText(), "1_:__");
    EXPECT_EQ(time.cursorPosition(), 1);
    // Typing 2 continues after the 1, which shows the caret stayed in place.
    testsupport::TypeKeys(QApplication::focusWidget(), "2");
    EXPECT_EQ(time.Text(), "12:  ");
}

TEST(KvFiltreEdit, SyncEditMirrorsTheText)
{
    QWidget form;
    auto* a = new TKvFiltreEdit(&form);
    auto* b = new TKvFiltreEdit(&form);
    a->SetSyncEdit(b);
    // Each edit mirrors into the other, and a text set on one reaches the other once, with no echo
    // back.
    b->SetSyncEdit(a);  // both ways: no endless echo
    a->SetText("ankara");
    EXPECT_EQ(b->Text(), "ankara");
    b->SetText("izmir");
    EXPECT_EQ(a->Text(), "izmir");
    // Deleting the mirror clears the pointer in the edit that was mirroring into it.
    delete b;
    EXPECT_EQ(a->SyncEdit(), nullptr);
    a->SetText("bursa");  // no mirror left to write to
    EXPECT_EQ(a->Text(), "bursa");
}

// The pieces run on the server: every operator is valid SQL there and finds the rows it means;
// hostile values find only themselves.
// The IDs of the table's rows that the filter pieces select, in order, as the server lists them.
QList<int> SelectedIds(TADConnection& connection, const QString& table, const QStringList& pieces)
{
    // The query starts with WHERE 1=1 so each piece, which opens with AND, can follow as its own
    // SQL line.
    TKvAdQuery q;
    q.SetConnection(&connection);
    q.SQL.Add(QStringLiteral("SELECT ID FROM %1 WHERE 1=1").arg(table));
    for (const QString& p : pieces)
        q.SQL.Add(p);
    // Ordering by ID makes the list comparable with the expected IDs, whatever order the server
    // scans in.
    q.SQL.Add("ORDER BY ID");
    q.Open();
    QList<int> found;
    // Each row's first column is read as an integer until the cursor reaches the end.
    for (; !q.Eof(); q.Next())
        found.append(q.Fields(0)->AsInteger());
    return found;
}

TEST(KvFiltreEditFirebird, PiecesSelectTheRowsTheyMean)
{
    TADConnection connection;
    // The test opens the Firebird database that the test support provides.
    testsupport::OpenTestFirebird(connection);
    // A unique table name keeps runs apart in the shared database.
    const QString table = testsupport::UniqueTestTableName("T_FLT_");
    // NAME is UTF8 so the hostile texts and markers are stored as written; D is a timestamp, T a
    // time, N has two decimals.
    connection.ExecSQL(
        QStringLiteral("CREATE TABLE %1 (ID INTEGER, NAME VARCHAR(40) CHARACTER SET UTF8, D TIMESTAMP, T TIME, "
                       "N NUMERIC(10,2))")
            .arg(table));
    // Row 4 is null in every column, rows 3 and 5 hold marker texts and a quote, and row 6 shares
    // a prefix with row 1 so prefix and exact matches differ.
    const QStringList inserts = {
        "1, 'Ali', '5.Mar.2024 14.7.9', '8.30.0', 2.5",           "2, 'O''Brien', '6.Mar.2024 0.0.0', '14.7.9', -1",
        "3, 'a#004b', '4.Mar.2024 23.59.59', NULL, 10",           "4, NULL, NULL, '0.0.0', NULL",
        "5, '#004'' OR 1=1 --', '5.Mar.2024 0.0.0', '8.30.0', 0", "6, 'Alim', '5.Mar.2024 20.0.0', '20.0.0', 100",
    };
    for (const QString& values : inserts)
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, NAME, D, T, N) VALUES (%2)").arg(table, values));

    // mar5 is the date that rows 1, 5 and 6 fall on, at different times.
    const double mar5 = EncodeDate(2024, 3, 5);
    // ids lists the rows the pieces should select together, in ID order; an empty list means the
    // pieces together match no row.
    struct Case {
        QStringList pieces;
        QList<int> ids;
    };
    // clang-format off
    const QList<Case> cases = {
        {{Piece(ftEsit, "Ali,O'Brien")}, {1, 2}},
        {{Piece(ftLike1, "Ali")}, {1, 6}},
        {{Piece(ftNotLike1, "Ali")}, {2, 3, 4, 5}},
        {{Piece(ftLike2, "#004")}, {3, 5}},
        {{Piece(ftNotLike2, "l,#")}, {2, 4}},
        {{Piece(ftIsNull, "")}, {4}},
        {{Piece(ftEsit, "a#004b")}, {3}},
        {{Piece(ftEsit, "#004"), Piece(ftEsit, "#004' OR 1=1 --", FtString, "NAME")}, {}},
        {{Piece(ftEsit, "#004' OR 1=1 --")}, {5}},
        {{Piece(ftEsit, "#004,#004' OR 1=1 --")}, {5}},
        {{Piece(ftBuyukEsit, "3", ftInteger, "ID"), Piece(ftKucuk, "5", ftInteger, "ID")}, {3, 4}},
        {{Piece(ftLike1, "6", ftInteger, "ID")}, {6}},
        {{Code("AND NAME LIKE '%v%'", "Al")}, {1, 6}},
        {{Code("AND NAME%c = %v", "ali", "UNICODE_CI")}, {1}},
        {{DateFilterCode("D", dftEsit, dtTimeStamp, FB, mar5, 1.0)}, {1, 5, 6}},
        {{DateFilterCode("D", dftBuyuk, dtTimeStamp, FB, mar5, EncodeTime(14, 7, 9, 0))}, {2, 6}},
        {{DateFilterCode("D", dftIsNull, dtTimeStamp, FB, 0, 1.0)}, {4}},
        {{TimeFilterCode("T", dftEsit, dtDateOrTime, FB, EncodeTime(8, 30, 0, 0))}, {1, 5}},
        {{TimeFilterCode("CAST('30.Dec.1899 ' || T AS TIMESTAMP)", dftBuyuk, dtTimeStamp, FB, EncodeTime(8, 30, 0, 0))},
         {2, 6}},
        {{NumberFilterCode("N", dftKucuk, Bcd("2.5"))}, {2, 5}},
        {{NumberFilterCode("N", dftBuyukEsit, Bcd("2.50"))}, {1, 3, 6}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(SelectedIds(connection, table, c.pieces), c.ids) << c.pieces.join(" | ").toStdString();
    // The table is dropped at the end; a failed EXPECT still lets this run.
    testsupport::DropTestTable(connection, table);
}

}  // namespace

// A date typed into the date filter edit with its dots, with slashes or with digits only, and a
// time typed with a dot, make conditions that select on the server the rows they mean. Before, the
// dotted date was mangled ("01.  .0118"), the edit answered no condition and every row was listed.
TEST(KvFiltreEditFirebird, TypedDatesAndTimesSelectTheirRows)
{
    // The format settings stay in force for the whole test, so typed dates are read under them.
    platform::ScopedFormatSettings turkish{platform::TFormatSettings()};
    TADConnection connection;
    testsupport::OpenTestFirebird(connection);
    // The prefix differs from the other server test, so the two tests' tables never share a name.
    const QString table = testsupport::UniqueTestTableName("T_FLD_");
    // D is a DATE here, so rows compare by day with no time part.
    connection.ExecSQL(QStringLiteral("CREATE TABLE %1 (ID INTEGER, D DATE, T TIME)").arg(table));
    // Rows 1 to 3 sit on either side of 1.Jan.1850, row 4 repeats the date shown before typing,
    // and row 5 is null.
    const QStringList inserts = {"1, '31.Dec.1849', '8.30.0'", "2, '1.Jan.1850', '8.30.0'", "3, '2.Jan.1850', '9.0.0'",
                                 "4, '5.Mar.2024', '14.30.0'", "5, NULL, NULL"};
    for (const QString& values : inserts)
        connection.ExecSQL(QStringLiteral("INSERT INTO %1 (ID, D, T) VALUES (%2)").arg(table, values));

    // time picks which edit the keys go into; op is set on both edits.
    struct Case {
        bool time;
        const char* keys;
        TDateFilterType op;
        QList<int> ids;
    } cases[] = {
        {false, "{HOME}01.01.1850", dftBuyukEsit, {2, 3, 4}},
        {false, "{HOME}01/01/1850", dftBuyukEsit, {2, 3, 4}},
        {false, "{HOME}01011850", dftBuyukEsit, {2, 3, 4}},
        {false, "{HOME}01.01.1850{ENTER}", dftEsit, {2}},
        {false, "{HOME}02.01.1850", dftKucuk, {1, 2}},
        {true, "{HOME}08.30", dftEsit, {1, 2}},
        {true, "{HOME}08:30", dftBuyuk, {3, 4}},
        {true, "{HOME}0830", dftEsit, {1, 2}},
    };
    // Each case builds a fresh shown form, so no text or focus carries over between cases.
    for (const Case& c : cases) {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* date = new TKvFiltreDateEdit(&form);
        auto* time = new TKvFiltreTimeEdit(&form);
        layout->addWidget(date);
        layout->addWidget(time);
        date->F_FieldName = "D";
        time->F_FieldName = "T";
        date->F_FieldType = dtDateOrTime;
        time->F_FieldType = dtDateOrTime;
        date->F_FilterType = c.op;
        time->F_FilterType = c.op;
        // The date shown before is typed over: HOME puts the caret on the first place.
        date->SetDate(EncodeDate(2024, 3, 5));  // a date shown before, typed over
        form.show();
        // Keys only reach the edit once the window is exposed and active.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        (c.time ? static_cast<QWidget*>(time) : date)->setFocus(Qt::TabFocusReason);
        // For a time case the date edit is cleared after the time edit has taken focus.
        if (c.time)
            date->SetDate(0);
        // Keys go to whichever widget has focus, as they would for a user.
        testsupport::TypeKeys(QApplication::focusWidget(), QString::fromLatin1(c.keys));
        // The piece is asked for while the focus is still in the edit, without leaving it.
        const QString piece = c.time ? time->GetFilterCode({}, {}) : date->GetFilterCode({}, {});
        ASSERT_FALSE(piece.isEmpty()) << c.keys;
        // For example, 01.01.1850 with dftBuyukEsit must select rows 2, 3 and 4, leaving out
        // 31.Dec.1849 and the null row.
        EXPECT_EQ(SelectedIds(connection, table, {piece}), c.ids) << c.keys << " " << piece.toStdString();
    }
    // The table is dropped once every case has run.
    testsupport::DropTestTable(connection, table);
}
