#include "text/SqlText.h"

#include <algorithm>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/Params.h"
#include "platform/db/SqlLiterals.h"
#include "platform/db/SqlScanner.h"
#include "text/SqlDialect.h"

using platform::db::SqlTokenKind;
using platform::db::SqlTokens;

namespace kv {

namespace {

// How deep in parentheses each token stands (a parenthesis counts as outside itself).
std::vector<int> Depths(const SqlTokens& t)
{
    std::vector<int> depth(size_t(t.Count()), 0);
    int d = 0;
    for (int i = 0; i < t.Count(); ++i) {
        if (t.IsChar(i, ')') && d > 0)
            --d;
        depth[size_t(i)] = d;
        if (t.IsChar(i, '('))
            ++d;
    }
    return depth;
}

bool IsWordIn(const SqlTokens& t, int i, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* w : words)
        if (t.IsWord(i, w))
            return true;
    return false;
}

// A row limit word of the outer query; "NULLS FIRST" of an ORDER BY is none.
bool LimitWordAtTop(const QString& sql, std::initializer_list<const char16_t*> words)
{
    const SqlTokens t(sql);
    const std::vector<int> depth = Depths(t);
    for (int i = 0; i < t.Count(); ++i)
        if (depth[size_t(i)] == 0 && IsWordIn(t, i, words) && !t.IsWord(t.PrevSignificant(i - 1), u"NULLS"))
            return true;
    return false;
}

// The tokens of a list of lines joined with CR LF, with the line each token starts on.
struct LineTokens {
    explicit LineTokens(const platform::TStringList& lines) : tokens(lines.Text()), depth(Depths(tokens))
    {
        qsizetype start = 0;
        for (const QString& line : lines) {
            lineStart.push_back(start);
            start += line.size() + 2;
        }
    }
    int LineOf(int token) const
    {
        const auto it = std::upper_bound(lineStart.begin(), lineStart.end(), tokens.Offset(token));
        return int(it - lineStart.begin()) - 1;
    }
    // The first line, other than those excluded, whose first significant tokens are the outer query's
    // words a and b (ORDER BY, GROUP BY); -1 when none.
    int LineBeginningWith(const char16_t* a, const char16_t* b, const std::vector<int>& excluded) const
    {
        int line = -1;
        for (int i = 0; i < tokens.Count(); ++i) {
            if (!tokens[i].Significant() || LineOf(i) == line)
                continue;
            line = LineOf(i);  // i is the line's first significant token
            if (depth[size_t(i)] == 0 && tokens.IsWord(i, a) && tokens.IsWord(tokens.NextSignificant(i + 1), b) &&
                std::find(excluded.begin(), excluded.end(), line) == excluded.end())
                return line;
        }
        return -1;
    }
    // The first line, other than those excluded, holding a word of the outer query; -1 when none.
    int LineHolding(const char16_t* word, const std::vector<int>& excluded) const
    {
        for (int i = 0; i < tokens.Count(); ++i)
            if (depth[size_t(i)] == 0 && tokens.IsWord(i, word) &&
                std::find(excluded.begin(), excluded.end(), LineOf(i)) == excluded.end())
                return LineOf(i);
        return -1;
    }

    SqlTokens tokens;
    std::vector<int> depth;
    std::vector<qsizetype> lineStart;
};

// The query reads FROM a derived table: "FROM (" in the outer query.
bool FromDerivedTable(const QString& sql)
{
    const SqlTokens t(sql);
    const std::vector<int> depth = Depths(t);
    for (int i = 0; i < t.Count(); ++i)
        if (depth[size_t(i)] == 0 && t.IsWord(i, u"FROM") && t.IsChar(t.NextSignificant(i + 1), '('))
            return true;
    return false;
}

// The outer query shows fewer or other rows than its FROM gives: GROUP BY, HAVING, SELECT DISTINCT
// or UNION. Its count and sums are taken over it as a derived table.
bool ListeTuretilmeli(const QString& sql)
{
    const SqlTokens t(sql);
    const std::vector<int> depth = Depths(t);
    for (int i = 0; i < t.Count(); ++i) {
        if (depth[size_t(i)] != 0)
            continue;
        if ((t.IsWord(i, u"GROUP") && t.IsWord(t.NextSignificant(i + 1), u"BY")) || t.IsWord(i, u"HAVING") ||
            t.IsWord(i, u"UNION") || (t.IsWord(i, u"SELECT") && t.IsWord(t.NextSignificant(i + 1), u"DISTINCT")))
            return true;
    }
    return false;
}

// The lines of the list as a derived table: its outer ORDER BY, which neither dialect needs there and
// SQL Server refuses, goes with everything after it.
QStringList TuretilmisTablo(const platform::TStringList& lines)
{
    QString sql = lines.Text();
    const SqlTokens t(sql);
    const std::vector<int> depth = Depths(t);
    for (int i = 0; i < t.Count(); ++i)
        if (depth[size_t(i)] == 0 && t.IsWord(i, u"ORDER") && t.IsWord(t.NextSignificant(i + 1), u"BY")) {
            sql.truncate(t.Offset(i));
            break;
        }
    platform::TStringList body;
    body.SetText(sql);
    QStringList result = body.Lines();
    while (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

bool IsPasswordWord(const SqlTokens& t, int i)
{
    if (i < 0 || i >= t.Count())
        return false;
    if (t.Kind(i) == SqlTokenKind::Word)
        return KvIsPasswordName(t.Text(i).toString());
    return t.Kind(i) == SqlTokenKind::QuotedIdentifier && KvIsPasswordName(t.Text(i).toString());
}

}  // namespace

bool SQLSatirDondurur(const QString& sql)
{
    const SqlTokens t(sql);
    const int first = t.NextSignificant(0);
    if (IsWordIn(t, first, {u"INSERT", u"UPDATE", u"DELETE", u"MERGE"})) {
        for (int i = first; i < t.Count(); ++i)
            if (t.IsWord(i, u"RETURNING"))
                return true;
        return false;
    }
    for (int i = first; i < t.Count(); ++i)
        if (t.IsWord(i, u"SELECT"))
            return true;
    return false;
}

bool SatirSinirli(const QString& sql, TDatabaseType dialect)
{
    if (dialect == TDatabaseType::dbtSQLServer)
        return LimitWordAtTop(sql, {u"TOP"});
    return LimitWordAtTop(sql, {u"FIRST", u"ROWS"});
}

bool IsSQLFirst(const QString& sql) { return LimitWordAtTop(sql, {u"FIRST", u"TOP", u"ROWS"}); }

QString QueryMathAyarlaBase(platform::TStringList& lines, TDatabaseType dialect)
{
    if (SatirSinirli(lines.Text(), dialect)) {
        lines.Insert(0, QStringLiteral("SELECT * FROM "));
        lines.Insert(1, QStringLiteral("( "));
        lines.Add(QStringLiteral(") MTH"));
    } else {
        // An aggregate needs no order: the ORDER BY line, the GROUP BY line and the line with the
        // ORDER BY's direction go, in that order.
        const LineTokens t(lines);
        std::vector<int> gone;
        for (int line : {t.LineBeginningWith(u"ORDER", u"BY", gone), t.LineBeginningWith(u"GROUP", u"BY", gone)})
            if (line >= 0)
                gone.push_back(line);
        if (const int line = t.LineHolding(u"DESC", gone); line >= 0)
            gone.push_back(line);
        std::sort(gone.begin(), gone.end(), std::greater<>());
        for (int line : gone)
            lines.Delete(line);
    }
    return platform::JoinLinesCrLf(lines.Lines()).chopped(lines.IsEmpty() ? 0 : 2);
}

void SayimSQLHazirla(platform::TStringList& lines, const QString& afterFrom, const QString& countExpr,
                     TDatabaseType dialect)
{
    const bool limited = SatirSinirli(lines.Text(), dialect);
    if (!limited && ListeTuretilmeli(lines.Text())) {
        const QStringList body = TuretilmisTablo(lines);
        lines.Clear();
        lines.AddStrings(QStringList{QStringLiteral("SELECT COUNT (%1) FROM (").arg(countExpr)} + body +
                         QStringList{QStringLiteral(") CNT")});
        return;
    }
    QueryMathAyarlaBase(lines, dialect);
    if (!limited && FromDerivedTable(lines.Text())) {
        lines.Insert(0, QStringLiteral("SELECT COUNT (%1) FROM (").arg(countExpr));
        lines.Add(QStringLiteral(") CNT"));
        return;
    }
    // The first line holds SELECT, the columns and FROM; a limited query counts its derived table.
    const QString first = QStringLiteral("SELECT COUNT(%1) FROM %2").arg(countExpr, limited ? QString() : afterFrom);
    if (lines.IsEmpty())
        lines.Add(first);
    else
        lines.SetStrings(0, first);
}

void ToplamSQLHazirla(platform::TStringList& lines, const QString& firstLine, const QString& extraLine,
                      TDatabaseType dialect)
{
    if (!SatirSinirli(lines.Text(), dialect) && ListeTuretilmeli(lines.Text())) {
        // The first line's columns, over the list as it shows.
        const SqlTokens t(firstLine);
        const std::vector<int> depth = Depths(t);
        QString columns = firstLine;
        for (int i = 0; i < t.Count(); ++i)
            if (depth[size_t(i)] == 0 && t.IsWord(i, u"FROM")) {
                columns = firstLine.left(t.Offset(i));
                break;
            }
        const QStringList body = TuretilmisTablo(lines);
        lines.Clear();
        lines.AddStrings(QStringList{columns.trimmed() + QStringLiteral(" FROM (")} + body +
                         QStringList{QStringLiteral(") MTH")});
    } else {
        QueryMathAyarlaBase(lines, dialect);
        if (lines.IsEmpty())
            lines.Add(firstLine);
        else
            lines.SetStrings(0, firstLine);
    }
    if (!extraLine.trimmed().isEmpty())
        lines.Add(extraLine);
}

QString KayitSayisiSQL(const QString& table, const QString& countExpr, const QString& condition)
{
    QString prefix;
    if (!condition.trimmed().isEmpty()) {
        const SqlTokens t(condition);
        if (!t.IsWord(t.NextSignificant(0), u"WHERE"))
            prefix = QStringLiteral("WHERE ");
    }
    return QStringLiteral("SELECT COUNT(%1) FROM %2 %3%4").arg(countExpr, table, prefix, condition);
}

QString NewKoduSQL(const QString& generator, qint64 increment, TDatabaseType dialect)
{
    CheckSqlIdentifier(generator, QStringLiteral("generator"));
    if (dialect == TDatabaseType::dbtSQLServer)
        return QStringLiteral(
                   "DECLARE @GEN_VALUE2 BIGINT EXECUTE SP_GEN_ID @GEN_NAME=%1,@INCREMENT=%2,"
                   "@GEN_VALUE=@GEN_VALUE2 OUTPUT SELECT @GEN_VALUE2")
            .arg(SQLQuoted(generator))
            .arg(increment);
    return QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(increment);
}

QString KayitKilitSQL(const QString& table, const QString& field, const QString& keyField, qint64 keyValue,
                      TDatabaseType dialect)
{
    CheckSqlIdentifier(table, QStringLiteral("table"));
    CheckSqlIdentifier(field, QStringLiteral("field"));
    CheckSqlIdentifier(keyField, QStringLiteral("field"));
    if (dialect == TDatabaseType::dbtSQLServer)
        return QStringLiteral("SELECT %1 FROM %2 WITH (UPDLOCK, ROWLOCK) WHERE %3=%4")
            .arg(field, table, keyField)
            .arg(keyValue);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4 WITH LOCK").arg(field, table, keyField).arg(keyValue);
}

QString KomsuKayitSQL(const QString& table, const QString& keyField, qint64 currentKey, const QString& condition,
                      KomsuKayit which)
{
    CheckSqlIdentifier(table, QStringLiteral("table"));
    CheckSqlIdentifier(keyField, QStringLiteral("field"));
    const QString select = QStringLiteral("SELECT FIRST 1 %1 FROM %2").arg(keyField, table);
    switch (which) {
    case KomsuKayit::Ilk:
        return select + QStringLiteral(" WHERE 1=1 %1 ORDER BY %2").arg(condition, keyField);
    case KomsuKayit::Son:
        return select + QStringLiteral(" WHERE 1=1 %1 ORDER BY %2 DESC").arg(condition, keyField);
    case KomsuKayit::Onceki:
        return select + QStringLiteral(" WHERE %1<%2 %3 ORDER BY %1 DESC").arg(keyField).arg(currentKey).arg(condition);
    case KomsuKayit::Sonraki:
        break;
    }
    return select + QStringLiteral(" WHERE %1>%2 %3 ORDER BY %1").arg(keyField).arg(currentKey).arg(condition);
}

QString GetTableSuffix(qint64 user, TDatabaseType dialect)
{
    return dialect == TDatabaseType::dbtSQLServer ? QStringLiteral("_%1").arg(user) : QString();
}

QString EmptyTempTableSQL(const QString& table, qint64 user, TDatabaseType dialect)
{
    CheckSqlIdentifier(table, QStringLiteral("table"));
    if (dialect == TDatabaseType::dbtFirebird)
        return QStringLiteral("DELETE FROM %1 WHERE USERID=%2").arg(table).arg(user);
    return QStringLiteral("DROP TABLE %1%2").arg(table, GetTableSuffix(user, dialect));
}

QString EnDeCryptSQL(const QString& text, int number, TDatabaseType dialect)
{
    const QString call = QStringLiteral("SELECT ENDECRYPT(%1,%2)").arg(SQLValueQuoted(text)).arg(number);
    return dialect == TDatabaseType::dbtSQLServer ? call : call + QStringLiteral(" FROM RDB$DATABASE");
}

QString AliasReplaceStr(const QString& text, const QStringList& oldAliases, const QStringList& newAliases,
                        TDatabaseType dialect)
{
    if (newAliases.size() < oldAliases.size())
        throw platform::EConvertError(
            QStringLiteral("%1 aliases to replace but %2 new ones").arg(oldAliases.size()).arg(newAliases.size()));
    for (const QString& alias : newAliases.mid(0, oldAliases.size()))
        CheckSqlIdentifier(alias, QStringLiteral("alias"));
    const SqlTokens t(text);
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < t.Count(); ++i) {
        const QStringView token = t.Text(i);
        const SqlTokenKind kind = t.Kind(i);
        if ((kind == SqlTokenKind::Word || kind == SqlTokenKind::QuotedIdentifier) && t.IsChar(i + 1, '.')) {
            const auto matches = [&](const QString& alias) {
                return kind == SqlTokenKind::Word ? token.compare(alias, Qt::CaseInsensitive) == 0 : token == alias;
            };
            const auto it = std::find_if(oldAliases.begin(), oldAliases.end(), matches);
            if (it != oldAliases.end()) {
                out += newAliases.at(int(it - oldAliases.begin()));
                continue;
            }
        }
        if (dialect == TDatabaseType::dbtSQLServer && kind == SqlTokenKind::Word && token.startsWith(u"PTMP_")) {
            out += QLatin1String("##");
            out += token.mid(5);
            continue;
        }
        out += token;
    }
    return out;
}

QStringList SkriptSatirlari(const QList<const platform::TStringList*>& lists, const QString& terminator,
                            const QString& driverName, TDatabaseType dialect)
{
    QStringList lines;
    for (const platform::TStringList* list : lists)
        if (list)
            for (const QString& line : *list)
                lines << line + terminator;
    lines = platform::SplitLines(ConvertSQLDialect(driverName, platform::JoinLinesCrLf(lines)));
    if (dialect == TDatabaseType::dbtSQLServer)
        lines.prepend(QStringLiteral("SET NOCOUNT ON;"));
    return lines;
}

QString SifreleriGizle(const QString& sql)
{
    const SqlTokens t(sql);
    // What becomes of each token: kept, written as the mask, or left out (the rest of a masked value).
    enum Fate : unsigned char { Keep, Mask, Drop };
    std::vector<Fate> fate(size_t(t.Count()), Keep);
    const auto hide = [&](int first, int last) {
        fate[size_t(first)] = Mask;
        for (int i = first + 1; i <= last; ++i)
            fate[size_t(i)] = Drop;
    };
    // A literal continued with "|| 'more'" (a value written in pieces): the last piece.
    const auto lastPiece = [&](int i) {
        for (;;) {
            const int bar = t.NextSignificant(i + 1);
            const int next = t.NextSignificant(bar + 2);
            if (!t.IsChar(bar, '|') || !t.IsChar(bar + 1, '|') || t.Kind(next) != SqlTokenKind::String)
                return i;
            i = next;
        }
    };
    for (int i = 0; i < t.Count(); ++i) {
        if (t.Kind(i) == SqlTokenKind::String) {
            int before = t.PrevSignificant(i - 1);
            if (t.IsChar(before, '='))
                before = t.PrevSignificant(before - 1);
            if (IsPasswordWord(t, before)) {
                const int last = lastPiece(i);
                hide(i, last);
                i = last;
            }
            continue;
        }
        // INSERT INTO table (names) VALUES (values): a value stands apart from its name.
        if (!t.IsWord(i, u"INSERT") || !t.IsWord(t.NextSignificant(i + 1), u"INTO"))
            continue;
        int names = t.NextSignificant(i + 1);
        while (names < t.Count() && !t.IsChar(names, '(') && t.Kind(names) != SqlTokenKind::Terminator)
            ++names;
        const int namesEnd = t.MatchingParen(names);
        const int values = t.NextSignificant(t.NextSignificant(namesEnd + 1) + 1);
        if (namesEnd < 0 || !t.IsWord(t.NextSignificant(namesEnd + 1), u"VALUES") || !t.IsChar(values, '('))
            continue;
        std::vector<bool> secret;
        for (int n = names + 1; n < namesEnd; ++n)
            if (t.Kind(n) == SqlTokenKind::Word || t.Kind(n) == SqlTokenKind::QuotedIdentifier) {
                if (t.IsChar(t.NextSignificant(n + 1), '.'))
                    continue;  // a qualifier: the name follows
                secret.push_back(IsPasswordWord(t, n));
            }
        const int valuesEnd = t.MatchingParen(values);
        size_t column = 0;
        for (int v = values + 1; valuesEnd > 0 && v < valuesEnd; ++v) {
            if (!t[v].Significant())
                continue;
            // The value's tokens up to the comma (outside its parentheses) or the list's end.
            int last = v;
            for (int j = v; j < valuesEnd && !t.IsChar(j, ','); ++j) {
                if (t.IsChar(j, '('))
                    j = t.MatchingParen(j);  // closed: it lies inside the closed list
                if (t[j].Significant())
                    last = j;
            }
            if (column < secret.size() && secret[column])
                hide(v, last);
            ++column;
            v = t.NextSignificant(last + 1);  // the comma, or the list's end
        }
        i = std::max(i, valuesEnd);
    }
    QString out;
    out.reserve(sql.size());
    for (int i = 0; i < t.Count(); ++i) {
        if (fate[size_t(i)] == Mask)
            out += t.Kind(i) == SqlTokenKind::String ? QLatin1String("'******'") : QLatin1String("******");
        else if (fate[size_t(i)] == Keep)
            out += t.Text(i);
    }
    return out;
}

QString ParametreDegerleriyle(const QString& sql, const TParams& params)
{
    const SqlTokens t(sql);
    QString out;
    out.reserve(sql.size());
    for (int i = 0; i < t.Count(); ++i) {
        if (t.Kind(i) == SqlTokenKind::Parameter) {
            const QString name = t.Text(i).mid(1).toString();
            if (const TParam* p = params.FindParam(name)) {
                out += KvIsPasswordName(name) ? QStringLiteral("******") : p->AsString();
                continue;
            }
        }
        out += t.Text(i);
    }
    return SifreleriGizle(out);
}

}  // namespace kv

bool KvIsPasswordName(const QString& name)
{
    const QString n = name.toUpper();
    for (const char* word : {"PASS", "SIFRE", "ŞIFRE", "ŞİFRE", "PAROLA", "PWD"})
        if (n.contains(QString::fromUtf8(word)))
            return true;
    return false;
}
