/*
 * Finds the parts of a statement's main query from SqlTokens: its FROM references and aliases, its
 * column list, its WITH names and whether it is compound. Skip steps over a whole parenthesized
 * group through its partner index, so none of these functions looks into a subquery or a derived
 * table. Each public entry point builds its own tokens. QualifierOf and ReferenceNamed then search
 * the reference list that FromClauseTables returns.
 */
#include "platform/db/TableAliases.h"

#include "platform/db/SqlScanner.h"

namespace platform::db {

namespace {

// Words that end a FROM clause, or stand where an alias could: none of them is an alias.
bool IsClauseWord(const SqlTokens& t, int i)
{
    // Used only to reject a word in the alias position: in "FROM a LEFT JOIN b", LEFT is not taken
    // as an alias of a.
    static const char16_t* const words[] = {
        u"ON",      u"USING", u"JOIN",   u"LEFT",   u"RIGHT",     u"FULL",   u"INNER",     u"OUTER", u"CROSS",
        u"NATURAL", u"WHERE", u"GROUP",  u"HAVING", u"ORDER",     u"UNION",  u"PLAN",      u"ROWS",  u"FOR",
        u"WINDOW",  u"FETCH", u"OFFSET", u"LIMIT",  u"INTERSECT", u"EXCEPT", u"RETURNING", u"WITH",  u"AS"};
    for (const char16_t* w : words)
        if (t.IsWord(i, w))
            return true;
    return false;
}

bool EndsFromClause(const SqlTokens& t, int i)
{
    if (i >= t.Count() || t.Kind(i) == SqlTokenKind::Terminator)
        return true;
    static const char16_t* const words[] = {u"WHERE",  u"GROUP", u"HAVING",    u"ORDER",  u"UNION",
                                            u"PLAN",   u"ROWS",  u"FOR",       u"WINDOW", u"FETCH",
                                            u"OFFSET", u"LIMIT", u"INTERSECT", u"EXCEPT", u"RETURNING"};
    for (const char16_t* w : words)
        if (t.IsWord(i, w))
            return true;
    // A ")" ends the clause when the statement itself stands inside parentheses.
    return t.IsChar(i, ')');
}

bool IsName(const SqlTokens& t, int i)
{
    return i < t.Count() && (t.Kind(i) == SqlTokenKind::Word || t.Kind(i) == SqlTokenKind::QuotedIdentifier);
}

QString Unquoted(const SqlTokens& t, int i)
{
    QString text = t.Text(i).toString();
    // Quotes are stripped and doubled quotes undone: "a""b" becomes a"b. A Word keeps the case it
    // was written in.
    if (t.Kind(i) == SqlTokenKind::QuotedIdentifier && text.size() >= 2)
        text = text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

// The next significant token at depth 0 from i on; a parenthesis is passed whole.
int Skip(const SqlTokens& t, int i)
{
    i = t.NextSignificant(i);
    if (t.IsChar(i, '(')) {
        const int close = t.MatchingParen(i);
        // An unclosed "(" sends the caller to Count(), which ends every loop that uses Skip.
        return close < 0 ? t.Count() : t.NextSignificant(close + 1);
    }
    return i;
}

}  // namespace

QList<TableReference> FromClauseTables(const QString& sql)
{
    const SqlTokens t(sql);
    int i = t.NextSignificant(0);
    // A WITH clause's queries stand in parentheses before the main SELECT.
    while (i < t.Count() && !t.IsWord(i, u"SELECT"))
        i = t.IsChar(i, '(') ? Skip(t, i) : t.NextSignificant(i + 1);
    // A parenthesized subquery in the column list is skipped whole, so its FROM is never taken for
    // the main one.
    while (i < t.Count() && !t.IsWord(i, u"FROM") && t.Kind(i) != SqlTokenKind::Terminator)
        i = t.IsChar(i, '(') ? Skip(t, i) : t.NextSignificant(i + 1);
    QList<TableReference> references;
    if (!t.IsWord(i, u"FROM"))
        return references;
    i = t.NextSignificant(i + 1);
    while (!EndsFromClause(t, i)) {
        TableReference ref;
        if (t.IsChar(i, '(')) {
            // A derived table gets a reference with an empty table name, and it can still take an
            // alias.
            i = Skip(t, i);
        } else if (IsName(t, i)) {
            ref.table = Unquoted(t, i);
            i = t.NextSignificant(i + 1);
            // schema.table
            while (t.IsChar(i, '.') && IsName(t, t.NextSignificant(i + 1))) {
                i = t.NextSignificant(i + 1);
                ref.table = Unquoted(t, i);
                i = t.NextSignificant(i + 1);
            }
            // A selectable procedure's arguments.
            if (t.IsChar(i, '('))
                i = Skip(t, i);
        } else {
            break;
        }
        if (t.IsWord(i, u"AS"))
            i = t.NextSignificant(i + 1);
        // The alias is kept as written, quotes included; ReferenceNamed strips them when it
        // compares.
        if (IsName(t, i) && !IsClauseWord(t, i)) {
            ref.alias = t.Text(i).toString();
            i = t.NextSignificant(i + 1);
        }
        references.append(ref);
        // The join's condition, up to the next reference.
        while (!EndsFromClause(t, i) && !t.IsChar(i, ',') && !t.IsWord(i, u"JOIN"))
            i = t.IsChar(i, '(') ? Skip(t, i) : t.NextSignificant(i + 1);
        if (EndsFromClause(t, i))
            break;
        i = t.NextSignificant(i + 1);
    }
    return references;
}

namespace {

// The main SELECT: the first outside parentheses (a WITH's queries stand inside theirs), or Count().
int MainSelect(const SqlTokens& t)
{
    int i = t.NextSignificant(0);
    while (i < t.Count() && !t.IsWord(i, u"SELECT"))
        i = t.IsChar(i, '(') ? Skip(t, i) : t.NextSignificant(i + 1);
    return i;
}

SelectItem ItemOf(const SqlTokens& t, int from, int to)
{
    // Indexes of the item's significant tokens in [from, to).
    std::vector<int> sig;
    for (int i = t.NextSignificant(from); i < to; i = t.NextSignificant(i + 1))
        sig.push_back(i);
    // A trailing alias: "AS name", or a name right after a column.
    if (sig.size() >= 2 && t.IsWord(sig[sig.size() - 2], u"AS"))
        sig.resize(sig.size() - 2);
    else if (sig.size() == 2 || (sig.size() == 4 && t.IsChar(sig[1], '.')))
        if (IsName(t, sig.back()))
            sig.pop_back();
    // Any other shape, such as "COUNT(*)" or "a + b", stays an Expression.
    SelectItem item;
    if (sig.size() == 1 && t.IsChar(sig[0], '*')) {
        item.kind = SelectItem::Star;
    } else if (sig.size() == 1 && IsName(t, sig[0])) {
        item.kind = SelectItem::Column;
        item.column = Unquoted(t, sig[0]);
    } else if (sig.size() == 3 && IsName(t, sig[0]) && t.IsChar(sig[1], '.')) {
        item.qualifier = Unquoted(t, sig[0]);
        if (t.IsChar(sig[2], '*')) {
            item.kind = SelectItem::Star;
        } else if (IsName(t, sig[2])) {
            item.kind = SelectItem::Column;
            item.column = Unquoted(t, sig[2]);
        }
    }
    return item;
}

}  // namespace

std::vector<std::pair<int, int>> SelectColumnRanges(const SqlTokens& t, int select)
{
    std::vector<std::pair<int, int>> columns;
    int i = t.NextSignificant(select + 1);
    for (;;) {
        // Each prefix is stepped over with its argument, so in "SELECT FIRST 10 SKIP 5 a, b" the
        // first column begins at a.
        if (t.IsWord(i, u"DISTINCT") || t.IsWord(i, u"ALL")) {
            i = t.NextSignificant(i + 1);
        } else if (t.IsWord(i, u"FIRST") || t.IsWord(i, u"SKIP") || t.IsWord(i, u"TOP")) {
            // FIRST n, FIRST :p, FIRST (expr)
            i = t.NextSignificant(i + 1);
            i = t.IsChar(i, '(') ? Skip(t, i) : t.NextSignificant(i + 1);
        } else {
            break;
        }
    }
    int begin = i;
    const auto add = [&](int end) {
        // An empty item, as between the two commas of "a,,b", gives last < begin and adds no
        // range.
        const int last = t.PrevSignificant(end - 1);
        if (last >= begin)
            columns.emplace_back(begin, last);
    };
    while (i < t.Count()) {
        // Inner parentheses are skipped whole, so a ")" met here closes one that encloses the
        // SELECT.
        const bool end = t.IsWord(i, u"FROM") || t.Kind(i) == SqlTokenKind::Terminator || t.IsChar(i, ')');
        if (end || t.IsChar(i, ',')) {
            add(i);
            if (end)
                return columns;
            begin = i = t.NextSignificant(i + 1);
            continue;
        }
        i = t.IsChar(i, '(') ? Skip(t, i) : t.NextSignificant(i + 1);
    }
    // The text ended before FROM, a terminator or ")", so the last column runs to its last
    // significant token.
    add(t.Count());
    return columns;
}

QList<SelectItem> SelectListItems(const QString& sql)
{
    const SqlTokens t(sql);
    QList<SelectItem> items;
    const int select = MainSelect(t);
    if (select >= t.Count())
        return items;
    for (const auto& [first, last] : SelectColumnRanges(t, select))
        items.append(ItemOf(t, first, last + 1));
    return items;
}

QStringList CommonTableNames(const QString& sql)
{
    const SqlTokens t(sql);
    QStringList names;
    int i = t.NextSignificant(0);
    if (!t.IsWord(i, u"WITH"))
        return names;
    i = t.NextSignificant(i + 1);
    if (t.IsWord(i, u"RECURSIVE"))
        i = t.NextSignificant(i + 1);
    while (IsName(t, i)) {
        names << Unquoted(t, i);
        i = t.NextSignificant(i + 1);
        if (t.IsChar(i, '('))  // its column names
            i = Skip(t, i);
        if (!t.IsWord(i, u"AS"))
            break;
        // Skip passes the query's parentheses whole, so the names continue only when a ","
        // follows: "WITH a AS (...), b AS (...)" gives a and b.
        i = Skip(t, t.NextSignificant(i + 1));
        if (!t.IsChar(i, ','))
            break;
        i = t.NextSignificant(i + 1);
    }
    return names;
}

bool IsCompoundSelect(const QString& sql)
{
    const SqlTokens t(sql);
    // Parentheses are skipped whole, so a UNION inside a subquery does not count.
    for (int i = t.NextSignificant(0); i < t.Count(); i = t.IsChar(i, '(') ? Skip(t, i) : t.NextSignificant(i + 1))
        if (t.IsWord(i, u"UNION") || t.IsWord(i, u"INTERSECT") || t.IsWord(i, u"EXCEPT"))
            return true;
    return false;
}

int ReferenceNamed(const QList<TableReference>& references, const QString& name)
{
    for (int k = 0; k < references.size(); ++k) {
        const TableReference& ref = references.at(k);
        QString alias = ref.alias;
        if (alias.size() >= 2 && alias.startsWith(QLatin1Char('"')) && alias.endsWith(QLatin1Char('"')))
            alias = alias.mid(1, alias.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        // A reference without an alias is matched by its table name; a derived table without one
        // has no name and never matches.
        const QString& own = alias.isEmpty() ? ref.table : alias;
        if (!own.isEmpty() && own.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

QString QualifierOf(const QList<TableReference>& references, const QString& table)
{
    const TableReference* found = nullptr;
    for (const TableReference& ref : references) {
        if (ref.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        // A second reference to the same table makes the alias ambiguous, so the bare table name
        // is returned: orders o, orders p gives "orders".
        if (found)
            return table;
        found = &ref;
    }
    // A single reference with alias o gives "o", as written. A table with no reference, or one
    // with no alias, gives the table name.
    return found && !found->alias.isEmpty() ? found->alias : table;
}

}  // namespace platform::db
