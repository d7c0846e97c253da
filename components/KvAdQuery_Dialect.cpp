// The library writes its SQL in the Firebird dialect plus a few markers of its own; this turns it into
// the dialect of the connection. Every step builds a new text in one pass over the old one, so a
// large script costs time in proportion to its length, however many rewrites it needs.
#include "components/KvAdQuery.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

#include <QStringList>

#include <array>

namespace {

bool IsIdentChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
    return c.isLetterOrNumber();
}

// The four characters in front of i are "FROM".
bool FromBefore(const QString& r, qsizetype i)
{
    return i >= 4 && r.at(i - 4) == QLatin1Char('F') && r.at(i - 3) == QLatin1Char('R') && r.at(i - 2) == QLatin1Char('O') &&
           r.at(i - 1) == QLatin1Char('M');
}

// ---- Plain replacements of the Firebird path ------------------------------------------------------

QString ReplaceAll(QString text, const QString& from, const QString& to)
{
    return text.replace(from, to, Qt::CaseSensitive);
}

// Parenthesis search: from `start` on, one parenthesis is already open; the index of the ")" that
// closes it, or -1. Quotes are not considered.
qsizetype ClosingParen(const QString& text, qsizetype start)
{
    int open = 1;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('('))
            ++open;
        else if (c == QLatin1Char(')') && --open == 0)
            return i;
    }
    return -1;
}

// Firebird generator calls: GEN_ID(G,1) -> (SELECT GEN_VALUE FROM SP_GEN_ID('G',1)). The first call
// that is already translated ends the step, so translating again changes nothing.
QString FirebirdGeneratorCalls(const QString& r)
{
    static const QString call = QStringLiteral("GEN_ID(");
    QString out;
    out.reserve(r.size() + 64);
    qsizetype pos = 0;
    qsizetype p = r.indexOf(call);
    while (p >= 0) {
        out += QStringView(r).mid(pos, p - pos);
        pos = p;
        if (out.endsWith(QLatin1String("SP_")))
            break;
        out += QLatin1String("(SELECT GEN_VALUE FROM SP_") + call;
        const qsizetype args = p + call.size();
        if (args >= r.size()) {
            pos = args;
            break;
        }
        const qsizetype closing = ClosingParen(r, args);
        qsizetype comma = r.indexOf(QLatin1Char(','), args);
        if (closing >= 0 && comma > closing)
            comma = -1;  // a call without a comma gets only the opening quote
        out += QLatin1Char('\'');
        if (comma >= 0) {
            out += QStringView(r).mid(args, comma - args);
            out += QLatin1Char('\'');
            pos = comma;
        } else {
            pos = args;
        }
        if (closing < 0)
            break;
        out += QStringView(r).mid(pos, closing - pos);
        out += QLatin1Char(')');
        pos = closing;
        p = r.indexOf(call, closing);
    }
    out += QStringView(r).mid(pos);
    return out;
}

// ---- Word replacements of the MS SQL path -------------------------------------------------------------

struct WordRule {
    QString from;
    QString to;
    bool prefix = false;  // may stand in front of more identifier characters (PTMP_ names)
};

// Whether rule matches at i outside any literal: a rule that begins with an identifier character
// must not continue an identifier, one that ends with one must not be continued by one.
bool MatchesAt(const QString& s, qsizetype i, const WordRule& rule)
{
    const qsizetype len = rule.from.size();
    if (i + len > s.size() || s.at(i + 1) != rule.from.at(1) || QStringView(s).mid(i, len) != rule.from)
        return false;
    if (IsIdentChar(rule.from.front()) && i > 0 && IsIdentChar(s.at(i - 1)))
        return false;
    const qsizetype end = i + rule.from.size();
    if (!rule.prefix && IsIdentChar(rule.from.back()) && end < s.size() && IsIdentChar(s.at(end)))
        return false;
    return true;
}

// Copies the text, replacing the rules' words outside quoted literals, quoted identifiers and
// comments. At each position the first matching rule in list order wins. A rule with `once` set
// replaces only its first occurrence.
QString ReplaceWords(const QString& s, const std::vector<WordRule>& rules, int onceRule = -1)
{
    // First characters of the rules (all ASCII), for a quick test at each position.
    std::array<bool, 128> first{};
    for (const WordRule& rule : rules)
        first[rule.from.front().unicode() & 127] = true;
    bool onceDone = false;

    QString out;
    out.reserve(s.size() + s.size() / 16);
    const qsizetype n = s.size();
    qsizetype copied = 0;  // s[copied, i) is still to be copied to out
    qsizetype i = 0;
    auto skipTo = [&i](qsizetype to) { i = to; };
    while (i < n) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted literal or identifier; a doubled quote stays inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            skipTo(j + 1);
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = i + 2;
            while (j < n && s.at(j) != QLatin1Char('\n') && s.at(j) != QLatin1Char('\r'))
                ++j;
            skipTo(j);
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            skipTo(j < 0 ? n : j + 2);
            continue;
        }
        if (c.unicode() < 128 && first[c.unicode()]) {
            bool replaced = false;
            for (size_t r = 0; r < rules.size(); ++r) {
                if (int(r) == onceRule && onceDone)
                    continue;
                const WordRule& rule = rules[r];
                if (MatchesAt(s, i, rule)) {
                    out += QStringView(s).mid(copied, i - copied);
                    out += rule.to;
                    i += rule.from.size();
                    copied = i;
                    replaced = true;
                    if (int(r) == onceRule)
                        onceDone = true;
                    break;
                }
            }
            if (replaced)
                continue;
        }
        // Inside an identifier no rule can begin: jump over the rest of it.
        if (IsIdentChar(c)) {
            ++i;
            while (i < n && IsIdentChar(s.at(i)))
                ++i;
            continue;
        }
        ++i;
    }
    out += QStringView(s).mid(copied);
    return out;
}

const std::vector<WordRule>& MsSqlWordsBefore()
{
    static const std::vector<WordRule> rules = {
        {QStringLiteral("RDB$DATABASE"), QStringLiteral("INFORMATION_SCHEMA.VIEWS")},
        {QStringLiteral("SAYIYUVARLA("), QStringLiteral("dbo.SAYIYUVARLA1(")},
        {QStringLiteral("TELEFONDUZENLE("), QStringLiteral("dbo.TELEFONDUZENLE1(")},
        {QStringLiteral("FIRST"), QStringLiteral("TOP")},
        {QStringLiteral("LEFT JOIN1"), QStringLiteral("OUTER APPLY")},
        {QStringLiteral("||"), QStringLiteral("+")},
        {QStringLiteral("STARTING WITH"), QStringLiteral("LIKE")},
        {QStringLiteral("ANALIZGUNBUL("), QStringLiteral("dbo.ANALIZGUNBUL1(")},
        {QStringLiteral("ANALIZGUNBULSIRA("), QStringLiteral("dbo.ANALIZGUNBULSIRA1(")},
        {QStringLiteral("MAXMINVAL("), QStringLiteral("dbo.MAXMINVAL1(")},
        {QStringLiteral("ENDECRYPT("), QStringLiteral("dbo.ENDECRYPT1(")},
        {QStringLiteral("NUMARAURET("), QStringLiteral("dbo.NUMARAURET1(")},
        {QStringLiteral("WITH RECURSIVE "), QStringLiteral("WITH ")},
    };
    return rules;
}
constexpr int kWithRecursiveRule = 12;

const std::vector<WordRule>& MsSqlWordsAfter()
{
    static const std::vector<WordRule> rules = {
        {QStringLiteral("PTMP_"), QStringLiteral("##"), true},
        {QStringLiteral("EXECUTE PROCEDURE"), QStringLiteral("EXEC")},
        {QStringLiteral("STRLEN("), QStringLiteral("LEN(")},
        {QStringLiteral("CHAR_LENGTH("), QStringLiteral("LEN(")},
        {QStringLiteral("AS TIMESTAMP)"), QStringLiteral("AS DATETIME)")},
    };
    return rules;
}

// ---- Line-based steps -------------------------------------------------------------------------------

// Step 14 on one INSERT line: each GEN_ID call becomes a variable filled by SP_GEN_ID on a line above.
void InsertGeneratorCalls(QString line, QStringList& out)
{
    static const QString call = QStringLiteral("GEN_ID(");
    QStringList executes;  // the last call's line first
    qsizetype a;
    while ((a = line.indexOf(call)) >= 0) {
        int n = 2;
        if (a >= 2 && line.at(a - 2) == QLatin1Char('#')) {
            const QChar digit = line.at(a - 1);
            if (!digit.isDigit() || digit.unicode() > '9')
                throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digit));
            n = digit.unicode() - '0';
        }
        const bool bang = a >= 1 && line.at(a - 1) == QLatin1Char('!');
        const qsizetype close = line.indexOf(QLatin1Char(')'), a);
        if (close < 0)
            break;
        const QString callText = line.mid(a, close - a + 1);
        const QString inner = callText.mid(call.size(), callText.size() - call.size() - 1);
        const qsizetype comma = inner.indexOf(QLatin1Char(','));
        const QString name = comma >= 0 ? inner.left(comma) : inner;
        const QString increment = comma >= 0 ? inner.mid(comma + 1) : QString();

        const QString variable = QStringLiteral("@GEN_VALUE") + QString::number(n);
        QString occurrence = callText;
        if (n > 2)
            occurrence.prepend(QLatin1Char('#') + QString::number(n));
        if (bang)
            occurrence.prepend(QLatin1Char('!'));
        QString replacement = variable;
        if (bang)
            replacement.prepend(QStringLiteral("ROW_NUMBER() OVER (ORDER BY (SELECT TOP 1 DATABASE_ID FROM SYS.DATABASES)) + "));
        line.replace(occurrence, replacement);
        executes.prepend(QStringLiteral("EXECUTE SP_GEN_ID @GEN_NAME=%1,@INCREMENT=%2,@GEN_VALUE=%3 OUTPUT")
                             .arg(name, increment, variable));
    }
    out += executes;
    out += line;
}

QString MsSqlInsertGenerators(const QString& r)
{
    QStringList lines = platform::SplitLines(r);
    if (!r.startsWith(QLatin1String("DECLARE")))
        lines.prepend(QStringLiteral("DECLARE @GEN_VALUE2 BIGINT,@GEN_VALUE3 BIGINT"));
    if (!r.contains(QLatin1String("GEN_ID(")))
        return platform::JoinLinesCrLf(lines);
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("GEN_ID(")) && line.trimmed().startsWith(QLatin1String("INSERT INTO")))
            InsertGeneratorCalls(line, out);
        else
            out += line;
    }
    return platform::JoinLinesCrLf(out);
}

// Step 15: EXTRACT(part FROM expr) -> DAY(expr), MONTH(expr), YEAR(expr); other parts DATEPART.
QString MsSqlExtract(const QString& r)
{
    static const QString call = QStringLiteral("EXTRACT(");
    QString out;
    out.reserve(r.size());
    qsizetype pos = 0;
    qsizetype p;
    while ((p = r.indexOf(call, pos)) >= 0) {
        const qsizetype c = r.indexOf(QLatin1Char(')'), p);
        if (c < 0)
            break;
        const qsizetype f = r.indexOf(QLatin1String("FROM"), p);
        out += QStringView(r).mid(pos, p - pos);
        if (f < 0 || f > c) {
            // No FROM inside the call: nothing to rewrite.
            out += QStringView(r).mid(p, c + 1 - p);
        } else {
            const QString part = r.mid(p + call.size(), f - p - call.size()).trimmed().toUpper();
            const QString expr = r.mid(f + 4, c - f - 4).trimmed();
            if (part == QLatin1String("DAY") || part == QLatin1String("MONTH") || part == QLatin1String("YEAR"))
                out += part + QLatin1Char('(') + expr + QLatin1Char(')');
            // Firebird counts these differently: Sunday is weekday 0 whatever DATEFIRST says, the
            // first of January is year day 0, and weeks are ISO weeks.
            else if (part == QLatin1String("WEEKDAY"))
                out += QStringLiteral("((DATEPART(WEEKDAY,%1)+@@DATEFIRST-1)%7)").arg(expr);
            else if (part == QLatin1String("YEARDAY"))
                out += QStringLiteral("(DATEPART(DAYOFYEAR,%1)-1)").arg(expr);
            else if (part == QLatin1String("WEEK"))
                out += QStringLiteral("DATEPART(ISO_WEEK,%1)").arg(expr);
            else
                out += QStringLiteral("DATEPART(%1,%2)").arg(part, expr);
        }
        pos = c + 1;
    }
    out += QStringView(r).mid(pos);
    return out;
}

// Step 16: SUBSTRING(x FROM a FOR b) -> SUBSTRING(x ,a ,b); calls nested in the arguments are left.
QString MsSqlSubstring(const QString& r)
{
    static const QString call = QStringLiteral("SUBSTRING(");
    QString out;
    out.reserve(r.size());
    qsizetype pos = 0;
    qsizetype p = r.indexOf(call);
    while (p >= 0) {
        const qsizetype c = ClosingParen(r, p + call.size());
        if (c < 0)
            break;
        qsizetype from = -1;
        for (qsizetype i = c - 1; i > p; --i) {
            if (FromBefore(r, i)) {
                from = i - 4;
                break;
            }
            if (r.at(i) == QLatin1Char('(') || r.at(i) == QLatin1Char(')'))
                break;
        }
        if (from >= 0) {
            QString t = r.mid(from, c - from);
            const qsizetype fromBlank = t.indexOf(QLatin1String("FROM "));
            if (fromBlank >= 0)
                t.replace(fromBlank, 5, QLatin1String(","));
            const qsizetype forBlank = t.indexOf(QLatin1String("FOR "));
            if (forBlank >= 0)
                t.replace(forBlank, 4, QLatin1String(","));
            out += QStringView(r).mid(pos, from - pos);
            out += t;
            pos = c;
        }
        p = r.indexOf(call, c);
    }
    out += QStringView(r).mid(pos);
    return out;
}

// Step 22: N in front of every literal that has none.
QString MsSqlUnicodeLiterals(const QString& r)
{
    const qsizetype n = r.size();
    if (n == 0)
        return r;
    QString out;
    out.reserve(n + n / 8);
    int q = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QChar c = r.at(i);
        if (c == QLatin1Char('\'')) {
            ++q;
            if (q == 1) {
                if (!(i > 0 && r.at(i - 1) == QLatin1Char('N')))
                    out += QLatin1Char('N');
            } else if (r.at(i + 1) != QLatin1Char('\'') && q % 2 == 0) {
                q = 0;
            }
        }
        out += c;
    }
    out += r.at(n - 1);
    return out;
}

// Step 23: GM_FISNOURET(t)) -> @GM_FISNO, filled by FISNO_URET on the line above the statement.
QString MsSqlVoucherNumbers(const QString& r)
{
    static const QString call = QStringLiteral("GM_FISNOURET(");
    QStringList lines = platform::SplitLines(r);
    if (!r.contains(QLatin1String("DECLARE @GM_FISNO"))) {
        lines.prepend(QString());
        lines.prepend(QStringLiteral("DECLARE @GM_FISNO BIGINT;"));
    }
    QStringList out;
    out.reserve(lines.size());
    for (QString line : lines) {
        qsizetype p;
        while ((p = line.indexOf(call)) >= 0) {
            const qsizetype args = p + call.size();
            const qsizetype close = ClosingParen(line, args);
            if (close < 0)
                break;
            const QString t = line.mid(args, close - args);
            // The source form GM_FISNOURET(t)) also closes the Firebird sub-select: take both.
            qsizetype end = close + 1;
            if (end < line.size() && line.at(end) == QLatin1Char(')'))
                ++end;
            line.replace(p, end - p, QStringLiteral("@GM_FISNO"));
            out += QStringLiteral("EXECUTE FISNO_URET @FISTIPI=%1,@FIS_NO=@GM_FISNO OUTPUT").arg(t);
        }
        out += line;
    }
    return platform::JoinLinesCrLf(out);
}

QString MsSqlPath(QString r)
{
    r = ReplaceWords(r, MsSqlWordsBefore(), kWithRecursiveRule);
    if (r.contains(QLatin1String("INSERT INTO")))
        r = MsSqlInsertGenerators(r);
    if (r.contains(QLatin1String("EXTRACT(")))
        r = MsSqlExtract(r);
    r = MsSqlSubstring(r);
    r = ReplaceWords(r, MsSqlWordsAfter());
    if (UnicodeCeviri()) {
        r = MsSqlUnicodeLiterals(r);
        r = ReplaceWords(r, {{QStringLiteral(" VARCHAR("), QStringLiteral(" NVARCHAR(")}});
    }
    if (r.contains(QLatin1String("GM_FISNOURET")))
        r = MsSqlVoucherNumbers(r);
    return r;
}

QString FirebirdPath(QString r)
{
    r = ReplaceAll(r, QStringLiteral("LEFT JOIN1"), QStringLiteral("LEFT JOIN"));
    r = ReplaceAll(r, QStringLiteral("!GEN_ID("), QStringLiteral("GEN_ID("));
    r = ReplaceAll(r, QStringLiteral("#3GEN_ID("), QStringLiteral("GEN_ID("));
    r = ReplaceAll(r, QStringLiteral("GM_FISNOURET("), QStringLiteral("(SELECT FIS_NO FROM FISNO_URET("));
    return FirebirdGeneratorCalls(r);
}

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

// Expands the sections of one marker. The text is kept as out (done, holds no marker) followed by
// rest[pos...]; replacements go to out, so ordinary sections cost no more than copying. A reference
// to a named block changes text on both sides and is done on the whole text (rare).
QString ExpandMarker(const QString& text, const MarkerRow& row, const QString& driverName)
{
    const QString& m = row.marker;
    const QString digits = m.mid(1);
    const qsizetype ml = m.size();
    QString format;
    // Drivers other than "MSSQL" took the Firebird path; their sections get the "IB" formats.
    format = driverName == QLatin1String("MSSQL") ? row.mssql : row.ib;

    QString out;
    out.reserve(text.size());
    QString rest = text;
    qsizetype pos = 0;
    qsizetype recheckFrom = -1;  // out[recheckFrom...] was inserted and is searched again
    for (;;) {
        if (recheckFrom >= 0) {
            // An insertion (or the join with what follows it) may hold the marker: search it again.
            const qsizetype from = qMax<qsizetype>(0, recheckFrom - (ml - 1));
            const QString window = out.mid(from) + rest.mid(pos, ml - 1);
            const qsizetype hit = window.indexOf(m);
            if (hit >= 0 && from + hit < out.size()) {
                rest = out.mid(from + hit) + rest.mid(pos);
                pos = 0;
                out.truncate(from + hit);
            }
            recheckFrom = -1;
        }
        const qsizetype p = rest.indexOf(m, pos);
        if (p < 0)
            break;
        out += QStringView(rest).mid(pos, p - pos);
        const qsizetype after = p + ml;  // the opening marker is deleted; P is here
        const qsizetype q = after < rest.size() ? rest.indexOf(m, after + 1) : -1;
        QString enclosed;
        qsizetype next = after;
        if (q >= 0) {
            enclosed = rest.mid(after, q - after);
            next = q + ml;
        }
        if (!enclosed.startsWith(QLatin1Char('#'))) {
            const qsizetype insertAt = out.size();
            out += FormatOne(format, enclosed);
            pos = next;
            recheckFrom = insertAt;
            continue;
        }
        // A reference: the block "!D!name ... !D" loses its tags and a copy of its text goes here.
        const QString name = enclosed.mid(1);
        QString whole = out + rest.mid(next);
        qsizetype insertAt = out.size();
        QString insertion = name;
        const QString key = QLatin1Char('!') + digits + QLatin1Char('!') + name;
        const qsizetype keyAt = whole.indexOf(key);
        if (keyAt >= 0) {
            whole.remove(keyAt, key.size());
            if (keyAt < insertAt)
                insertAt -= key.size();
            const QString endTag = QLatin1Char('!') + digits;
            const qsizetype endAt = whole.indexOf(endTag, keyAt);
            if (endAt >= 0) {
                insertion = whole.mid(keyAt, endAt - keyAt);
                whole.remove(endAt, endTag.size());
                if (endAt < insertAt)
                    insertAt -= endTag.size();
            } else {
                insertion.clear();
            }
        }
        insertAt = qBound<qsizetype>(0, insertAt, whole.size());
        // The inserted copy is searched again, like the rest of the text.
        out = whole.left(insertAt);
        rest = insertion + whole.mid(insertAt);
        pos = 0;
        recheckFrom = out.size();
    }
    out += QStringView(rest).mid(pos);
    return out;
}

}  // namespace

QString ExpandSQLMarkers(const QString& DriverName, const QString& Text)
{
    QString r = Text;
    for (const MarkerRow& row : Markers())
        if (r.contains(row.marker))
            r = ExpandMarker(r, row, DriverName);
    return r;
}

QString ConvertSQLDialect(const QString& DriverName, const QString& SQLText)
{
    QString r = DriverName == QLatin1String("MSSQL") ? MsSqlPath(SQLText) : FirebirdPath(SQLText);
    return ExpandSQLMarkers(DriverName, r);
}
