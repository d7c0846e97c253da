#pragma once
// The SQL texts of the service component's statement runners, as plain functions: what a statement
// is, list queries prepared for an aggregate, counts, generators, row locks, work tables, scripts and
// the developer's dumps. Everything reads SQL through the one SQL scanner, so nothing here looks into
// a literal, a comment or a parameter name. TKvGenelCmp's runners build on them.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/DatabaseType.h"

class TParams;
namespace platform {
class TStringList;
}

namespace kv {

// Whether a statement gives rows to read (opened) or not (executed): INSERT, UPDATE, DELETE and
// MERGE are executed unless they return rows (RETURNING); other statements are opened when they
// hold a SELECT. Leading blanks and comments do not count.
bool SQLSatirDondurur(const QString& sql);

// The query limits its rows (FIRST or ROWS on Firebird, TOP on SQL Server) outside any subquery.
bool SatirSinirli(const QString& sql, TDatabaseType dialect);
// FIRST, TOP or ROWS outside any subquery, literal or comment.
bool IsSQLFirst(const QString& sql);

// Prepares a list query for an aggregate over all its rows, in place: a row-limited query becomes the
// derived table "SELECT * FROM ( ... ) MTH"; otherwise its ORDER BY line, its GROUP BY line and the
// line holding the direction (DESC) of its ORDER BY go. Only lines that begin with ORDER BY or GROUP
// BY, and a DESC of the outer query, count: a DESCRIPTION column stays. Returns the lines' text.
QString QueryMathAyarlaBase(platform::TStringList& lines, TDatabaseType dialect);

// Turns a list query into its count. A plain list (one SELECT whose first line holds its columns and
// FROM a table) keeps its lines without the ORDER BY, and its first line becomes
// "SELECT COUNT(expr) FROM " + afterFrom. Every other shape (row-limited, grouped, DISTINCT, HAVING,
// UNION, reading a derived table, a WITH before it) is counted as the rows it shows: the list becomes
// a derived table (its ORDER BY kept only where it picks the rows), every column of it named once,
// with the WITH moved in front.
void SayimSQLHazirla(platform::TStringList& lines, const QString& afterFrom, const QString& countExpr,
                     TDatabaseType dialect);
// Turns a list query into its sums: a plain list without its ORDER BY, whose first line becomes the
// given one; any other shape gives the first line's columns over the list as the derived table MTH
// (or named as the one qualifier those columns use). A non-blank extra line is added last.
void ToplamSQLHazirla(platform::TStringList& lines, const QString& firstLine, const QString& extraLine,
                      TDatabaseType dialect);
// "SELECT COUNT(expr) FROM table WHERE condition" ("WHERE " added unless the condition begins with it;
// nothing after the table for an empty condition).
QString KayitSayisiSQL(const QString& table, const QString& countExpr, const QString& condition);

// The next value of a generator (Firebird GEN_ID, SQL Server SP_GEN_ID); the name must be an
// identifier (platform::EConvertError otherwise).
QString NewKoduSQL(const QString& generator, qint64 increment, TDatabaseType dialect);
// Reads the key field of one row with a lock that lasts until the transaction ends: WITH LOCK on
// Firebird, UPDLOCK on SQL Server. Names must be identifiers.
QString KayitKilitSQL(const QString& table, const QString& field, const QString& keyField, qint64 keyValue,
                      TDatabaseType dialect);
// "" on Firebird (one shared work table), "_" + the user number on SQL Server (a table per user).
QString GetTableSuffix(qint64 user, TDatabaseType dialect);
// Empties a user's work table: his rows of the shared table on Firebird, his own table dropped on SQL
// Server. The table must be an identifier.
QString EmptyTempTableSQL(const QString& table, qint64 user, TDatabaseType dialect);
// The key of a neighbouring record of a one-record form, after the current key: the first or last key of
// the table, or the one before or after the current key, within the extra condition (empty or a filter
// fragment beginning with " AND "), each in key order. Names must be identifiers.
enum class KomsuKayit { Ilk, Son, Onceki, Sonraki };
QString KomsuKayitSQL(const QString& table, const QString& keyField, qint64 currentKey, const QString& condition,
                      KomsuKayit which);
// The database's ENDECRYPT function on a quoted text (as SQLValueQuoted, since the statement is
// translated; on SQL Server without a FROM: one row always).
QString EnDeCryptSQL(const QString& text, int number, TDatabaseType dialect);

// Every "ALIAS." (the alias a whole name, case ignored) outside literals and comments becomes
// "NEW.", per pair in order; on SQL Server names beginning "PTMP_" then begin "##" (temporary tables).
// The new names must be identifiers, at least as many as the old ones (platform::EConvertError).
QString AliasReplaceStr(const QString& text, const QStringList& oldAliases, const QStringList& newAliases,
                        TDatabaseType dialect);

// The lines of a script as they will run: every line of every list with the terminator after it, then
// the dialect translation for the driver, on SQL Server "SET NOCOUNT ON;" first.
QStringList SkriptSatirlari(const QList<const platform::TStringList*>& lists, const QString& terminator,
                            const QString& driverName, TDatabaseType dialect);

// The SQL with the value of every password written as '******': a literal that follows a word that
// names a password (KvIsPasswordName: PASSWORD 'x', SIFRE='x'). For dumps a developer reads.
QString SifreleriGizle(const QString& sql);
// The SQL with each ":NAME" replaced by the parameter's value as text (a password's as "******").
QString ParametreDegerleriyle(const QString& sql, const TParams& params);

}  // namespace kv

// Whether a name says password: it contains PASS, PWD, SIFRE, ŞİFRE or PAROLA, case ignored. Dumps
// never write such values.
bool KvIsPasswordName(const QString& name);
