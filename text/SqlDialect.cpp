// The library writes its SQL in the Firebird dialect plus a few markers of its own; this turns it into
// the dialect of the connection. Both paths walk the tokens of the SQL scanner once, copying every
// token they do not rewrite, so literals, comments and parameter names come through untouched and a
// large script costs time in proportion to its length.
#include "text/SqlDialect.h"

#include "platform/core/Exceptions.h"
#include "platform/db/SqlScanner.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

using platform::db::SqlTokenKind;
using platform::db::SqlTokens;

namespace {

bool unicodeCeviri = false;

QString SqlQuoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QChar UpperAscii(QChar c) { return c.unicode() >= 'a' && c.unicode() <= 'z' ? QChar(c.unicode() - 32) : c; }

// Shared by both paths: the output, and how a range of tokens is walked. Derived is the path, with
// EmitAt(i, to): translate the token at i (and any it rewrites together with it, all before `to`) and
// return the index of the next token to translate.
template <typename Derived>
class Translator {
public:
    explicit Translator(const QString& text) : t_(text) {}

protected:
    void EmitRange(int from, int to)
    {
        for (int i = from; i < to;) {
            const int next = static_cast<Derived*>(this)->EmitAt(i, to);
            if (!suffixAfter_.isEmpty())
                for (int k = i; k < next; ++k)
                    if (const auto it = suffixAfter_.find(k); it != suffixAfter_.end()) {
                        Out() += it.value();
                        suffixAfter_.erase(it);
                    }
            i = next;
        }
    }
    // Source text that stays as it is; runs of it are written at once.
    void Copy(int i) { CopySource(t_[i].offset, t_[i].End()); }
    void CopyBetween(int from, int to) { CopySource(t_.Offset(from), t_.Offset(to)); }
    void CopySource(qsizetype from, qsizetype to)
    {
        if (from != copyEnd_) {
            Flush();
            copyStart_ = from;
        }
        copyEnd_ = to;
    }
    // The output, with every copy written.
    QString& Out()
    {
        Flush();
        return out_;
    }
    void Flush()
    {
        if (copyEnd_ > copyStart_)
            out_ += QStringView(t_.Source()).mid(copyStart_, copyEnd_ - copyStart_);
        copyStart_ = copyEnd_ = -1;
    }

    // The range [from, to) without the blanks at its ends (comments stay).
    std::pair<int, int> TrimBlanks(int from, int to) const
    {
        while (from < to && t_.Kind(from) == SqlTokenKind::Blank)
            ++from;
        while (to > from && t_.Kind(to - 1) == SqlTokenKind::Blank)
            --to;
        return {from, to};
    }
    QString Trimmed(int from, int to) const
    {
        const auto [a, b] = TrimBlanks(from, to);
        return t_.TextBetween(a, b).toString();
    }
    // The first "," between the parentheses at open and close, outside inner parentheses; -1 if none.
    int TopLevelComma(int open, int close) const { return TopLevelWord(open, close, nullptr); }
    // The first token between open and close, outside inner parentheses, that is the word w (or a ","
    // when w is null); -1 if none.
    int TopLevelWord(int open, int close, const char16_t* w) const
    {
        for (int k = open + 1; k < close; ++k) {
            if (t_.IsChar(k, '(')) {
                const int inner = t_.MatchingParen(k);
                if (inner < 0 || inner >= close)
                    return -1;
                k = inner;
            } else if (w ? t_.IsWord(k, w) : t_.IsChar(k, ',')) {
                return k;
            }
        }
        return -1;
    }
    // The "(" of a call to the word at i, with its ")" before `to`: the index of the "(" and fills close.
    int Call(int i, int to, int& close) const
    {
        const int open = t_.NextSignificant(i + 1);
        if (!t_.IsChar(open, '('))
            return -1;
        close = t_.MatchingParen(open);
        return close >= 0 && close < to ? open : -1;
    }

    const SqlTokens t_;
    // Text to write right after a token, for rewrites that append to a statement (OFFSET ... ROWS).
    QHash<int, QString> suffixAfter_;

private:
    QString out_;
    qsizetype copyStart_ = 0;
    qsizetype copyEnd_ = 0;
};

// ---- Firebird path ----------------------------------------------------------------------------------

class FirebirdTranslator : public Translator<FirebirdTranslator> {
public:
    using Translator::Translator;

    QString Run()
    {
        Out().reserve(t_.Source().size() + t_.Source().size() / 8);
        EmitRange(0, t_.Count());
        return Out();
    }

private:
    friend class Translator;
    int EmitAt(int i, int to)
    {
        const SqlTokenKind kind = t_.Kind(i);
        if (kind == SqlTokenKind::Other) {
            // "!GEN_ID(" and "#3GEN_ID(" are plain generator calls here.
            if (t_.IsChar(i, '!') && t_.IsWord(i + 1, u"GEN_ID"))
                return i + 1;
            if (t_.IsChar(i, '#') && i + 2 < to && t_.Kind(i + 1) == SqlTokenKind::Number && t_.Length(i + 1) == 1 &&
                t_.IsWord(i + 2, u"GEN_ID"))
                return i + 2;
        } else if (kind == SqlTokenKind::Word) {
            if (t_.IsWord(i, u"LEFT")) {
                const int j = t_.NextSignificant(i + 1);
                if (j < to && t_.IsWord(j, u"JOIN1")) {
                    CopyBetween(i, j);
                    Out() += QLatin1String("JOIN");
                    return j + 1;
                }
            } else if (t_.IsWord(i, u"GM_FISNOURET")) {
                // The source writes GM_FISNOURET(t)): the second ")" closes this sub-select.
                if (t_.IsChar(t_.NextSignificant(i + 1), '(')) {
                    Out() += QLatin1String("(SELECT FIS_NO FROM FISNO_URET");
                    return i + 1;
                }
            } else if (t_.IsWord(i, u"SP_GEN_ID")) {
                // A call translated before: the text has been translated, leave the rest of its calls.
                generatorsDone_ = true;
            } else if (t_.IsWord(i, u"GEN_ID") && !generatorsDone_) {
                return Generator(i, to);
            }
        }
        Copy(i);
        return i + 1;
    }

    // GEN_ID(G,1) -> (SELECT GEN_VALUE FROM SP_GEN_ID('G',1)).
    int Generator(int i, int to)
    {
        const int open = t_.NextSignificant(i + 1);
        if (!t_.IsChar(open, '(') || open >= to) {
            Copy(i);
            return i + 1;
        }
        const int close = t_.MatchingParen(open);
        const int end = close >= 0 && close < to ? close : to;
        const int comma = TopLevelComma(open, end);
        if (comma < 0) {
            Copy(i);
            return i + 1;
        }
        Out() += QLatin1String("(SELECT GEN_VALUE FROM SP_GEN_ID");
        CopyBetween(i + 1, open + 1);
        Out() += SqlQuoted(Trimmed(open + 1, comma));
        EmitRange(comma, end);
        if (close < 0 || close >= to) {
            // Without its ")" the call runs to the end: nothing more to translate.
            generatorsDone_ = true;
            return end;
        }
        Out() += QLatin1Char(')');
        return close;
    }

    bool generatorsDone_ = false;
};

// ---- MS SQL path ------------------------------------------------------------------------------------

// Words after which a table name is followed by a clause, not by its alias.
bool IsClauseWord(const SqlTokens& t, int i)
{
    static const char16_t* const words[] = {u"WHERE",  u"UNION", u"EXCEPT", u"INTERSECT", u"ORDER",     u"GROUP",
                                            u"HAVING", u"PLAN",  u"ROWS",   u"FOR",       u"WITH",      u"JOIN",
                                            u"INNER",  u"LEFT",  u"RIGHT",  u"FULL",      u"CROSS",     u"NATURAL",
                                            u"OUTER",  u"ON",    u"OFFSET", u"FETCH",     u"RETURNING", u"INTO"};
    for (const char16_t* w : words)
        if (t.IsWord(i, w))
            return true;
    return false;
}

bool IsJoinWord(const SqlTokens& t, int i)
{
    return t.IsWord(i, u"JOIN") || t.IsWord(i, u"INNER") || t.IsWord(i, u"LEFT") || t.IsWord(i, u"RIGHT") ||
           t.IsWord(i, u"FULL") || t.IsWord(i, u"CROSS") || t.IsWord(i, u"NATURAL") || t.IsWord(i, u"OUTER");
}

// Which words can start a rule, by first letter and length, so that most words are copied after one
// look-up. A word longer than the table's lengths never starts one, except PTMP_ names.
struct RuleWords {
    std::array<quint32, 26> lengths{};
    explicit RuleWords(std::initializer_list<const char16_t*> words)
    {
        for (QStringView w : words)
            lengths[(w.front().unicode() | 0x20) - 'a'] |= 1u << w.size();
    }
};

bool WordMayStartRule(QStringView w, const RuleWords& rules)
{
    const char16_t f = w.front().unicode() | 0x20;
    if (f < 'a' || f > 'z')
        return false;
    if (f == 'p' && w.size() >= 5)
        return true;  // PTMP_ names
    return w.size() < 32 && (rules.lengths[f - 'a'] & (1u << w.size()));
}

const RuleWords kRuleWords{
    {u"AS",          u"ANALIZGUNBUL",   u"ANALIZGUNBULSIRA", u"CHAR_LENGTH", u"EXTRACT",   u"EXECUTE",
     u"ENDECRYPT",   u"FROM",           u"GM_FISNOURET",     u"GEN_ID",      u"LEFT",      u"MAXMINVAL",
     u"NUMARAURET",  u"RDB$DATABASE",   u"SELECT",           u"STARTING",    u"SUBSTRING", u"STRLEN",
     u"SAYIYUVARLA", u"TELEFONDUZENLE", u"VARCHAR",          u"WITH"}};
const RuleWords kPrescanWords{{u"INSERT", u"GM_FISNOURET", u"DECLARE"}};

// Functions of the library that SQL Server has as dbo functions with a "1" at the end.
struct Rename {
    const char16_t* from;
    const char* to;
};
constexpr std::array<Rename, 7> kRenames = {{
    {u"SAYIYUVARLA", "dbo.SAYIYUVARLA1"},
    {u"TELEFONDUZENLE", "dbo.TELEFONDUZENLE1"},
    {u"ANALIZGUNBUL", "dbo.ANALIZGUNBUL1"},
    {u"ANALIZGUNBULSIRA", "dbo.ANALIZGUNBULSIRA1"},
    {u"MAXMINVAL", "dbo.MAXMINVAL1"},
    {u"ENDECRYPT", "dbo.ENDECRYPT1"},
    {u"NUMARAURET", "dbo.NUMARAURET1"},
}};

class MsSqlTranslator : public Translator<MsSqlTranslator> {
public:
    MsSqlTranslator(const QString& text, bool unicode) : Translator(text), unicode_(unicode) {}

    QString Run()
    {
        Out().reserve(t_.Source().size() + t_.Source().size() / 8);
        // Generator calls in INSERT statements and voucher numbers are filled by procedures on lines
        // of their own above the statement: the text is then handled line by line.
        bool insertInto = false;
        bool voucher = false;
        bool generatorsDeclared = false;
        bool voucherDeclared = false;
        for (int i = 0; i < t_.Count(); ++i) {
            if (t_.Kind(i) != SqlTokenKind::Word || !WordMayStartRule(t_.Text(i), kPrescanWords))
                continue;
            if (t_.IsWord(i, u"INSERT"))
                insertInto = insertInto || t_.IsWord(t_.NextSignificant(i + 1), u"INTO");
            else if (t_.IsWord(i, u"GM_FISNOURET"))
                voucher = true;
            else if (t_.IsWord(i, u"DECLARE")) {
                const int at = t_.NextSignificant(i + 1);
                if (t_.IsChar(at, '@')) {
                    generatorsDeclared = generatorsDeclared || t_.IsWord(at + 1, u"GEN_VALUE2");
                    voucherDeclared = voucherDeclared || t_.IsWord(at + 1, u"GM_FISNO");
                }
            }
        }
        lineMode_ = insertInto || voucher;
        if (voucher && !voucherDeclared)
            Out() += QLatin1String("DECLARE @GM_FISNO BIGINT;\r\n\r\n");
        if (insertInto && !generatorsDeclared)
            Out() += QLatin1String("DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT\r\n");
        lineStart_ = Out().size();
        EmitRange(0, t_.Count());
        // Every line ends with CR LF, the last one included.
        if (lineMode_ && Out().size() > lineStart_)
            EndLine();
        return Out();
    }

private:
    friend class Translator;
    int EmitAt(int i, int to)
    {
        const SqlTokenKind kind = t_.Kind(i);
        if (kind == SqlTokenKind::Blank) {
            Blank(i);
            return i + 1;
        }
        if (!t_[i].Significant()) {
            Copy(i);
            return i + 1;
        }
        if (!lineHasToken_) {
            lineHasToken_ = true;
            insertLine_ = t_.IsWord(i, u"INSERT") && t_.IsWord(t_.NextSignificant(i + 1), u"INTO");
        }
        switch (kind) {
        case SqlTokenKind::String:
            if (unicode_)
                UnicodePrefix(i);
            break;
        case SqlTokenKind::Other:
            if (t_.IsChar(i, '|') && t_.IsChar(i + 1, '|') && i + 1 < to) {
                Out() += QLatin1Char('+');
                return i + 2;
            }
            break;
        case SqlTokenKind::Word:
            return Word(i, to);
        default:
            break;
        }
        Copy(i);
        return i + 1;
    }

    int Word(int i, int to)
    {
        // "#xGEN_ID(" in an INSERT line needs a digit for x (a letter makes the word "xGEN_ID").
        if (insertLine_ && lineMode_ && t_.Length(i) == 7 && t_.IsChar(i - 1, '#') &&
            t_.Text(i).mid(1).compare(u"GEN_ID", Qt::CaseInsensitive) == 0 && t_.IsChar(t_.NextSignificant(i + 1), '('))
            throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t_.Text(i).front()));
        if (!WordMayStartRule(t_.Text(i), kRuleWords)) {
            Copy(i);
            return i + 1;
        }
        const int next = t_.NextSignificant(i + 1);
        const bool call = t_.IsChar(next, '(') && next < to;
        const QStringView w = t_.Text(i);
        switch (UpperAscii(w.front()).unicode()) {
        case 'A':
            // CAST(x AS TIMESTAMP): SQL Server's TIMESTAMP is a row version, not a date.
            if (t_.IsWord(i, u"AS") && t_.IsWord(next, u"TIMESTAMP") && next < to &&
                t_.IsChar(t_.NextSignificant(next + 1), ')')) {
                CopyBetween(i, next);
                Out() += QLatin1String("DATETIME");
                return next + 1;
            }
            break;
        case 'C':
            if (call && t_.IsWord(i, u"CHAR_LENGTH")) {
                Out() += QLatin1String("LEN");
                return i + 1;
            }
            break;
        case 'E':
            if (call && t_.IsWord(i, u"EXTRACT"))
                return Extract(i, to);
            if (t_.IsWord(i, u"EXECUTE") && t_.IsWord(next, u"PROCEDURE") && next < to) {
                Out() += QLatin1String("EXEC");
                return next + 1;
            }
            break;
        case 'F':
            if (t_.IsWord(i, u"FROM") && t_.IsWord(next, u"RDB$DATABASE") && next < to)
                return FromOneRow(i, next, to);
            break;
        case 'G':
            if (call && t_.IsWord(i, u"GM_FISNOURET"))
                return Voucher(i, to);
            if (call && insertLine_ && lineMode_ && t_.IsWord(i, u"GEN_ID"))
                return InsertGenerator(i, to);
            break;
        case 'L':
            if (t_.IsWord(i, u"LEFT") && t_.IsWord(next, u"JOIN1") && next < to) {
                Out() += QLatin1String("OUTER APPLY");
                return next + 1;
            }
            break;
        case 'P':
            // PTMP_ work tables are temporary tables (## names) on SQL Server.
            if (t_.WordStartsWith(i, u"PTMP_")) {
                Out() += QLatin1String("##");
                Out() += w.mid(5);
                return i + 1;
            }
            break;
        case 'R':
            // After AS it is the alias a translated text gave the one-row table.
            if (t_.IsWord(i, u"RDB$DATABASE") && !t_.IsWord(t_.PrevSignificant(i - 1), u"AS"))
                return OneRowTable(i, to);
            break;
        case 'S':
            if (t_.IsWord(i, u"SELECT"))
                return Select(i, to);
            if (t_.IsWord(i, u"STARTING") && t_.IsWord(next, u"WITH") && next < to) {
                Out() += QLatin1String("LIKE");
                return next + 1;
            }
            if (call && t_.IsWord(i, u"SUBSTRING"))
                return Substring(i, to);
            if (call && t_.IsWord(i, u"STRLEN")) {
                Out() += QLatin1String("LEN");
                return i + 1;
            }
            break;
        case 'V':
            if (unicode_ && call && t_.IsWord(i, u"VARCHAR")) {
                Out() += QLatin1String("NVARCHAR");
                return i + 1;
            }
            break;
        case 'W':
            if (t_.IsWord(i, u"WITH") && t_.IsWord(next, u"RECURSIVE") && next < to) {
                Copy(i);
                return next + 1;
            }
            break;
        default:
            break;
        }
        if (call)
            for (const Rename& r : kRenames)
                if (t_.IsWord(i, r.from)) {
                    Out() += QLatin1String(r.to);
                    return i + 1;
                }
        Copy(i);
        return i + 1;
    }

    // ---- literals and lines ---------------------------------------------------------------------------

    void UnicodePrefix(int i)
    {
        const int before = i - 1;
        if (before >= 0 && t_.Kind(before) == SqlTokenKind::Word) {
            if (t_.IsWord(before, u"N"))
                return;                 // written with N already
            Out() += QLatin1Char(' ');  // IN'x' must not become INN'x'
        }
        Out() += QLatin1Char('N');
    }

    void Blank(int i)
    {
        if (!lineMode_) {
            Copy(i);
            return;
        }
        const QStringView b = t_.Text(i);
        const qsizetype at = t_[i].offset;
        qsizetype from = 0;
        for (qsizetype k = 0; k < b.size(); ++k) {
            if (b[k] != u'\r' && b[k] != u'\n')
                continue;
            CopySource(at + from, at + k);
            if (b[k] == u'\r' && k + 1 < b.size() && b[k + 1] == u'\n')
                ++k;
            EndLine();
            from = k + 1;
        }
        CopySource(at + from, at + b.size());
    }

    // Ends the current output line with CR LF, after putting the procedure calls it needs above it.
    void EndLine()
    {
        if (!generatorLines_.isEmpty() || !voucherLines_.isEmpty()) {
            QString above;
            for (const QString& line : std::as_const(generatorLines_))
                above += line + QLatin1String("\r\n");
            for (const QString& line : std::as_const(voucherLines_))
                above += line + QLatin1String("\r\n");
            Out().insert(lineStart_, above);
            generatorLines_.clear();
            voucherLines_.clear();
        }
        generatorCalls_.clear();
        Out() += QLatin1String("\r\n");
        lineStart_ = Out().size();
        lineHasToken_ = false;
        insertLine_ = false;
    }

    // ---- rules ------------------------------------------------------------------------------------------

    // FROM RDB$DATABASE, Firebird's one-row table: SQL Server selects without FROM.
    int FromOneRow(int from, int table, int to)
    {
        int last = table;
        int k = t_.NextSignificant(table + 1);
        if (t_.IsWord(k, u"AS")) {
            const int alias = t_.NextSignificant(k + 1);
            if (alias < to &&
                (t_.Kind(alias) == SqlTokenKind::Word || t_.Kind(alias) == SqlTokenKind::QuotedIdentifier))
                last = alias;
        } else if (k < to && ((t_.Kind(k) == SqlTokenKind::Word && !IsClauseWord(t_, k)) ||
                              t_.Kind(k) == SqlTokenKind::QuotedIdentifier)) {
            last = k;
        }
        const int after = t_.NextSignificant(last + 1);
        if (t_.IsChar(after, ',') || IsJoinWord(t_, after)) {
            // Joined with other tables: a derived table of one row.
            Copy(from);
            CopyBetween(from + 1, table);
            return OneRowTable(table, to);
        }
        while (Out().size() > lineStart_ && (Out().back() == u' ' || Out().back() == u'\t'))
            Out().chop(1);
        return last + 1;
    }

    int OneRowTable(int table, int to)
    {
        Out() += QLatin1String("(SELECT 1 AS ONE_ROW)");
        const int k = t_.NextSignificant(table + 1);
        const bool alias = k < to && (t_.IsWord(k, u"AS") || t_.Kind(k) == SqlTokenKind::QuotedIdentifier ||
                                      (t_.Kind(k) == SqlTokenKind::Word && !IsClauseWord(t_, k)));
        if (!alias)
            Out() += QLatin1String(" AS RDB$DATABASE");
        return table + 1;
    }

    // A row count of FIRST or SKIP: a number, a parameter or a parenthesised expression. The index of
    // its last token, or -1.
    int RowCount(int i) const
    {
        const SqlTokenKind kind = i < t_.Count() ? t_.Kind(i) : SqlTokenKind::Blank;
        if (kind == SqlTokenKind::Number || kind == SqlTokenKind::Parameter || kind == SqlTokenKind::Variable ||
            kind == SqlTokenKind::Question)
            return i;
        return t_.IsChar(i, '(') ? t_.MatchingParen(i) : -1;
    }

    // A statement of a batch begins at j: T-SQL needs no ";" between them. (FOR UPDATE ends a SELECT.)
    bool StartsStatement(int j) const
    {
        return t_.IsWord(j, u"SELECT") || t_.IsWord(j, u"INSERT") || t_.IsWord(j, u"DELETE") ||
               (t_.IsWord(j, u"UPDATE") && !t_.IsWord(t_.PrevSignificant(j - 1), u"FOR"));
    }

    // SELECT [FIRST n] [SKIP m] [DISTINCT | ALL]: TOP n, or OFFSET m ROWS FETCH NEXT n ROWS ONLY at the
    // end of the statement.
    int Select(int i, int to)
    {
        int k = t_.NextSignificant(i + 1);
        int firstFrom = -1, firstTo = -1, skipFrom = -1, skipTo = -1, last = i;
        if (t_.IsWord(k, u"FIRST")) {
            const int v = t_.NextSignificant(k + 1);
            const int end = RowCount(v);
            if (end >= 0 && end < to) {
                firstFrom = v;
                firstTo = end + 1;
                last = end;
                k = t_.NextSignificant(end + 1);
            }
        }
        if (t_.IsWord(k, u"SKIP")) {
            const int v = t_.NextSignificant(k + 1);
            const int end = RowCount(v);
            if (end >= 0 && end < to) {
                skipFrom = v;
                skipTo = end + 1;
                last = end;
                k = t_.NextSignificant(end + 1);
            }
        }
        if (last == i) {
            Copy(i);
            return i + 1;
        }
        const bool distinct = t_.IsWord(k, u"DISTINCT") || t_.IsWord(k, u"ALL");
        if (distinct && k < to)
            last = k;
        const QString first = firstFrom >= 0 ? t_.TextBetween(firstFrom, firstTo).toString() : QString();
        if (skipFrom < 0) {
            Out() += QLatin1String("SELECT");
            if (distinct) {
                Out() += QLatin1Char(' ');
                Out() += t_.Text(k);
            }
            // TOP takes a parameter only in parentheses.
            const bool bare = t_.Kind(firstFrom) == SqlTokenKind::Number || t_.IsChar(firstFrom, '(');
            Out() += bare ? QLatin1String(" TOP ") + first : QLatin1String(" TOP (") + first + QLatin1Char(')');
            return last + 1;
        }
        // The end of this SELECT: the ")" around it, its terminator, the text's end or a UNION.
        const int before = t_.PrevSignificant(i - 1);
        const bool afterUnion = t_.IsWord(before, u"UNION") || t_.IsWord(before, u"EXCEPT") ||
                                t_.IsWord(before, u"INTERSECT") ||
                                ((t_.IsWord(before, u"ALL") || t_.IsWord(before, u"DISTINCT")) &&
                                 t_.IsWord(t_.PrevSignificant(before - 1), u"UNION"));
        bool ordered = false;
        bool beforeUnion = false;
        int end = last;
        for (int j = t_.NextSignificant(last + 1); j < to; j = t_.NextSignificant(j + 1)) {
            if (t_.IsChar(j, ')') || t_.Kind(j) == SqlTokenKind::Terminator || StartsStatement(j))
                break;
            if (t_.IsWord(j, u"UNION") || t_.IsWord(j, u"EXCEPT") || t_.IsWord(j, u"INTERSECT")) {
                beforeUnion = true;
                break;
            }
            if (t_.IsWord(j, u"ORDER") && t_.IsWord(t_.NextSignificant(j + 1), u"BY")) {
                if (afterUnion)
                    break;  // orders the whole union
                ordered = true;
            }
            if (t_.IsChar(j, '(')) {
                const int close = t_.MatchingParen(j);
                if (close < 0 || close >= to) {
                    end = to - 1;
                    break;
                }
                j = close;
            }
            end = j;
        }
        // A member of a union may not have its own ORDER BY: it becomes a derived table.
        const bool wrap = afterUnion || beforeUnion;
        if (wrap)
            Out() += QLatin1String("SELECT * FROM (");
        Out() += QLatin1String("SELECT");
        if (distinct) {
            Out() += QLatin1Char(' ');
            Out() += t_.Text(k);
        }
        QString suffix;
        if (!ordered)
            suffix += distinct ? QLatin1String(" ORDER BY 1") : QLatin1String(" ORDER BY (SELECT NULL)");
        suffix += QLatin1String(" OFFSET ");
        suffix += t_.TextBetween(skipFrom, skipTo);
        suffix += QLatin1String(" ROWS");
        if (firstFrom >= 0)
            suffix += QLatin1String(" FETCH NEXT ") + first + QLatin1String(" ROWS ONLY");
        if (wrap)
            suffix += QLatin1String(") AS KV_SKIP");
        if (end == last)
            Out() += suffix;
        else
            suffixAfter_[end] += suffix;
        return last + 1;
    }

    // EXTRACT(part FROM x) -> DAY(x), DATEPART(...) and so on, in Firebird's numbers.
    int Extract(int i, int to)
    {
        int close = -1;
        const int open = Call(i, to, close);
        const int part = t_.NextSignificant(open + 1);
        const int from = t_.NextSignificant(part + 1);
        if (open < 0 || t_.Kind(part) != SqlTokenKind::Word || !t_.IsWord(from, u"FROM") || from >= close) {
            Copy(i);
            return i + 1;
        }
        const QString name = t_.Text(part).toString().toUpper();
        const auto [a, b] = TrimBlanks(from + 1, close);
        auto x = [&, a = a, b = b] { EmitRange(a, b); };
        if (name == QLatin1String("YEAR") || name == QLatin1String("MONTH") || name == QLatin1String("DAY")) {
            Out() += name + QLatin1Char('(');
            x();
            Out() += QLatin1Char(')');
        } else if (name == QLatin1String("HOUR") || name == QLatin1String("MINUTE") ||
                   name == QLatin1String("MILLISECOND")) {
            Out() += QLatin1String("DATEPART(") + name + QLatin1Char(',');
            x();
            Out() += QLatin1Char(')');
        } else if (name == QLatin1String("WEEKDAY")) {
            // Sunday is 0 in Firebird whatever DATEFIRST says.
            Out() += QLatin1String("((DATEPART(WEEKDAY,");
            x();
            Out() += QLatin1String(")+@@DATEFIRST-1)%7)");
        } else if (name == QLatin1String("YEARDAY")) {
            Out() += QLatin1String("(DATEPART(DAYOFYEAR,");  // the first of January is 0
            x();
            Out() += QLatin1String(")-1)");
        } else if (name == QLatin1String("WEEK")) {
            Out() += QLatin1String("DATEPART(ISO_WEEK,");
            x();
            Out() += QLatin1Char(')');
        } else if (name == QLatin1String("SECOND")) {
            // Firebird's seconds carry their fraction.
            Out() += QLatin1String("CAST(DATEPART(SECOND,");
            x();
            Out() += QLatin1String(")+DATEPART(MILLISECOND,");
            x();
            Out() += QLatin1String(")/1000.0 AS DECIMAL(6,4))");
        } else {
            Copy(i);
            return i + 1;
        }
        return close + 1;
    }

    // SUBSTRING(x FROM a [FOR b]) -> SUBSTRING(x ,a ,b); without FOR, to the end of x.
    int Substring(int i, int to)
    {
        int close = -1;
        const int open = Call(i, to, close);
        const int from = open < 0 ? -1 : TopLevelWord(open, close, u"FROM");
        if (from < 0) {
            Copy(i);
            return i + 1;
        }
        const int forWord = TopLevelWord(from, close, u"FOR");
        // The FROM and FOR words with the blank after them become commas.
        auto argumentAfter = [&](int word) { return t_.Kind(word + 1) == SqlTokenKind::Blank ? word + 2 : word + 1; };
        CopyBetween(i, open + 1);
        EmitRange(open + 1, from);
        Out() += QLatin1Char(',');
        if (forWord >= 0) {
            EmitRange(argumentAfter(from), forWord);
            Out() += QLatin1Char(',');
            EmitRange(argumentAfter(forWord), close);
        } else {
            const int end = TrimBlanks(argumentAfter(from), close).second;
            EmitRange(argumentAfter(from), end);
            Out() += QLatin1String(",2147483647");
            EmitRange(end, close);
        }
        return close;
    }

    // GEN_ID(G,1) in an INSERT line -> @GEN_VALUE2, filled by SP_GEN_ID on a line above. "!GEN_ID(" adds
    // the row number so that every row of an INSERT ... SELECT gets its own value; "#3GEN_ID(" uses
    // @GEN_VALUE3.
    int InsertGenerator(int i, int to)
    {
        int close = -1;
        const int open = Call(i, to, close);
        if (open < 0) {
            Copy(i);
            return i + 1;
        }
        const QStringView source = t_.Source();
        const qsizetype at = t_[i].offset;
        int n = 2;
        if (at >= 2 && source[at - 2] == u'#') {
            const QChar digit = source[at - 1];
            if (digit.unicode() < '0' || digit.unicode() > '9')
                throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digit));
            n = digit.unicode() - '0';
            Out().chop(2);  // the "#n" written just before
        }
        const bool bang = at >= 1 && source[at - 1] == u'!';
        if (bang)
            Out().chop(1);
        const int comma = TopLevelComma(open, close);
        const QString name = comma >= 0 ? Trimmed(open + 1, comma) : Trimmed(open + 1, close);
        const QString increment = comma >= 0 ? Trimmed(comma + 1, close) : QString();
        const QString variable = QStringLiteral("@GEN_VALUE") + QString::number(n);
        // The same call twice in a line is one value.
        const QString key = QString::number(n) + (bang ? u'!' : u' ') + name + u',' + increment;
        if (!generatorCalls_.contains(key)) {
            generatorCalls_ << key;
            generatorLines_.prepend(QStringLiteral("EXECUTE SP_GEN_ID @GEN_NAME=%1,@INCREMENT=%2,@GEN_VALUE=%3 OUTPUT")
                                        .arg(name, increment, variable));
        }
        if (bang)
            Out() += QLatin1String("ROW_NUMBER() OVER (ORDER BY (SELECT TOP 1 DATABASE_ID FROM SYS.DATABASES)) + ");
        Out() += variable;
        return close + 1;
    }

    // GM_FISNOURET(t)) -> @GM_FISNO, filled by FISNO_URET on a line above; the second ")" closes the
    // sub-select of the Firebird form.
    int Voucher(int i, int to)
    {
        int close = -1;
        const int open = Call(i, to, close);
        if (open < 0) {
            Copy(i);
            return i + 1;
        }
        const QString type = Trimmed(open + 1, close);
        int last = close;
        const int outer = t_.NextSignificant(close + 1);
        if (t_.IsChar(outer, ')') && outer < to)
            last = outer;
        voucherLines_ << QStringLiteral("EXECUTE FISNO_URET @FISTIPI=%1,@FIS_NO=@GM_FISNO OUTPUT").arg(type);
        Out() += QLatin1String("@GM_FISNO");
        return last + 1;
    }

    const bool unicode_;
    bool lineMode_ = false;
    qsizetype lineStart_ = 0;                    // where the current output line begins
    bool lineHasToken_ = false;                  // a significant token was written on this line
    bool insertLine_ = false;                    // this line begins an INSERT INTO
    QStringList generatorLines_, voucherLines_;  // to go above the current line
    QStringList generatorCalls_;                 // of the current line
};

// ---- Marker sections --------------------------------------------------------------------------------

struct MarkerRow {
    QString marker;
    QString ib;
    QString mssql;
};

const std::array<MarkerRow, 4>& Markers()
{
    static const std::array<MarkerRow, 4> rows = {{
        {QStringLiteral("#001"), QStringLiteral("CAST(CAST(%s AS DATE) AS TIMESTAMP)"),
         QStringLiteral("DATEADD(DAY,DATEDIFF(DAY,0,%s),0)")},
        {QStringLiteral("#002"), QStringLiteral("%s"), QStringLiteral("%s")},
        {QStringLiteral("#003"), QString(), QString()},
        {QStringLiteral("#004"), QString(), QStringLiteral("%%")},
    }};
    return rows;
}

// Format with one "%s" argument: "%s" is the text, "%%" one "%".
QString FormatOne(const QString& format, const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size()) {
            const QChar next = format.at(i + 1);
            if (next == QLatin1Char('s')) {
                out += text;
                ++i;
                continue;
            }
            if (next == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        out += format.at(i);
    }
    return out;
}

// Where a text may hold markers: everywhere in a parameter value, outside comments in SQL.
class MarkerText {
public:
    MarkerText(const QString& text, bool sql) : text_(text)
    {
        if (!sql || (!text.contains(QLatin1String("--")) && !text.contains(QLatin1String("/*"))))
            return;
        platform::db::SqlScanner scanner(text_);
        for (platform::db::SqlToken t; scanner.Next(t);)
            if (t.kind == SqlTokenKind::LineComment || t.kind == SqlTokenKind::BlockComment)
                comments_.push_back({t.offset, t.End()});
    }

    // Every place where s stands outside comments, in order.
    std::vector<qsizetype> Find(const QString& s) const
    {
        std::vector<qsizetype> found;
        size_t c = 0;
        for (qsizetype p = text_.indexOf(s); p >= 0; p = text_.indexOf(s, p + 1)) {
            while (c < comments_.size() && comments_[c].second <= p)
                ++c;
            if (c < comments_.size() && comments_[c].first <= p) {
                p = comments_[c].second - 1;
                continue;
            }
            found.push_back(p);
        }
        return found;
    }

private:
    const QString& text_;
    std::vector<std::pair<qsizetype, qsizetype>> comments_;
};

struct Edit {
    qsizetype start;
    qsizetype end;
    QString insertion;
};

// Expands every section of one marker in one pass. A named block "!D!name ... !D" loses its tags at
// its first reference and its text is copied to every reference; with `remembered` false (a later
// pass over copies) a reference without a block left gives its name. Returns whether a copy holds
// the marker again.
bool ExpandMarker(QString& text, const MarkerRow& row, const QString& driverName, bool sql, bool remembered)
{
    const QString& m = row.marker;
    const qsizetype ml = m.size();
    const MarkerText where(text, sql);
    const std::vector<qsizetype> found = where.Find(m);
    if (found.empty())
        return false;
    // Drivers other than "MSSQL" took the Firebird path; their sections get the "IB" formats.
    const QString& format = driverName == QLatin1String("MSSQL") ? row.mssql : row.ib;

    // Named blocks of this marker's digits, by name, in the order they stand.
    struct Block {
        qsizetype key, keyEnd, endTag;  // endTag -1 when the block has no end
        bool taken = false;
    };
    QHash<QString, std::vector<Block>> blocks;
    const QString digits = m.mid(1);
    const QString tag = QLatin1Char('!') + digits;
    std::vector<qsizetype> tags;
    bool blocksRead = false;
    auto readBlocks = [&] {
        blocksRead = true;
        tags = where.Find(tag);
        for (size_t k = 0; k < tags.size(); ++k) {
            const qsizetype key = tags[k];
            qsizetype e = key + tag.size();
            if (e >= text.size() || text.at(e) != QLatin1Char('!'))
                continue;
            ++e;
            const qsizetype nameStart = e;
            while (e < text.size() && platform::db::IsSqlNameChar(text.at(e)))
                ++e;
            if (e == nameStart)
                continue;
            const auto endTag = std::lower_bound(tags.begin(), tags.end(), e);
            blocks[text.mid(nameStart, e - nameStart)].push_back({key, e, endTag == tags.end() ? -1 : *endTag});
        }
    };
    QHash<QString, QString> copies;
    bool again = false;

    std::vector<Edit> edits;
    for (size_t k = 0; k < found.size();) {
        const qsizetype open = found[k];
        qsizetype end = open + ml;
        QString enclosed;
        // The closing marker: the next one, with at least one character between.
        if (k + 1 < found.size() && found[k + 1] > open + ml) {
            enclosed = text.mid(open + ml, found[k + 1] - open - ml);
            end = found[k + 1] + ml;
            k += 2;
        } else {
            k += 1;
        }
        if (!enclosed.startsWith(QLatin1Char('#'))) {
            edits.push_back({open, end, FormatOne(format, enclosed)});
            continue;
        }
        const QString name = enclosed.mid(1).trimmed();
        if (!blocksRead)
            readBlocks();
        QString insertion = name;
        auto it = blocks.find(name);
        Block* block = nullptr;
        if (it != blocks.end())
            for (Block& b : it.value())
                if (!b.taken) {
                    block = &b;
                    break;
                }
        if (block) {
            block->taken = true;
            insertion = block->endTag < 0 ? QString() : text.mid(block->keyEnd, block->endTag - block->keyEnd);
            edits.push_back({block->key, block->keyEnd, QString()});
            if (block->endTag >= 0)
                edits.push_back({block->endTag, block->endTag + tag.size(), QString()});
            copies[name] = insertion;
            again = again || insertion.contains(m);
        } else if (remembered && copies.contains(name)) {
            insertion = copies.value(name);
            again = again || insertion.contains(m);
        }
        edits.push_back({open, end, insertion});
    }
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.start < b.start; });
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (const Edit& e : edits) {
        if (e.start < pos)
            continue;  // inside an edit already made (a block tag inside a section)
        out += QStringView(text).mid(pos, e.start - pos);
        out += e.insertion;
        pos = e.end;
    }
    out += QStringView(text).mid(pos);
    text = out;
    return again;
}

QString ExpandMarkers(const QString& driverName, const QString& text, bool sql)
{
    QString r = text;
    if (!r.contains(QLatin1Char('#')))
        return r;
    for (const MarkerRow& row : Markers()) {
        if (!r.contains(row.marker))
            continue;
        // Copies of blocks may hold sections of their own: they are expanded in further passes.
        bool again = ExpandMarker(r, row, driverName, sql, true);
        for (int pass = 0; again && pass < 16; ++pass)
            again = ExpandMarker(r, row, driverName, sql, false);
    }
    return r;
}

}  // namespace

bool UnicodeCeviri() { return unicodeCeviri; }
void SetUnicodeCeviri(bool value) { unicodeCeviri = value; }

QString ExpandSQLMarkers(const QString& DriverName, const QString& Text)
{
    return ExpandMarkers(DriverName, Text, true);
}

QString ExpandValueMarkers(const QString& DriverName, const QString& Value)
{
    return ExpandMarkers(DriverName, Value, false);
}

QString ConvertSQLDialect(const QString& DriverName, const QString& SQLText)
{
    const QString r = DriverName == QLatin1String("MSSQL") ? MsSqlTranslator(SQLText, UnicodeCeviri()).Run()
                                                           : FirebirdTranslator(SQLText).Run();
    return ExpandSQLMarkers(DriverName, r);
}

QString KvQuerySQL(const QString& DriverName, const QString& SQLText)
{
    if (DriverName != QLatin1String("IB"))
        return ConvertSQLDialect(DriverName, SQLText);
    return ConvertSQLDialect(DriverName, QString(SQLText).remove(QStringLiteral("#003")));
}

QString KvRemoveMarkerSections(const QString& text)
{
    QString r = text;
    for (const char* m : {"#001", "#002", "#003", "#004"}) {
        const QString marker = QString::fromLatin1(m);
        if (!r.contains(marker))
            continue;
        QString out;
        out.reserve(r.size());
        qsizetype pos = 0;
        for (;;) {
            const qsizetype p = r.indexOf(marker, pos);
            if (p < 0)
                break;
            const qsizetype q = r.indexOf(marker, p + marker.size());
            if (q < 0)
                break;
            out += QStringView(r).mid(pos, p - pos);
            pos = q + marker.size();
        }
        out += QStringView(r).mid(pos);
        r = out;
    }
    return r;
}
