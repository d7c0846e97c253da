#pragma once
// The one SQL tokenizer of the program. Everything that reads or rewrites SQL text (parameters, script
// splitting, the dialect translation, literal builders, filters, alias replacement) walks these tokens
// instead of skipping quotes and comments on its own.
//
// Tokens cover the text without gaps or overlaps, in order, so a caller that copies the text between
// and around the tokens it rewrites keeps everything else exactly as it was. Qt Core only.
//
// Two ways to use it:
//   - SqlScanner, a cursor: Next() yields one token at a time; the terminator can change between
//     calls (SET TERM in scripts).
//       SqlScanner s(text);
//       for (SqlToken t; s.Next(t);)
//           if (t.kind == SqlTokenKind::Parameter) ... s.TextOf(t) ...
//   - SqlTokens, the whole text at once, with look-around helpers (next significant token, the
//     parenthesis that closes another, word tests). Rules that rewrite SQL use this one.
//       SqlTokens t(text);
//       for (int i = 0; i < t.Count(); ++i)
//           if (t.IsWord(i, u"EXTRACT") && t.IsChar(t.NextSignificant(i + 1), '(')) ...
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace platform::db {

enum class SqlTokenKind : unsigned char {
    Blank,             // blanks, tabs and line breaks
    LineComment,       // "--" up to, not including, the CR or LF that ends it
    BlockComment,      // "/*" through "*/"
    String,            // '...', a doubled quote inside; an N or other prefix is a Word of its own
    QuotedIdentifier,  // "...", a doubled quote inside
    Word,              // a name or keyword: a letter, "_" or "$", then letters, digits, "_", "$"
    Number,            // 12, 1.5, .5, 1E-3
    Parameter,         // ":NAME" (not after a name character, and not "::")
    Variable,          // ":NAME" in the body of a PSQL block: the block's own variable, no parameter
    Question,          // "?"
    Terminator,        // ";" or the terminator set for a script
    Other,             // one other character ("(", ",", "|", ...), or "::"
};

struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::Other;
    // False for a literal, quoted identifier or block comment that the text ends inside of: it runs
    // to the end of the text, never past it.
    bool closed = true;
    qsizetype offset = 0;
    qsizetype length = 0;

    qsizetype End() const { return offset + length; }
    // Blanks and comments are not significant.
    bool Significant() const
    {
        return kind != SqlTokenKind::Blank && kind != SqlTokenKind::LineComment && kind != SqlTokenKind::BlockComment;
    }
};

// a equals the ASCII text b, letters compared without case (a non-ASCII letter never equals one).
inline bool EqualsAsciiNoCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        const char16_t x = a[k].unicode();
        const char16_t y = b[k].unicode();
        if (x != y && (x >= 128 || (x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z'))
            return false;
    }
    return true;
}

namespace detail {
// Classes of the ASCII characters: bit 1 blank, 2 may start a word, 4 may continue one, 8 digit.
enum : unsigned char { kBlank = 1, kNameStart = 2, kNameChar = 4, kDigit = 8 };
inline constexpr auto kAsciiClasses = [] {
    std::array<unsigned char, 128> t{};
    for (char c : {' ', '\t', '\r', '\n', '\f', '\v'})
        t[size_t(c)] = kBlank;
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = t[size_t(c - 32)] = kNameStart | kNameChar;
    t['_'] = kNameStart | kNameChar;
    t['$'] = kNameChar;
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = kNameChar | kDigit;
    return t;
}();
}  // namespace detail

// A letter, digit, "_" or "$": the characters a Word continues with.
inline bool IsSqlNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 ? (detail::kAsciiClasses[u] & detail::kNameChar) != 0 : c.isLetterOrNumber();
}

namespace detail {
// Follows a statement's opening words: in the body of a PSQL block (after the AS of EXECUTE BLOCK, or
// of a procedure, trigger or function being made) a ":NAME" is the block's own variable; only the
// block's header takes parameters.
class PsqlBlockState {
public:
    // The kind of token t of text, counting it.
    SqlTokenKind Kind(QStringView text, const SqlToken& t);

private:
    int words_ = 0, depth_ = 0;
    QStringView first_;
    bool block_ = false, body_ = false;
};
}  // namespace detail

class SqlScanner {
public:
    // The text must outlive the scanner.
    explicit SqlScanner(QStringView text, const QString& terminator = QStringLiteral(";"));

    // The next token; false at the end of the text.
    bool Next(SqlToken& token);
    // Where the next token begins.
    qsizetype Position() const { return pos_; }
    // Tokens from now on end commands at this text instead (blanks are not allowed in it).
    void SetTerminator(const QString& terminator) { terminator_ = terminator; }
    const QString& Terminator() const { return terminator_; }

    QStringView Text() const { return text_; }
    QStringView TextOf(const SqlToken& token) const { return text_.mid(token.offset, token.length); }

private:
    QStringView text_;
    QString terminator_;
    qsizetype pos_ = 0;
    detail::PsqlBlockState block_;
};

// The tokens of a whole text (";" as the terminator), with helpers for rules that look around.
// Indexes outside [0, Count()) are allowed in every test and simply fail it.
class SqlTokens {
public:
    explicit SqlTokens(const QString& text);
    ~SqlTokens();
    SqlTokens(const SqlTokens&) = default;
    SqlTokens& operator=(const SqlTokens&) = default;

    int Count() const { return int(entries_.size()) - 1; }
    SqlToken operator[](int i) const
    {
        const Entry& e = entries_[size_t(i)];
        return SqlToken{e.kind, e.closed, e.offset, Length(i)};
    }
    const QString& Source() const { return text_; }
    QStringView Text(int i) const { return QStringView(text_).mid(Offset(i), Length(i)); }
    SqlTokenKind Kind(int i) const { return entries_[size_t(i)].kind; }
    // Offset in the source where token i begins; the text's length for i == Count().
    qsizetype Offset(int i) const { return entries_[size_t(i)].offset; }
    qsizetype Length(int i) const { return entries_[size_t(i) + 1].offset - entries_[size_t(i)].offset; }
    // The text from the start of token `from` up to the start of token `to` (to may be Count()).
    QStringView TextBetween(int from, int to) const
    {
        return QStringView(text_).mid(Offset(from), Offset(to) - Offset(from));
    }

    // The first significant token at or after i; Count() when there is none.
    int NextSignificant(int i) const
    {
        i = i < 0 ? 0 : i > Count() ? Count() : i;
        while (i < Count() && !entries_[size_t(i)].Significant())
            ++i;
        return i;
    }
    // The last significant token at or before i; -1 when there is none.
    int PrevSignificant(int i) const
    {
        i = i >= Count() ? Count() - 1 : i < -1 ? -1 : i;
        while (i >= 0 && !entries_[size_t(i)].Significant())
            --i;
        return i;
    }
    // For the "(" at i, the index of the ")" that closes it; -1 when the text ends first (or i holds no
    // "("). Literals and comments are tokens of their own, so their parentheses never count.
    int MatchingParen(int i) const { return IsChar(i, '(') ? entries_[size_t(i)].partner : -1; }

    // Token i is the word w; case is ignored (SQL words), w is ASCII.
    bool IsWord(int i, QStringView w) const
    {
        return i >= 0 && i < Count() && entries_[size_t(i)].kind == SqlTokenKind::Word && Length(i) == w.size() &&
               EqualsAsciiNoCase(Text(i), w);
    }
    // Token i is a word that begins with the ASCII prefix p, case ignored.
    bool WordStartsWith(int i, QStringView p) const
    {
        return i >= 0 && i < Count() && entries_[size_t(i)].kind == SqlTokenKind::Word && Length(i) >= p.size() &&
               EqualsAsciiNoCase(Text(i).left(p.size()), p);
    }
    // Token i is the single character c (an Other, Terminator or Question token).
    bool IsChar(int i, char c) const
    {
        return i >= 0 && i < Count() && entries_[size_t(i)].kind != SqlTokenKind::Word && Length(i) == 1 &&
               text_.at(Offset(i)) == QLatin1Char(c);
    }

private:
    // 16 bytes a token (a large script has hundreds of thousands); the length is the distance to the
    // next entry, and one more entry marks the end of the text.
    struct Entry {
        qsizetype offset;
        qint32 partner;  // of a parenthesis: the index of the one that closes it, or -1
        SqlTokenKind kind;
        bool closed;
        bool Significant() const
        {
            return kind != SqlTokenKind::Blank && kind != SqlTokenKind::LineComment &&
                   kind != SqlTokenKind::BlockComment;
        }
    };
    static std::vector<Entry>& Spare();

    QString text_;
    std::vector<Entry> entries_;
};

// For a script command "SET TERM x" (comments and blanks around it allowed, case ignored), the new
// terminator x; nothing for any other command.
std::optional<QString> SetTermTerminator(QStringView command);

}  // namespace platform::db
