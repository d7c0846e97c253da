#include "platform/db/TableAliases.h"

#include "platform/db/SqlScanner.h"

namespace platform::db {

namespace {

// Words that end a FROM clause, or stand where an alias could: none of them is an alias.
bool IsClauseWord(const SqlTokens& t, int i)
{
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
    return t.IsChar(i, ')');
}

bool IsName(const SqlTokens& t, int i)
{
    return i < t.Count() && (t.Kind(i) == SqlTokenKind::Word || t.Kind(i) == SqlTokenKind::QuotedIdentifier);
}

QString Unquoted(const SqlTokens& t, int i)
{
    QString text = t.Text(i).toString();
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
    while (i < t.Count() && !t.IsWord(i, u"FROM") && t.Kind(i) != SqlTokenKind::Terminator)
        i = t.IsChar(i, '(') ? Skip(t, i) : t.NextSignificant(i + 1);
    QList<TableReference> references;
    if (!t.IsWord(i, u"FROM"))
        return references;
    i = t.NextSignificant(i + 1);
    while (!EndsFromClause(t, i)) {
        TableReference ref;
        if (t.IsChar(i, '(')) {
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

QString QualifierOf(const QList<TableReference>& references, const QString& table)
{
    const TableReference* found = nullptr;
    for (const TableReference& ref : references) {
        if (ref.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (found)
            return table;
        found = &ref;
    }
    return found && !found->alias.isEmpty() ? found->alias : table;
}

}  // namespace platform::db
