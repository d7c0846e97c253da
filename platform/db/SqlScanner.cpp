/*
 * Splits SQL text into gapless tokens: Scan reads the one token at an offset, and PsqlBlockState
 * relabels each ":NAME" in a PSQL body as a Variable. SqlScanner::Next is a cursor that runs each
 * token through Scan and then its own PsqlBlockState, and it always uses the terminator set at the
 * time of the call. SqlTokens scans a whole text with ";" and stores compact entries that link
 * each "(" to its ")". It ends them with one sentinel entry, and its entry buffer is handed from
 * one instance to the next on the same thread. SetTermTerminator reads the text of a "SET TERM"
 * command with a scanner that has no terminator.
 */
#include "platform/db/SqlScanner.h"

namespace platform::db {

namespace {

using namespace detail;

// The class bits of any character.
unsigned Class(QChar c)
{
    // ASCII comes from the table; above it only Qt's own tests apply, so a non-ASCII digit is a
    // name character but never kDigit.
    const char16_t u = c.unicode();
    if (u < 128)
        return kAsciiClasses[u];
    if (c.isSpace())
        return kBlank;
    if (c.isLetter())
        return kNameStart | kNameChar;
    return c.isLetterOrNumber() ? kNameChar : 0;
}

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Where a literal or quoted identifier opened at i ends (after its closing quote), and whether it
// was closed. A doubled quote stays inside.
qsizetype QuotedEnd(QStringView s, qsizetype i, bool& closed)
{
    const QChar q = s[i];
    // After a doubled quote the search resumes past both quotes. For 'it''s', the quote at 3 is
    // followed by one at 4, so the search restarts at 5, finds 6 and returns 7.
    for (qsizetype j = s.indexOf(q, i + 1); j >= 0; j = s.indexOf(q, j + 2)) {
        if (j + 1 < s.size() && s[j + 1] == q)
            continue;
        closed = true;
        return j + 1;
    }
    closed = false;
    return s.size();
}

// Digits, a fraction and an exponent; ".5" begins with its point.
qsizetype NumberEnd(QStringView s, qsizetype i)
{
    const qsizetype n = s.size();
    qsizetype j = i;
    while (j < n && IsDigit(s[j]))
        ++j;
    // A point joins the number only when a digit follows it, so "1." yields "1" and the point
    // becomes an Other token.
    if (j + 1 < n && s[j] == u'.' && IsDigit(s[j + 1])) {
        j += 2;
        while (j < n && IsDigit(s[j]))
            ++j;
    }
    // The exponent is taken only when a digit follows the optional sign: "1E-3" ends at 4, while
    // "1E" ends at 1 and leaves "E" to become a Word.
    if (j < n && (s[j] == u'e' || s[j] == u'E')) {
        qsizetype k = j + 1;
        if (k < n && (s[k] == u'+' || s[k] == u'-'))
            ++k;
        if (k < n && IsDigit(s[k])) {
            j = k;
            while (j < n && IsDigit(s[j]))
                ++j;
        }
    }
    return j;
}

bool TerminatorAt(QStringView s, qsizetype i, const QString& terminator)
{
    // Scan has already matched the first character, so a one-character terminator needs no further
    // check.
    if (terminator.size() == 1)
        return true;  // its one character is at i
    const qsizetype end = i + terminator.size();
    // A word terminator ("GO") does not end inside a longer word.
    return s.mid(i).startsWith(terminator) &&
           !(IsSqlNameChar(terminator.back()) && end < s.size() && IsSqlNameChar(s[end]));
}

// The token that begins at i.
SqlToken Scan(QStringView s, qsizetype i, const QString& terminator)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    const QChar next = i + 1 < n ? s[i + 1] : QChar();
    const unsigned cls = Class(c);
    SqlToken t;
    t.offset = i;
    // By default a token is one character; each branch below widens it.
    qsizetype end = i + 1;
    if (cls & kBlank) {
        t.kind = SqlTokenKind::Blank;
        while (end < n && (Class(s[end]) & kBlank))
            ++end;
    } else if (c == u'-' && next == u'-') {
        t.kind = SqlTokenKind::LineComment;
        end = i + 2;
        while (end < n && s[end] != u'\r' && s[end] != u'\n')
            ++end;
    } else if (c == u'/' && next == u'*') {
        t.kind = SqlTokenKind::BlockComment;
        const qsizetype close = s.indexOf(u"*/", i + 2);
        t.closed = close >= 0;
        // An unclosed comment runs to the end of the text and is marked as not closed.
        end = t.closed ? close + 2 : n;
    } else if (c == u'\'' || c == u'"') {
        t.kind = c == u'\'' ? SqlTokenKind::String : SqlTokenKind::QuotedIdentifier;
        bool closed = false;
        end = QuotedEnd(s, i, closed);
        t.closed = closed;
    } else if (!terminator.isEmpty() && c == terminator.front() && TerminatorAt(s, i, terminator)) {
        t.kind = SqlTokenKind::Terminator;
        end = i + terminator.size();
    } else if (cls & kNameStart) {
        t.kind = SqlTokenKind::Word;
        while (end < n && IsSqlNameChar(s[end]))
            ++end;
    } else if ((cls & kDigit) || (c == u'.' && IsDigit(next))) {
        t.kind = SqlTokenKind::Number;
        end = NumberEnd(s, i);
    } else if (c == u':' && next == u':') {
        t.kind = SqlTokenKind::Other;
        end = i + 2;
    } else if (c == u':' && IsSqlNameChar(next) && !(i > 0 && IsSqlNameChar(s[i - 1]))) {
        t.kind = SqlTokenKind::Parameter;
        // next was already checked to be a name character, so it is consumed at once.
        end = i + 2;
        while (end < n && IsSqlNameChar(s[end]))
            ++end;
    } else if (c == u'?') {
        t.kind = SqlTokenKind::Question;
    } else {
        t.kind = SqlTokenKind::Other;
        // A surrogate pair stays one token, so a token boundary never splits it.
        if (c.isHighSurrogate() && next.isLowSurrogate())
            end = i + 2;
    }
    t.length = end - i;
    return t;
}

}  // namespace

// ---- PSQL blocks ------------------------------------------------------------------------------------

SqlTokenKind detail::PsqlBlockState::Kind(QStringView text, const SqlToken& t)
{
    // body_ is never cleared, so from the first body on, every later Parameter seen by this state
    // is a Variable.
    if (body_)
        return t.kind == SqlTokenKind::Parameter ? SqlTokenKind::Variable : t.kind;
    // Parentheses are counted so that words inside a header's argument list, such as the types in
    // "EXECUTE BLOCK (x INT = :x)", are not taken for the statement's opening words.
    if (t.kind == SqlTokenKind::Other && (block_ || words_ < 4)) {
        const QStringView c = text.mid(t.offset, t.length);
        depth_ += c == u"(" ? 1 : c == u")" ? -1 : 0;
    } else if (t.kind == SqlTokenKind::Word && depth_ == 0 && (block_ || words_ < 4)) {
        const QStringView w = text.mid(t.offset, t.length);
        // first_ is a view into text, so text must stay alive while this state is used.
        if (++words_ == 1)
            first_ = w;
        if (block_)
            body_ = EqualsAsciiNoCase(w, u"AS");
        else if (words_ == 2 && EqualsAsciiNoCase(first_, u"EXECUTE"))
            block_ = EqualsAsciiNoCase(w, u"BLOCK");
        else if (EqualsAsciiNoCase(first_, u"CREATE") || EqualsAsciiNoCase(first_, u"ALTER") ||
                 EqualsAsciiNoCase(first_, u"RECREATE"))
            block_ = EqualsAsciiNoCase(w, u"PROCEDURE") || EqualsAsciiNoCase(w, u"TRIGGER") ||
                     EqualsAsciiNoCase(w, u"FUNCTION");
    }
    return t.kind;
}

// ---- SqlScanner -------------------------------------------------------------------------------------

SqlScanner::SqlScanner(QStringView text, const QString& terminator) : text_(text), terminator_(terminator) {}

bool SqlScanner::Next(SqlToken& token)
{
    if (pos_ >= text_.size())
        return false;
    token = Scan(text_, pos_, terminator_);
    // The block state has to see every token in order, blanks included, or its word count drifts.
    token.kind = block_.Kind(text_, token);
    pos_ = token.End();
    return true;
}

// ---- SqlTokens --------------------------------------------------------------------------------------

// The entries of the last texts tokenized on this thread are kept for the next one, so that a
// large script is not written into fresh memory every time.
std::vector<SqlTokens::Entry>& SqlTokens::Spare()
{
    thread_local std::vector<Entry> spare;
    return spare;
}

SqlTokens::SqlTokens(const QString& text) : text_(text)
{
    // The buffer a previous instance gave up on this thread is taken, and the spare is left
    // holding this one's empty vector.
    entries_.swap(Spare());
    entries_.clear();
    // The reservation is only an estimate; push_back grows the vector when a text has more tokens.
    entries_.reserve(size_t(text_.size() / 2 + 2));
    static const QString semicolon = QStringLiteral(";");
    const QStringView s(text_);
    std::vector<qint32> open;  // parentheses not closed yet
    detail::PsqlBlockState block;
    for (qsizetype i = 0; i < s.size();) {
        // This pass always ends commands at ";", whatever terminator a script has set.
        SqlToken t = Scan(s, i, semicolon);
        t.kind = block.Kind(s, t);
        qint32 partner = -1;
        if (t.kind == SqlTokenKind::Other && t.length == 1) {
            if (s[i] == u'(') {
                open.push_back(qint32(entries_.size()));
            } else if (s[i] == u')' && !open.empty()) {
                entries_[size_t(open.back())].partner = qint32(entries_.size());
                partner = open.back();
                open.pop_back();
            }
        }
        entries_.push_back({t.offset, partner, t.kind, t.closed});
        i = t.End();
    }
    // The sentinel supplies the last token's length and Offset(Count()); it is Blank, so it is
    // never significant.
    entries_.push_back({text_.size(), -1, SqlTokenKind::Blank, true});
}

SqlTokens::~SqlTokens()
{
    // At most 64 MB kept.
    std::vector<Entry>& spare = Spare();
    // Only a buffer larger than the current spare and at most 64 MB (4,194,304 entries at 16 bytes
    // each) is kept, and the smaller spare is freed with this object.
    if (entries_.capacity() > spare.capacity() && entries_.capacity() <= (size_t(64) << 20) / sizeof(Entry))
        spare.swap(entries_);
}

// ---- SET TERM ---------------------------------------------------------------------------------------

std::optional<QString> SetTermTerminator(QStringView command)
{
    // The terminator itself may be any run of non-blank characters, so the scanner must not stop
    // at ";" inside it.
    SqlScanner scanner(command, QString());
    SqlToken t;
    auto nextSignificant = [&]() -> bool {
        while (scanner.Next(t))
            if (t.Significant())
                return true;
        return false;
    };
    if (!nextSignificant() || t.kind != SqlTokenKind::Word || !EqualsAsciiNoCase(scanner.TextOf(t), u"SET"))
        return std::nullopt;
    if (!nextSignificant() || t.kind != SqlTokenKind::Word || !EqualsAsciiNoCase(scanner.TextOf(t), u"TERM"))
        return std::nullopt;
    // The new terminator starts at the first significant token after TERM.
    if (!nextSignificant())
        return std::nullopt;
    const qsizetype start = t.offset;
    // If no blank or comment follows, the terminator runs to the end of the command.
    qsizetype end = command.size();
    // Adjacent significant tokens are joined until a blank or a comment, so in "SET TERM !! -- x"
    // the terminator is "!!".
    while (scanner.Next(t)) {
        if (!t.Significant()) {
            end = t.offset;
            break;
        }
    }
    // Only blanks and comments may follow it.
    while (scanner.Next(t))
        if (t.Significant())
            return std::nullopt;
    return command.mid(start, end - start).toString();
}

}  // namespace platform::db
