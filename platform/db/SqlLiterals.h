#pragma once
// Values written as pieces of SQL text for the two dialects: filter conditions, date, time and
// number literals, quoted-or-NULL values, substring calls and INSERT statements, and the reverse
// readings of the date and number literals. Pure text: nothing here touches a database or depends
// on the user's locale. TKvGenelCmp's methods of the same names forward to them with its dialect
// and date-only setting; the filter edits write their date and time literals with them. They are the
// service component's builders (namespace kv), kept in the database layer so that the components
// below the service component can use them too.
//
// Every value that becomes a literal is quoted (single quotes, a quote inside doubled), so a value
// can never end its literal. Names of tables and fields must be identifiers.
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/core/DateTime.h"
#include "platform/db/DatabaseType.h"

class TField;
namespace platform {
class TStringList;
}

namespace kv {

// 'text' with every single quote doubled.
QString SQLQuoted(const QString& text);
// A value's literal in the library's source SQL, whose marker sections ("#001".."#004", paired) and
// named blocks ("!001!name" .. "!001") the dialect translation expands or removes wherever they stand,
// inside literals too: quoted as SQLQuoted, and split after every "#" or "!" that begins "#00" or
// "!00" ('a#' || '004'), so that no value opens or closes a section or block of the SQL around it.
// SQLValueBody is its inside, for a value that goes between quotes the SQL already has.
QString SQLValueQuoted(const QString& text);
QString SQLValueBody(const QString& text);

// One closed piece of SQL: something significant, no terminator, no comment (a "--" would hide the
// rest of its line), no comma outside parentheses, every literal, quoted name and parenthesis closed.
// The values of SQLInsertEkle and the pieces of a list form's filter must be such a piece.
bool IsOneExpression(const QString& value);

// A name, or names joined by "." (schema.table), each a plain identifier (a letter or "_", then
// letters, digits, "_" or "$") or a double-quoted one without the text of a marker ("#00", "!00").
bool IsSqlIdentifier(const QString& name);
// Raises platform::EConvertError naming what the text was meant to be when it is no identifier.
void CheckSqlIdentifier(const QString& name, const QString& what);

// The operators of a filter (the filter edits' TFilterType, in order).
enum SQLFiltreOperator {
    sfEsit,
    sfKucuk,
    sfBuyuk,
    sfEsitDegil,
    sfKucukEsit,
    sfBuyukEsit,
    sfLike1,
    sfNotLike1,
    sfLike2,
    sfNotLike2,
    sfIsNull,
    sfIsNotNull
};
// A value for a LIKE pattern: on SQL Server "[" opens a character class there, so it is written
// "[[]" (the bracket itself); other dialects take the value as it is.
QString LikeValue(const QString& value, TDatabaseType dialect);
// The condition tail written after a field name: "='v'", " LIKE 'v%'", " IS NULL", ... The value is
// quoted as SQLValueQuoted (the condition joins a query's source SQL); "%" and "_" in it keep their LIKE meaning, and
// on SQL Server a "[" in a LIKE value is written "[[]" so that it means itself there too. An operator outside 0..11
// gives "".
QString SQLFiltreKodOlustur(const QString& value, int op, TDatabaseType dialect);

// "5.Mar.2024" (English month abbreviations, no padding but a four-digit year: "1.Jan.0099"), unless
// dateOnly followed by " 14.7.9"
// on Firebird or " 14:7:9" on SQL Server (milliseconds dropped). A date of 0 or less (no date)
// gives emptyText.
QString SQLTarihCevir(platform::TDateTime date, const QString& emptyText, TDatabaseType dialect, bool dateOnly);
// The date literal quoted, or NULL for no date.
QString SQLTarihCevirQ(platform::TDateTime date, TDatabaseType dialect, bool dateOnly);

// The time of day "14.7.9" (Firebird) or "14:7:9" (SQL Server); the date part is ignored. The
// time edits' "no time" (exactly 1.0) gives "" (midnight is 0.0 and gives "0.0.0"); a value that is no
// date-time at all (NaN, an infinity) gives NULL, in these four builders alike.
QString SQLSaatCevir1(platform::TDateTime time, TDatabaseType dialect);
// A time field: NULL when the field is null, else its time of day unquoted.
QString SQLSaatCevir2(const TField* field, TDatabaseType dialect);
// A time field for an INSERT: NULL when null, else its time of day quoted.
QString SQLSaatCevirIns1(const TField* field, TDatabaseType dialect);
// A time for an INSERT: NULL for "no time" (1.0), else the time of day quoted.
QString SQLSaatCevirIns2(platform::TDateTime time, TDatabaseType dialect);

// The number with "." as its decimal separator, 15 significant digits, exponent form only where
// the general format chooses it ("1.5E-7"). Infinities and NaN are no numbers: NULL.
QString SQLSayiCevir(long double number);
// For an INSERT: NULL for 0, which means that no number is set, and for no number at all (infinities,
// NaN); else the number quoted.
QString SQLSayiCevirIns(long double number);

// NULL when the text is empty or blank or is the word null in any letter case (untrimmed), else the
// text itself, quoted when asked (as SQLValueQuoted: scripts and queries go through the dialect
// translation). Unquoted, the text goes in as SQL: only for the caller's own SQL.
QString SQLGetStr(const QString& text, bool quote);

// "SUBSTRING(e FROM s FOR l)" on Firebird, "SUBSTRING(e,s,l)" on SQL Server; the expression is
// quoted first when asked (a text rather than a column; as SQLValueQuoted).
QString SQLSubStr(const QString& expression, int start, int length, bool quote, TDatabaseType dialect);

// Adds "INSERT INTO T(A,B) VALUES(v1,v2);" as one line. The values go in as they are (literals the
// caller made with the builders above), so each must be one closed expression (no ";", comment or
// comma outside parentheses, every literal and parenthesis closed); the table and field names must be
// identifiers. Raises platform::EConvertError, adding nothing, when the lists differ
// in length or are empty, or a name or value is refused.
void SQLInsertEkle(platform::TStringList& list, const QString& table, const QStringList& fields,
                   const QStringList& values);

// Reads a date literal of SQLTarihCevir ("5.Mar.2024", optionally " 14.7.9" or " 14:7:9"); blanks
// around are allowed; a year of one or two digits is placed as StrToDate places it. Anything else
// raises platform::EConvertError; the locale plays no part.
platform::TDateTime SQLDateStrToDate(const QString& text);
// Reads a number with "." as its decimal separator; a text that is no such number gives the default.
long double SQLdenSayiCevir(const QString& text, long double defaultValue);

}  // namespace kv
