#pragma once
// Unit FileSearch: the language table.
//
// TBaseSearch looks a key up in one UTF-16 text: it searches "line feed + key + =" and returns the
// rest of that line (up to CR). TFileSearch loads a language file (key=value lines) into it and
// translates the captions, hints and list texts of a form.
//
// Lookups go through an index built once per text (key -> first line that holds it), so a lookup
// costs about one hash probe. The results are exactly those of a scan from the start of the text:
// the first matching line wins, the first line of the text never matches (no line feed before it),
// and without CaseSensitive only the ASCII letters A-Z are folded. Keys that the index cannot answer
// (keys holding "=", CR or LF) fall back to the Boyer-Moore-Horspool scan of Find.
#include <QChar>
#include <QHash>
#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace platform {
class TStringList;
}

class TBaseSearch : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool CaseSensitive READ CaseSensitive WRITE SetCaseSensitive)
    Q_PROPERTY(QString Pattern READ Pattern WRITE SetPattern)
    Q_PROPERTY(QChar Ayirac READ Ayirac WRITE SetAyirac)
    Q_PROPERTY(QString DonusDegeri READ DonusDegeri)

public:
    explicit TBaseSearch(QObject* owner = nullptr);
    ~TBaseSearch() override;

    // Points the search at a text it does not own; nil or a length below 1 means no text. The text
    // must stay alive and unchanged until the next call.
    virtual void SetBuffer(const QChar* text, qsizetype length);

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    // Reading gives line feed + key + "=" (empty for an empty key); writing takes a key.
    QString Pattern() const;
    void SetPattern(const QString& key);
    // The character 0 makes a search report only the position (DonusDegeri stays empty).
    QChar Ayirac() const { return FAyirac; }
    void SetAyirac(QChar value) { FAyirac = value; }
    QString DonusDegeri() const;

    // The value of the first line that holds the key; empty when there is none, or the key itself
    // when defaultToKey is set. The customer list (SList_LangCust) may then replace the result.
    QString Lookup(const QString& key, bool defaultToKey);
    // Position (0-based) of the pattern from the current scan position, or -1. A match moves the
    // scan position past it and, unless Ayirac is 0, fills DonusDegeri.
    qsizetype Find();
    // Current scan position (an index into the text; the text's length means "at the end").
    qsizetype ScanPosition() const;
    void SetScanPosition(qsizetype position);

    // The Horspool tables of the current pattern (prepared on demand): the skip of a code unit and
    // the shift after a mismatch at the last character.
    qint32 SkipOf(QChar c);
    qint32 LastShift();

    // Customer overrides: name=value lines that map a lookup result to a replacement text. Not owned.
    platform::TStringList* SList_LangCust = nullptr;

protected:
    const QChar* BufferStart() const { return FText; }
    qsizetype BufferLength() const { return FLength; }
    // The state a lookup leaves behind (its key's pattern, the scan position, the result), for a caller
    // that answers a lookup from memory. It becomes the search's state when anyone looks at or
    // changes that state; until then the lookup must stay alive and unchanged.
    struct LastLookup {
        QString key;
        qsizetype scanPosition = 0;
        QString result;
    };
    void SetLastLookup(const LastLookup* lookup) { FPending = lookup; }
    // Makes a pending lookup the search's state.
    void Settle() const;

private:
    struct Index;

    void Prepare();
    QChar Map(QChar c) const;
    bool LookupIndexed(const QString& key);
    void ApplyCustomerList(QString& result);

    const QChar* FText = nullptr;
    qsizetype FLength = 0;
    mutable qsizetype FScan = 0;
    mutable const LastLookup* FPending = nullptr;

    mutable QString FKey;      // the key of the current pattern
    mutable QString FPattern;  // line feed + key + "=", built when the search is prepared
    mutable qsizetype FM = 0;  // pattern length
    mutable bool FPrepared = false;
    // 65,536 entries, one per UTF-16 code unit: 0 for a unit the pattern lacks (its skip is m), else
    // its skip + 1; FSkipSet lists the units that have an entry.
    std::unique_ptr<qint32[]> FSkip;
    std::vector<char16_t> FSkipSet;
    qint32 Skip(char16_t c) const { return FSkip[c] != 0 ? FSkip[c] - 1 : static_cast<qint32>(FM); }
    qint32 FShift = 0;

    bool FCaseSensitive = true;
    QChar FAyirac = QLatin1Char('=');
    mutable QString FDonusDegeri;

    std::unique_ptr<Index> FIndex;
};

class TFileSearch : public TBaseSearch {
    Q_OBJECT
    Q_PROPERTY(QString Filename READ Filename WRITE SetFilename)
    Q_PROPERTY(QString About READ About WRITE SetAbout)
    Q_PROPERTY(QString LngFontName READ LngFontName WRITE SetLngFontName)
    Q_PROPERTY(int LngFontCharSet READ LngFontCharSet WRITE SetLngFontCharSet)

public:
    // Larger language files are refused: real ones are a few megabytes at most.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    explicit TFileSearch(QObject* owner = nullptr);
    ~TFileSearch() override;

    void SetBuffer(const QChar* text, qsizetype length) override;

    QString Filename() const { return FFilename; }
    // Loads the language file. An empty name or a missing file leaves no table (no error); a file
    // that cannot be read or is too large leaves no table and raises platform::Exception.
    void SetFilename(const QString& fileName);
    QString About() const { return QStringLiteral("s1.01"); }
    void SetAbout(const QString&) {}
    QString LngFontName() const { return FLngFontName; }
    void SetLngFontName(const QString& value) { FLngFontName = value; }
    // Kept for the stored forms; Qt picks fonts per script itself, so only the name is applied.
    int LngFontCharSet() const { return FLngFontCharSet; }
    void SetLngFontCharSet(int value) { FLngFontCharSet = value; }

    // Translates the form itself (window title, hint) and every object below it.
    Q_INVOKABLE void DilDosyasiYukle(QObject* form);
    Q_INVOKABLE QString GetTanim() const;
    // Gives every font property of the object the language's font name.
    Q_INVOKABLE void SetFontsNameCharset(QObject* object);

    // The translation of a text: its key is AnahtarKodla(text), its value is decoded with DegerCoz.
    // False (translation untouched) when the table has no entry, or the entry gives the key back.
    bool Cevir(const QString& text, QString& translation);

    // Key coding: every line break (CR LF, CR or LF) -> "^M", "'" -> "^T", "=" -> "^E", the first
    // "&" left out. Value decoding: "^M" -> line break, "^T" -> "'", "^E" -> "=".
    static QString AnahtarKodla(const QString& text);
    static QString DegerCoz(const QString& value);
    // The file name part of a path, with only the ASCII letters lowered.
    static QString AsciiLowerFileName(const QString& path);

private:
    void TranslateObject(QObject* object, bool onlyCombos);

    // What Cevir answered for a text, and the state its lookup left behind. Forms ask the same few
    // texts again and again; the answer of the table cannot change while its text, case rule and
    // separator stay and no customer list can replace results.
    struct Answer {
        bool found = false;
        QString translation;
        LastLookup lookup;  // empty key: the text asked for no lookup
    };
    void ForgetAnswers();

    // The answers stay put in a deque, as a pending lookup points into one of them.
    QHash<QString, const Answer*> FAnswers;
    std::deque<Answer> FAnswerStore;
    bool FAnswersCaseSensitive = true;
    QChar FAnswersAyirac = QLatin1Char('=');

    QString FFilename;
    QString FBuffer;  // the loaded lines joined by CR LF, ending in CR LF
    QString FLngFontName;
    int FLngFontCharSet = 1;
};
