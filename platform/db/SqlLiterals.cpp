/*
 * Builds pieces of SQL text from values: quoted literals, filter condition tails, date, time and
 * number literals, substring calls and INSERT lines, plus readers for the date and number
 * literals. Checks on caller-given pieces rest on SqlTokens: IsOneExpression and IsSqlIdentifier
 * walk its tokens, and SQLInsertEkle runs every name and value through them before it adds
 * anything. Date output and SQLDateStrToDate share the fixed English month table and the dialect's
 * time separator, and the reader's pattern is shaped to accept what SQLTarihCevir writes.
 */
#include "platform/db/SqlLiterals.h"

#include <QRegularExpression>

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Field.h"
#include "platform/db/SqlScanner.h"

namespace kv {

namespace {

// Date literals never depend on the user's language.
const char* const kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QChar TimeSeparator(TDatabaseType dialect)
{
    // Every dialect other than SQL Server gets '.'.
    return dialect == TDatabaseType::dbtSQLServer ? QLatin1Char(':') : QLatin1Char('.');
}

// The time of day, whatever the date: "h.m.s" or "h:m:s" without padding. A value that is no date-time
// at all (NaN, an infinity, out of range) has no time of day: NULL.
QString TimeOfDay(platform::TDateTime value, TDatabaseType dialect)
{
    if (!platform::IsValidDateTime(value))
        return QStringLiteral("NULL");
    int h = 0, m = 0, s = 0, ms = 0;
    platform::DecodeTime(value, h, m, s, ms);
    const QChar sep = TimeSeparator(dialect);
    // No zero padding and no milliseconds: 14:07:09.250 gives "14.7.9", or "14:7:9" on SQL Server.
    return QString::number(h) + sep + QString::number(m) + sep + QString::number(s);
}

// Only a blank date means none: a day before 30 Dec 1899 is a date like any other.
bool NoDate(platform::TDateTime value) { return value == 0 || !platform::IsValidDateTime(value); }

// No time is set: the time edits hold exactly 1.0 then.
bool NoTime(platform::TDateTime value) { return value == 1.0; }

// A time of day quoted; NULL stays bare.
QString Quoted(const QString& timeOfDay)
{
    // Compares with the exact text TimeOfDay returns for an invalid value, so NULL is never
    // wrapped in quotes.
    return timeOfDay == QLatin1String("NULL") ? timeOfDay : SQLQuoted(timeOfDay);
}

using platform::db::SqlTokenKind;
using platform::db::SqlTokens;

}  // namespace

QString LikeValue(const QString& value, TDatabaseType dialect)
{
    if (dialect != TDatabaseType::dbtSQLServer)
        return value;
    QString v = value;
    // Each "[" becomes a one-character class that matches the bracket itself: "a[b" gives "a[[]b".
    return v.replace(QLatin1String("["), QLatin1String("[[]"));
}

bool IsOneExpression(const QString& value)
{
    const SqlTokens t(value);
    bool significant = false;
    int depth = 0;
    for (int i = 0; i < t.Count(); ++i) {
        const SqlTokenKind kind = t.Kind(i);
        // An unclosed literal, quoted name or comment, a terminator, or any comment at all refuses
        // the value at once.
        if (!t[i].closed || kind == SqlTokenKind::Terminator || kind == SqlTokenKind::LineComment ||
            kind == SqlTokenKind::BlockComment)
            return false;
        // depth counts open parentheses; a ')' that would take it below zero, as in "a)(b", or a
        // comma at depth 0, as in "1,2", means more than one expression.
        if (t.IsChar(i, '('))
            ++depth;
        else if (t.IsChar(i, ')') && --depth < 0)
            return false;
        else if (t.IsChar(i, ',') && depth == 0)
            return false;
        significant = significant || t[i].Significant();
    }
    // Blank text (nothing significant) and an unbalanced '(' such as "f(1" fail here.
    return significant && depth == 0;
}

QString SQLQuoted(const QString& text)
{
    QString quoted = text;
    // Doubling each quote keeps the value inside its literal: O'Neil becomes 'O''Neil'.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString SQLValueBody(const QString& text)
{
    QString body;
    body.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            body += QLatin1String("''");
            continue;
        }
        body += c;
        // "#00" opens or closes a marker section, "!00" a named block's tag.
        if ((c == QLatin1Char('#') || c == QLatin1Char('!')) && text.mid(i + 1, 2) == QLatin1String("00"))
            body += QLatin1String("' || '");
    }
    return body;
}

QString SQLValueQuoted(const QString& text) { return QLatin1Char('\'') + SQLValueBody(text) + QLatin1Char('\''); }

bool IsSqlIdentifier(const QString& name)
{
    // Names and dots in turn, nothing else: no blank, no literal, no operator.
    const SqlTokens t(name);
    // A valid name alternates name, dot, name, so the token count must be odd: "a.b" has three
    // tokens, "a." has two.
    if (t.Count() % 2 == 0)
        return false;
    for (int i = 0; i < t.Count(); ++i) {
        if (i % 2 == 1) {
            if (!t.IsChar(i, '.'))
                return false;
        } else if (!(t.Kind(i) == SqlTokenKind::Word ||
                     (t.Kind(i) == SqlTokenKind::QuotedIdentifier && t[i].closed && t.Length(i) > 2))) {
            return false;
        } else if (t.Text(i).contains(u"#00") || t.Text(i).contains(u"!00")) {
            // The dialect translation would expand the marker into another name.
            return false;
        }
    }
    return true;
}

void CheckSqlIdentifier(const QString& name, const QString& what)
{
    if (!IsSqlIdentifier(name))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid %2 name").arg(name, what));
}

QString SQLFiltreKodOlustur(const QString& value, int op, TDatabaseType dialect)
{
    // Only the LIKE cases use this; the comparison operators quote the raw value, so a "[" there
    // stays as it is.
    const QString like = LikeValue(value, dialect);
    switch (op) {
    case sfEsit:
        return QLatin1String("=") + SQLValueQuoted(value);
    case sfKucuk:
        return QLatin1String("<") + SQLValueQuoted(value);
    case sfBuyuk:
        return QLatin1String(">") + SQLValueQuoted(value);
    case sfEsitDegil:
        return QLatin1String("<>") + SQLValueQuoted(value);
    case sfKucukEsit:
        return QLatin1String("<=") + SQLValueQuoted(value);
    case sfBuyukEsit:
        return QLatin1String(">=") + SQLValueQuoted(value);
    case sfLike1:
        // sfLike1 matches values that begin with the value ("abc%"); the sfLike2 cases below match
        // values that contain it ("%abc%").
        return QLatin1String(" LIKE ") + SQLValueQuoted(like + QLatin1Char('%'));
    case sfNotLike1:
        return QLatin1String(" NOT LIKE ") + SQLValueQuoted(like + QLatin1Char('%'));
    case sfLike2:
        return QLatin1String(" LIKE ") + SQLValueQuoted(QLatin1Char('%') + like + QLatin1Char('%'));
    case sfNotLike2:
        return QLatin1String(" NOT LIKE ") + SQLValueQuoted(QLatin1Char('%') + like + QLatin1Char('%'));
    case sfIsNull:
        return QStringLiteral(" IS NULL");
    case sfIsNotNull:
        return QStringLiteral(" IS NOT NULL");
    default:
        return QString();
    }
}

QString SQLTarihCevir(platform::TDateTime date, const QString& emptyText, TDatabaseType dialect, bool dateOnly)
{
    // Zero or a value that is no date-time gives emptyText; a negative date, before 30 Dec 1899,
    // is still written.
    if (NoDate(date))
        return emptyText;
    int year = 0, month = 0, day = 0;
    platform::DecodeDate(date, year, month, day);
    // Four digits always: the server reads a year of one or two digits as one of this century.
    QString result = QString::number(day) + QLatin1Char('.') + QLatin1String(kMonthAbbreviations[month - 1]) +
                     QLatin1Char('.') + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    if (!dateOnly)
        result += QLatin1Char(' ') + TimeOfDay(date, dialect);
    return result;
}

QString SQLTarihCevirQ(platform::TDateTime date, TDatabaseType dialect, bool dateOnly)
{
    // Checked here because SQLTarihCevir would return the empty emptyText, which SQLQuoted would
    // turn into ''.
    if (NoDate(date))
        return QStringLiteral("NULL");
    return SQLQuoted(SQLTarihCevir(date, QString(), dialect, dateOnly));
}

QString SQLSaatCevir1(platform::TDateTime time, TDatabaseType dialect)
{
    // A value that is no date-time passes NoTime and comes back from TimeOfDay as a bare NULL.
    return NoTime(time) ? QString() : TimeOfDay(time, dialect);
}

QString SQLSaatCevir2(const TField* field, TDatabaseType dialect)
{
    // A missing field is treated like a null one.
    if (!field || field->IsNull())
        return QStringLiteral("NULL");
    return TimeOfDay(field->AsDateTime(), dialect);
}

QString SQLSaatCevirIns1(const TField* field, TDatabaseType dialect)
{
    if (!field || field->IsNull())
        return QStringLiteral("NULL");
    return Quoted(TimeOfDay(field->AsDateTime(), dialect));
}

QString SQLSaatCevirIns2(platform::TDateTime time, TDatabaseType dialect)
{
    return NoTime(time) ? QStringLiteral("NULL") : Quoted(TimeOfDay(time, dialect));
}

QString SQLSayiCevir(long double number)
{
    // The value is narrowed to double before the check and the formatting, so precision beyond
    // double is lost.
    const double value = static_cast<double>(number);
    if (!std::isfinite(value))
        return QStringLiteral("NULL");
    QString text = platform::FloatToStr(value);
    // Whatever FormatSettings' decimal separator is, each occurrence becomes '.': with ',' the
    // text "1,5" becomes "1.5".
    return text.replace(platform::FormatSettings().DecimalSeparator, QLatin1Char('.'));
}

QString SQLSayiCevirIns(long double number)
{
    // Zero counts as no number, so 0 goes into an INSERT as NULL, not '0'.
    if (number == 0 || !std::isfinite(static_cast<double>(number)))
        return QStringLiteral("NULL");
    return SQLQuoted(SQLSayiCevir(number));
}

QString SQLGetStr(const QString& text, bool quote)
{
    // The null test is on the untrimmed text: " NULL" is neither blank nor equal to NULL, so it
    // goes through as text.
    if (text.trimmed().isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NULL");
    return quote ? SQLValueQuoted(text) : text;
}

QString SQLSubStr(const QString& expression, int start, int length, bool quote, TDatabaseType dialect)
{
    const QString e = quote ? SQLValueQuoted(expression) : expression;
    if (dialect == TDatabaseType::dbtSQLServer)
        return QStringLiteral("SUBSTRING(%1,%2,%3)").arg(e).arg(start).arg(length);
    return QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(e).arg(start).arg(length);
}

void SQLInsertEkle(platform::TStringList& list, const QString& table, const QStringList& fields,
                   const QStringList& values)
{
    // Every check runs before list.Add, so a refused call leaves the list unchanged.
    if (fields.size() != values.size())
        throw platform::EConvertError(
            QStringLiteral("INSERT INTO %1: %2 fields but %3 values").arg(table).arg(fields.size()).arg(values.size()));
    if (fields.isEmpty())
        throw platform::EConvertError(QStringLiteral("INSERT INTO %1: no fields").arg(table));
    CheckSqlIdentifier(table, QStringLiteral("table"));
    for (const QString& field : fields)
        CheckSqlIdentifier(field, QStringLiteral("field"));
    for (const QString& value : values)
        if (!IsOneExpression(value))
            throw platform::EConvertError(QStringLiteral("INSERT INTO %1: '%2' is not one value").arg(table, value));
    // Example: table T, fields A,B and values 1,'x' give "INSERT INTO T(A,B) VALUES(1,'x');".
    list.Add(QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                 .arg(table, fields.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

platform::TDateTime SQLDateStrToDate(const QString& text)
{
    // \5 makes the second time separator repeat the first, so "14.7:9" is refused; the date parts
    // take dots only.
    static const QRegularExpression literal(QStringLiteral(
        "^\\s*(\\d{1,2})\\.([A-Za-z]{3})\\.(\\d{1,4})(?:\\s+(\\d{1,2})([.:])(\\d{1,2})\\5(\\d{1,2}))?\\s*$"));
    const auto invalid = [&] { return platform::EConvertError(QStringLiteral("'%1' is not a valid date").arg(text)); };
    const QRegularExpressionMatch m = literal.match(text);
    if (!m.hasMatch())
        throw invalid();
    int month = 0;
    // Matching ignores case: "mar" and "MAR" both give 3; an unknown abbreviation leaves month 0
    // and is refused below.
    for (int i = 0; i < 12; ++i)
        if (m.captured(2).compare(QLatin1String(kMonthAbbreviations[i]), Qt::CaseInsensitive) == 0)
            month = i + 1;
    // A year of one or two digits is read as the date reading reads it (within 50 years of today).
    int year = m.captured(3).toInt();
    // Length, not value, decides: "0099" stays year 99 while "99" is expanded.
    if (m.captured(3).size() <= 2)
        year = platform::ExpandTwoDigitYear(year);
    platform::TDateTime date = 0;
    // TryEncodeDate refuses impossible days such as "31.Feb.2024".
    if (month == 0 || !platform::TryEncodeDate(year, month, m.captured(1).toInt(), date))
        throw invalid();
    if (m.captured(4).isEmpty())
        return date;
    const int h = m.captured(4).toInt(), n = m.captured(6).toInt(), s = m.captured(7).toInt();
    // The pattern allows two digits per time part, so the ranges are checked here: "24.0.0" is
    // refused.
    if (h > 23 || n > 59 || s > 59)
        throw invalid();
    return platform::ComposeDateTime(date, platform::EncodeTime(h, n, s, 0));
}

long double SQLdenSayiCevir(const QString& text, long double defaultValue)
{
    const QChar sep = platform::FormatSettings().DecimalSeparator;
    // Text that already holds the local separator, when that separator is not '.', is refused:
    // with ',' the text "1,5" gives the default, not 1.5.
    if (sep != QLatin1Char('.') && text.contains(sep))
        return defaultValue;
    QString t = text;
    // The '.' is turned into the FormatSettings separator before parsing, so "1.5" under a ','
    // setting is parsed as "1,5".
    t.replace(QLatin1Char('.'), sep);
    double value = 0;
    // Parsed as a double, so the result carries only double precision.
    return platform::TryStrToFloat(t, value) ? value : defaultValue;
}

}  // namespace kv
