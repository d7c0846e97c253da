#include "text/SqlText.h"

#include <algorithm>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/Params.h"
#include "platform/db/SqlLiterals.h"
#include "platform/db/SqlScanner.h"
#include "platform/db/TableAliases.h"
#include "text/SqlDialect.h"

using platform::db::SelectColumnRanges;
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

// A list query as its count and sums see it: the outer query that a WITH may precede, its columns and
// clauses, read through the scanner so that literals and comments never count.
class ListeSorgusu {
public:
    explicit ListeSorgusu(const QString& sql) : t_(sql), depth_(Depths(t_))
    {
        const int first = t_.NextSignificant(0);
        with_ = t_.IsWord(first, u"WITH") ? first : -1;
        // The outer SELECT: the first outside parentheses (a WITH's queries stand inside theirs).
        for (int i = first; i < t_.Count() && select_ < 0; ++i)
            if (depth_[size_t(i)] == 0 && t_.IsWord(i, u"SELECT"))
                select_ = i;
        if (select_ < 0)
            return;
        for (int i = select_ + 1; i < t_.Count(); ++i) {
            if (depth_[size_t(i)] != 0)
                continue;
            if (from_ < 0 && t_.IsWord(i, u"FROM"))
                from_ = i;
            else if (orderBy_ < 0 && t_.IsWord(i, u"ORDER") && t_.IsWord(t_.NextSignificant(i + 1), u"BY"))
                orderBy_ = i;
            // FIRST, SKIP, ROWS, OFFSET and FETCH of Firebird, TOP of SQL Server, LIMIT of SQLite;
            // "NULLS FIRST" is an order.
            if (IsWordIn(t_, i, {u"FIRST", u"SKIP", u"ROWS", u"TOP", u"OFFSET", u"FETCH", u"LIMIT"}) &&
                !t_.IsWord(t_.PrevSignificant(i - 1), u"NULLS"))
                limited_ = true;
            if ((t_.IsWord(i, u"GROUP") && t_.IsWord(t_.NextSignificant(i + 1), u"BY")) ||
                IsWordIn(t_, i, {u"HAVING", u"UNION", u"INTERSECT", u"EXCEPT", u"DISTINCT"}))
                grouped_ = true;
        }
        if (!grouped_ && AggregatesAllRows())
            grouped_ = true;
    }

    bool Found() const { return select_ >= 0; }
    bool Limited() const { return limited_; }
    // Line 0 can be rebuilt as list queries lay it out: one plain query (no WITH, no row limit, no
    // grouping, DISTINCT or UNION) whose line 0 holds its SELECT and its FROM, and that FROM a table.
    bool Plain(const platform::TStringList& lines) const
    {
        if (select_ < 0 || from_ < 0 || with_ >= 0 || limited_ || grouped_ ||
            t_.IsChar(t_.NextSignificant(from_ + 1), '('))
            return false;
        const qsizetype firstLineEnd = lines.IsEmpty() ? 0 : lines[0].size();
        return t_.Offset(select_) < firstLineEnd && t_.Offset(from_) < firstLineEnd;
    }
    // The text before the outer ORDER BY (the whole text of a limited list, whose order picks its rows).
    QString WithoutOrder() const
    {
        return orderBy_ < 0 || limited_ ? t_.Source() : t_.Source().left(t_.Offset(orderBy_));
    }
    // The WITH clause that must stand in front of a query that reads this one, and the query itself as
    // the body of a derived table: every column named once (an unnamed expression or a repeated name
    // gets an alias), without its order unless it is limited.
    QStringList Onek() const { return with_ < 0 ? QStringList() : Lines(t_.TextBetween(with_, select_).toString()); }
    QStringList Govde() const
    {
        QString body = WithoutOrder();
        const std::vector<Edit> edits = Aliases();
        for (auto it = edits.rbegin(); it != edits.rend(); ++it)
            body.replace(it->offset, it->length, it->text);
        return Lines(body.mid(t_.Offset(select_)));
    }

private:
    static QStringList Lines(const QString& text)
    {
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1).isSpace())
            --end;
        platform::TStringList list;
        list.SetText(text.left(end));
        return list.Lines();
    }

    // An aggregate in the outer query's columns without GROUP BY makes one row of all its rows:
    // COUNT(*), COALESCE(MAX(N), 0). One inside a subquery, a window's (OVER) and SQLite's MIN and
    // MAX of several values do not.
    bool AggregatesAllRows() const
    {
        const int end = from_ < 0 ? t_.Count() : from_;
        std::vector<bool> inSubquery;  // per open parenthesis
        for (int i = select_ + 1; i < end; ++i) {
            if (t_.IsChar(i, '(')) {
                const bool outer = inSubquery.empty() || !inSubquery.back();
                inSubquery.push_back(!outer || t_.IsWord(t_.NextSignificant(i + 1), u"SELECT"));
                continue;
            }
            if (t_.IsChar(i, ')')) {
                if (!inSubquery.empty())
                    inSubquery.pop_back();
                continue;
            }
            if ((!inSubquery.empty() && inSubquery.back()) || t_.IsChar(t_.PrevSignificant(i - 1), '.') ||
                !IsWordIn(t_, i,
                          {u"COUNT", u"SUM", u"MIN", u"MAX", u"AVG", u"LIST", u"GROUP_CONCAT", u"STRING_AGG", u"TOTAL",
                           u"COUNT_BIG", u"STDEV", u"STDEVP", u"VAR", u"VARP", u"STDDEV_POP", u"STDDEV_SAMP",
                           u"VAR_POP", u"VAR_SAMP"}))
                continue;
            const int open = t_.NextSignificant(i + 1);
            const int close = t_.IsChar(open, '(') ? t_.MatchingParen(open) : -1;
            if (close < 0)
                continue;
            if (IsWordIn(t_, i, {u"MIN", u"MAX"}) && HasOwnComma(open, close))
                continue;
            int after = t_.NextSignificant(close + 1);
            if (t_.IsWord(after, u"FILTER") || t_.IsWord(after, u"WITHIN")) {
                int k = after;
                while (k < t_.Count() && !t_.IsChar(k, '('))
                    k = t_.NextSignificant(k + 1);
                const int closeClause = k < t_.Count() ? t_.MatchingParen(k) : -1;
                after = closeClause < 0 ? after : t_.NextSignificant(closeClause + 1);
            }
            if (!t_.IsWord(after, u"OVER"))
                return true;
        }
        return false;
    }
    // A comma of the parentheses open..close themselves, not of one nested in them.
    bool HasOwnComma(int open, int close) const
    {
        for (int k = open + 1; k < close; ++k) {
            if (t_.IsChar(k, ',') && depth_[size_t(k)] == depth_[size_t(open)] + 1)
                return true;
        }
        return false;
    }

    // The columns of the outer SELECT (of its first branch in a UNION): token ranges between commas.
    std::vector<std::pair<int, int>> Columns() const
    {
        return from_ < 0 ? std::vector<std::pair<int, int>>() : SelectColumnRanges(t_, select_);
    }

    bool IsName(int i) const
    {
        return t_.Kind(i) == SqlTokenKind::Word || t_.Kind(i) == SqlTokenKind::QuotedIdentifier;
    }
    QString NameOf(int i) const
    {
        const QStringView text = t_.Text(i);
        return t_.Kind(i) == SqlTokenKind::QuotedIdentifier ? text.mid(1, text.size() - 2).toString()
                                                            : text.toString().toUpper();
    }

    // The token that names a column: a field (A or T.A) or an alias (AS X, or X after the expression);
    // -1 for an expression without one. A "*" is -2.
    int NameToken(int first, int last) const
    {
        if (t_.IsChar(last, '*'))
            return -2;
        if (!IsName(last))
            return -1;
        const int prev = t_.PrevSignificant(last - 1);
        if (last == first || prev < first)
            return last;
        if (t_.IsChar(prev, '.'))
            return t_.PrevSignificant(prev - 1) == first && IsName(first) ? last : -1;
        if (t_.IsWord(prev, u"AS"))
            return last;
        // An alias without AS follows a complete expression; these words end one instead.
        if (IsWordIn(t_, last, {u"END", u"NULL", u"TRUE", u"FALSE", u"UNKNOWN"}))
            return -1;
        const SqlTokenKind kind = t_.Kind(prev);
        const bool ends = kind == SqlTokenKind::Word || kind == SqlTokenKind::QuotedIdentifier ||
                          kind == SqlTokenKind::Number || kind == SqlTokenKind::String || t_.IsChar(prev, ')');
        return ends ? last : -1;
    }

    // The column an aggregate of one column reads: SUM(N), MAX(T.N), AVG(DISTINCT N); -1 otherwise.
    int AggregatedColumn(int first, int last) const
    {
        if (!IsWordIn(t_, first, {u"SUM", u"MIN", u"MAX", u"AVG"}))
            return -1;
        const int open = t_.NextSignificant(first + 1);
        if (!t_.IsChar(open, '(') || t_.MatchingParen(open) != last)
            return -1;
        int k = t_.NextSignificant(open + 1);
        if (IsWordIn(t_, k, {u"DISTINCT", u"ALL"}))
            k = t_.NextSignificant(k + 1);
        const int dot = t_.NextSignificant(k + 1);
        if (IsName(k) && t_.IsChar(dot, '.'))
            k = t_.NextSignificant(dot + 1);
        return IsName(k) && t_.NextSignificant(k + 1) == last ? k : -1;
    }

    // An edit of the body: at offset, `length` characters become `text`.
    struct Edit {
        qsizetype offset;
        qsizetype length;
        QString text;
    };

    // The aliases the columns need, in text order: one after each column that has no name, and a new
    // one for each repeated name. Firebird and SQL Server want every column of a derived table named,
    // each once; an aggregate of one column takes that column's name (the list's sum of SUM(N) is the
    // sum of N).
    std::vector<Edit> Aliases() const
    {
        const std::vector<std::pair<int, int>> columns = Columns();
        std::vector<int> names;
        QStringList taken;
        for (const auto& [first, last] : columns) {
            names.push_back(NameToken(first, last));
            if (names.back() >= 0)
                taken << NameOf(names.back());
        }
        const auto fresh = [&](QString name) {
            while (taken.contains(name))
                name += QLatin1Char('_');
            taken << name;
            return name;
        };
        std::vector<Edit> edits;
        QStringList seen;
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto [first, last] = columns[c];
            const int name = names[c];
            if (name == -2 || (name >= 0 && !seen.contains(NameOf(name)))) {
                if (name >= 0)
                    seen << NameOf(name);
                continue;
            }
            const int column = name < 0 ? AggregatedColumn(first, last) : -1;
            const QString alias = column >= 0 && !taken.contains(NameOf(column))
                                      ? fresh(NameOf(column))
                                      : fresh(QStringLiteral("C%1").arg(c + 1));
            seen << alias;
            // A repeated alias is written over; a repeated field and an expression get one.
            if (name >= 0 && name != first && !t_.IsChar(t_.PrevSignificant(name - 1), '.'))
                edits.push_back({t_.Offset(name), t_.Length(name), alias});
            else
                edits.push_back({t_.Offset(last) + t_.Length(last), 0, QStringLiteral(" AS ") + alias});
        }
        return edits;
    }

    SqlTokens t_;
    std::vector<int> depth_;
    int with_ = -1;
    int select_ = -1;
    int from_ = -1;
    int orderBy_ = -1;
    bool limited_ = false;
    bool grouped_ = false;
};

// The one qualifier that the columns of an aggregate's text use ("SUM(D.N)": D); empty when they use
// none or several. The derived table that a count or sum reads is named after it, so such a text
// still finds its columns there.
QString TekNiteleyici(const QString& text, const QString& fallback)
{
    const SqlTokens t(text);
    QString found;
    for (int i = 0; i + 1 < t.Count(); ++i)
        if ((t.Kind(i) == SqlTokenKind::Word || t.Kind(i) == SqlTokenKind::QuotedIdentifier) && t.IsChar(i + 1, '.')) {
            const QString q = t.Text(i).toString();
            if (!found.isEmpty() && found.compare(q, Qt::CaseInsensitive) != 0)
                return fallback;
            found = q;
        }
    return found.isEmpty() ? fallback : found;
}

// The columns part of a sum's first line: what stands before its outer FROM.
QString SutunKismi(const QString& firstLine)
{
    const SqlTokens t(firstLine);
    const std::vector<int> depth = Depths(t);
    for (int i = 0; i < t.Count(); ++i)
        if (depth[size_t(i)] == 0 && t.IsWord(i, u"FROM"))
            return firstLine.left(t.Offset(i)).trimmed();
    return firstLine.trimmed();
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
    const ListeSorgusu list(lines.Text());
    if (!list.Found()) {
        QueryMathAyarlaBase(lines, dialect);
        const QString first = QStringLiteral("SELECT COUNT(%1) FROM %2").arg(countExpr, afterFrom);
        if (lines.IsEmpty())
            lines.Add(first);
        else
            lines.SetStrings(0, first);
        return;
    }
    if (list.Plain(lines)) {
        // The first line holds SELECT, the columns and FROM with its tables.
        lines.SetText(list.WithoutOrder());
        QStringList body = lines.Lines();
        while (body.size() > 1 && body.last().trimmed().isEmpty())
            body.removeLast();
        body[0] = QStringLiteral("SELECT COUNT(%1) FROM %2").arg(countExpr, afterFrom);
        lines.Clear();
        lines.AddStrings(body);
        return;
    }
    // Anything else is counted as the rows it shows: the list as a derived table, a WITH in front.
    QStringList result = list.Onek();
    if (list.Limited())
        result << QStringLiteral("SELECT COUNT(%1) FROM ").arg(countExpr) << QStringLiteral("( ") << list.Govde()
               << QStringLiteral(") ") + TekNiteleyici(countExpr, QStringLiteral("MTH"));
    else
        result << QStringLiteral("SELECT COUNT (%1) FROM (").arg(countExpr) << list.Govde()
               << QStringLiteral(") ") + TekNiteleyici(countExpr, QStringLiteral("CNT"));
    lines.Clear();
    lines.AddStrings(result);
}

void ToplamSQLHazirla(platform::TStringList& lines, const QString& firstLine, const QString& extraLine,
                      TDatabaseType dialect)
{
    const ListeSorgusu list(lines.Text());
    if (list.Found() && !list.Plain(lines)) {
        // The first line's columns over the rows the list shows, a WITH in front.
        const QStringList result =
            list.Onek() + QStringList{SutunKismi(firstLine) + QStringLiteral(" FROM (")} + list.Govde() +
            QStringList{QStringLiteral(") ") + TekNiteleyici(SutunKismi(firstLine), QStringLiteral("MTH"))};
        lines.Clear();
        lines.AddStrings(result);
    } else {
        if (list.Found())
            lines.SetText(list.WithoutOrder());
        else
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
