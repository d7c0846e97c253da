/*
 * Looks keys up in a UTF-16 text of key=value lines and uses the values to translate the texts a
 * Qt object tree shows. TBaseSearch borrows the text and answers a key either from a lazily built
 * hash index of line keys or, for keys the index cannot hold, from the Horspool scan in Find; both
 * leave the scan position and DonusDegeri in the same form. TFileSearch loads a file into an owned
 * buffer joined by CR LF, codes texts into keys with AnahtarKodla, decodes values with DegerCoz
 * and caches the answers of Cevir. A cached answer restores its lookup's state lazily through a
 * pending LastLookup that Settle applies before any state is read or changed. DilDosyasiYukle
 * walks a form's descendants and dispatches each object through per-class tables of text kinds.
 */
#include "general/FileSearch.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QStringView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeView>

#include <algorithm>
#include <iterator>

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

namespace {

// Only A-Z move, by 32 to a-z: 'K' (0x4B) becomes 'k' (0x6B); every other unit, 'İ' and 'Ç'
// included, stays as it is.
inline char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// A key compared with only the ASCII letters folded.
struct FoldedKey {
    // A view into the searched text or into a caller's key; it owns nothing, so the text must
    // outlive any hash that holds it.
    QStringView text;
};

// Equal when the lengths match and every unit matches after FoldAscii, so "Tamam" equals "TAMAM"
// but not "Tamam ".
bool operator==(FoldedKey a, FoldedKey b)
{
    if (a.text.size() != b.text.size())
        return false;
    for (qsizetype i = 0; i < a.text.size(); ++i) {
        if (FoldAscii(a.text[i].unicode()) != FoldAscii(b.text[i].unicode()))
            return false;
    }
    return true;
}

// Each unit is folded before it is mixed in, so any two keys that operator== calls equal get the
// same hash, which QHash needs in order to find them.
size_t qHash(FoldedKey key, size_t seed)
{
    size_t h = 1469598103934665603ULL ^ seed;
    for (const QChar c : key.text)
        h = (h ^ FoldAscii(c.unicode())) * 1099511628211ULL;
    return h;
}

// A line that holds a key: where the match of line feed + key + "=" starts, and where its value starts.
struct Entry {
    // Index of the line feed that opens the line, which is also the position Find reports for the
    // match.
    qsizetype match;
    // Index just after the "=", where the value starts.
    qsizetype value;
    QString text;  // the value, cut out of the text on its first lookup
    bool cut = false;
};

// Calls found(key, entry) for every key the text holds, in text order: the characters after a line
// feed up to the first "=", when no CR or LF comes before it and the key is not empty.
template <typename Found>
void ForEachKey(const QChar* text, qsizetype length, Found found)
{
    const QStringView all(text, length);
    qsizetype lf = all.indexOf(u'\n');
    while (lf >= 0) {
        // j walks the would-be key from just after the line feed and stops at the first "=", CR or
        // LF, or at the end of the text.
        qsizetype j = lf + 1;
        while (j < length) {
            const char16_t c = text[j].unicode();
            if (c == u'=' || c == u'\r' || c == u'\n')
                break;
            ++j;
        }
        // Kept only when the stop is an "=" with at least one unit before it, so "\n=x" and
        // "\nabc\r\n" are both passed over. Example: in "x\r\nab=1\r\n" the line feed is at 2 and
        // j stops at 5, giving key "ab" with match 2 and value 6.
        if (j < length && text[j] == u'=' && j > lf + 1)
            found(QStringView(text + lf + 1, j - lf - 1), Entry{lf, j + 1, {}, false});
        // The next search starts at j, not after it: when j stopped on a line feed (an empty or
        // key-less line), that line feed opens the next candidate line.
        lf = all.indexOf(u'\n', j);
    }
}

// The line break DegerCoz writes for "^M"; the loaded buffer's lines end in CR LF, but a decoded
// value gets LF alone.
const QString kLineBreak = QStringLiteral("\n");

}  // namespace

// Two lazily built tables, one per case rule, each mapping a key to the first line that holds it;
// both hold views into the text, so SetBuffer drops the whole index.
struct TBaseSearch::Index {
    QHash<QStringView, Entry> exact;
    QHash<FoldedKey, Entry> folded;
    bool exactBuilt = false;
    bool foldedBuilt = false;
};

// ---- TBaseSearch -------------------------------------------------------------------------------

TBaseSearch::TBaseSearch(QObject* owner) : QObject(owner) {}

TBaseSearch::~TBaseSearch() = default;

// Settles first so a pending lookup cannot later write a key, scan position and value from the old
// text over the fresh state; the index goes too, as its keys point into the old text.
void TBaseSearch::SetBuffer(const QChar* text, qsizetype length)
{
    Settle();
    FText = nullptr;
    FScan = 0;
    FLength = 0;
    FIndex.reset();
    // A null pointer or a length of 0 or less leaves FText null, which makes Find return -1 and
    // LookupIndexed decline.
    if (text != nullptr && length >= 1) {
        FText = text;
        FLength = length;
    }
}

// A new case rule clears FPrepared, since the skip table is built through Map and holds either
// folded or raw units.
void TBaseSearch::SetCaseSensitive(bool value)
{
    Settle();
    if (value == FCaseSensitive)
        return;
    FCaseSensitive = value;
    FPrepared = false;
}

// Built on each read from the key, not taken from FPattern, which may not be prepared yet.
QString TBaseSearch::Pattern() const
{
    Settle();
    return FM == 0 ? QString() : QLatin1Char('\n') + FKey + QLatin1Char('=');
}

void TBaseSearch::SetPattern(const QString& key)
{
    Settle();
    if (key == FKey)
        return;
    FKey = key;
    // FM counts the line feed and the "=" around the key: "Tamam" gives 7; an empty key gives 0,
    // which every search treats as no pattern.
    FM = key.isEmpty() ? 0 : key.size() + 2;
    FPattern.clear();
    FPrepared = false;
}

QChar TBaseSearch::Map(QChar c) const { return FCaseSensitive ? c : QChar(FoldAscii(c.unicode())); }

// Builds the Horspool tables for the mapped pattern. Each unit but the last gets its distance from
// the pattern's end; later occurrences overwrite earlier ones, so the smallest distance wins. The
// stored value is that distance + 1, which keeps 0 free for units the pattern lacks.
void TBaseSearch::Prepare()
{
    FPattern = Pattern();
    if (FM == 0)
        return;
    if (!FSkip)
        FSkip = std::make_unique<qint32[]>(65536);  // all 0: no entry
    // Only the entries of the pattern prepared last are reset, not all 65,536: a new key costs its
    // own length.
    for (const char16_t c : FSkipSet)
        FSkip[c] = 0;
    FSkipSet.clear();
    for (qsizetype k = 0; k + 1 < FM; ++k) {
        const char16_t c = Map(FPattern[k]).unicode();
        FSkip[c] = static_cast<qint32>(FM - 1 - k) + 1;
        FSkipSet.push_back(c);
    }
    // The last unit gets skip 0 (stored as 1), so the scan stops to verify only where the text
    // unit equals it. FShift is the skip that unit had from an earlier occurrence, or m when it
    // has none. Example "\nab=" (m 4): "\n" 3, "a" 2, "b" 1; "=" does not occur earlier, so FShift
    // is 4 and "=" has skip 0.
    const char16_t last = Map(FPattern[FM - 1]).unicode();
    FShift = FSkip[last] != 0 ? FSkip[last] - 1 : static_cast<qint32>(FM);
    FSkip[last] = 1;
    FSkipSet.push_back(last);
    FPrepared = true;
}

// Settles and prepares first, so the answer belongs to the pattern the search reports; 0 when
// there is no table or no pattern.
qint32 TBaseSearch::SkipOf(QChar c)
{
    Settle();
    if (!FPrepared)
        Prepare();
    return FSkip && FM > 0 ? Skip(c.unicode()) : 0;
}

qint32 TBaseSearch::LastShift()
{
    Settle();
    if (!FPrepared)
        Prepare();
    return FShift;
}

// Horspool scan from FScan: p is the text index under the pattern's last unit, and text and
// pattern both pass through Map, so without CaseSensitive A-Z are folded on both sides.
qsizetype TBaseSearch::Find()
{
    Settle();
    // Cleared first, so a miss, or a hit with Ayirac 0, leaves DonusDegeri empty.
    FDonusDegeri.clear();
    if (!FPrepared)
        Prepare();
    // With no pattern, no text, a text shorter than the pattern or a scan already at the end, the
    // scan position is parked at the end and -1 is returned.
    if (FM == 0 || FText == nullptr || FLength < FM || FScan >= FLength) {
        FScan = FLength;
        return -1;
    }
    // No match can end before index m - 1; starting there keeps every comparison inside the text.
    qsizetype p = std::max(FScan, FM - 1);
    while (p < FLength) {
        // A non-zero skip means the unit under the pattern's end cannot end a match here, so the
        // window jumps by that skip.
        const qint32 s = Skip(Map(FText[p]).unicode());
        if (s != 0) {
            p += s;
            continue;
        }
        const qsizetype start = p - FM + 1;
        qsizetype k = 0;
        // Only the first m - 1 units are compared; the last one already matched through its skip
        // of 0.
        while (k + 1 < FM && Map(FText[start + k]) == Map(FPattern[k]))
            ++k;
        if (k + 1 == FM) {
            // The scan resumes m units past the match's last unit, at start + 2m - 1, the same
            // spot LookupIndexed sets.
            FScan = p + FM;
            if (FAyirac != QChar(0)) {
                // The value runs from just after the "=" to the first CR or the end of the text;
                // in "\nab=xy\r\n" it is "xy". A line feed without CR does not end it.
                const QStringView rest(FText + start + FM, FLength - start - FM);
                const qsizetype cr = rest.indexOf(u'\r');
                FDonusDegeri = (cr < 0 ? rest : rest.left(cr)).toString();
            }
            return start;
        }
        // After a failed verification the window moves by FShift, not by the last unit's skip of
        // 0.
        p += FShift;
    }
    // A miss can leave FScan past FLength by up to the last jump; the check at the top treats that
    // as the end.
    FScan = p;
    return -1;
}

// Answers a lookup from the index and returns true, or returns false so that Lookup runs Find
// instead. Each table keeps only the first line per key, so the answer is that of a scan from the
// start.
bool TBaseSearch::LookupIndexed(const QString& key)
{
    // With no text or an empty key, Find produces the miss result itself.
    if (FText == nullptr || FM == 0)
        return false;
    // A key holding "=", CR or LF can never be collected by ForEachKey, so such keys are left to
    // Find.
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == u'=' || u == u'\r' || u == u'\n')
            return false;
    }
    if (!FIndex)
        FIndex = std::make_unique<Index>();
    Index& index = *FIndex;
    Entry* entry = nullptr;
    if (FCaseSensitive) {
        if (!index.exactBuilt) {
            // One entry per 16 units of text is only a size guess for the table.
            index.exact.reserve(FLength / 16);
            ForEachKey(FText, FLength, [&index](QStringView k, Entry e) {
                // Only the first line with a key is stored; later duplicates are ignored, as a
                // scan from the start would stop at the first.
                if (!index.exact.contains(k))
                    index.exact.insert(k, std::move(e));
            });
            index.exactBuilt = true;
        }
        const auto it = index.exact.find(QStringView(key));
        if (it != index.exact.end())
            entry = &it.value();
    } else {
        if (!index.foldedBuilt) {
            index.folded.reserve(FLength / 16);
            ForEachKey(FText, FLength, [&index](QStringView k, Entry e) {
                if (!index.folded.contains(FoldedKey{k}))
                    index.folded.insert(FoldedKey{k}, std::move(e));
            });
            index.foldedBuilt = true;
        }
        const auto it = index.folded.find(FoldedKey{QStringView(key)});
        if (it != index.folded.end())
            entry = &it.value();
    }
    // A missing key leaves the state of a failed Find: scan position at the end, DonusDegeri
    // empty.
    if (entry == nullptr) {
        FScan = FLength;
        return true;
    }
    // Where the scan of Find would stand after this match.
    FScan = entry->match + 2 * FM - 1;
    if (FAyirac != QChar(0)) {
        // The value string is cut once per entry and reused by later lookups of the same key.
        if (!entry->cut) {
            const QStringView rest(FText + entry->value, FLength - entry->value);
            const qsizetype cr = rest.indexOf(u'\r');
            entry->text = (cr < 0 ? rest : rest.left(cr)).toString();
            entry->cut = true;
        }
        FDonusDegeri = entry->text;
    }
    return true;
}

// When the customer list gives a non-empty text for the current result, that text replaces both
// DonusDegeri and the returned result; an empty result is never looked up there.
void TBaseSearch::ApplyCustomerList(QString& result)
{
    if (SList_LangCust == nullptr || FDonusDegeri.isEmpty())
        return;
    const QString replacement = SList_LangCust->Values(FDonusDegeri);
    if (!replacement.isEmpty()) {
        FDonusDegeri = replacement;
        result = replacement;
    }
}

// Applies a LastLookup that SetLastLookup left pending, so a cached answer looks as if its lookup
// had just run.
void TBaseSearch::Settle() const
{
    const LastLookup* pending = FPending;
    if (pending == nullptr)
        return;
    // FPending is cleared before SetPattern, which itself calls Settle; that call then finds
    // nothing pending and returns.
    FPending = nullptr;
    // When the key shares the pattern's string data, the pattern is already that key and
    // SetPattern is skipped; otherwise it resets FPattern and FPrepared.
    if (!FKey.isSharedWith(pending->key))
        const_cast<TBaseSearch*>(this)->SetPattern(pending->key);
    FScan = pending->scanPosition;
    FDonusDegeri = pending->result;
}

QString TBaseSearch::DonusDegeri() const
{
    Settle();
    return FDonusDegeri;
}

qsizetype TBaseSearch::ScanPosition() const
{
    Settle();
    return FScan;
}

void TBaseSearch::SetScanPosition(qsizetype position)
{
    Settle();
    FScan = position;
}

// Always searches the whole text from its start, whatever the scan position was.
QString TBaseSearch::Lookup(const QString& key, bool defaultToKey)
{
    Settle();
    SetPattern(key);
    FDonusDegeri.clear();
    // FM - 1 is where Find starts its first window for this pattern.
    FScan = FM - 1;
    if (!LookupIndexed(key))
        Find();
    // An empty value counts as none here: a line "\nkey=" followed by CR gives the key back when
    // defaultToKey is set.
    if (FDonusDegeri.isEmpty() && defaultToKey)
        FDonusDegeri = key;
    QString result = FDonusDegeri;
    ApplyCustomerList(result);
    return result;
}

// ---- TFileSearch -------------------------------------------------------------------------------

TFileSearch::TFileSearch(QObject* owner) : TBaseSearch(owner) {}

// Runs TFileSearch's SetBuffer, which drops the cached answers before the text goes.
TFileSearch::~TFileSearch() { SetBuffer(nullptr, 0); }

void TFileSearch::SetBuffer(const QChar* text, qsizetype length)
{
    // Answers go first: ForgetAnswers settles any pending lookup, which points into FAnswerStore,
    // before the store is cleared, and answers found in the old text must not answer for the new
    // one.
    ForgetAnswers();
    TBaseSearch::SetBuffer(text, length);
}

void TFileSearch::ForgetAnswers()
{
    Settle();
    FAnswers.clear();
    FAnswerStore.clear();
}

namespace {

// The lines of a text joined by CR LF, with CR LF after the last line (lines end in CR LF, LF or CR).
QString JoinedLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString joined;
    joined.reserve(text.size() + text.size() / 16 + 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            joined += QLatin1String("\r\n");
        } else if (c == u'\n') {
            joined += QLatin1String("\r\n");
        } else {
            joined += c;
        }
    }
    if (!joined.endsWith(QLatin1String("\r\n")))
        joined += QLatin1String("\r\n");
    return joined;
}

}  // namespace

// The search lets go of the text before FBuffer, which it points into, is cleared. The name is
// stored even when loading then fails or throws.
void TFileSearch::SetFilename(const QString& fileName)
{
    FFilename = fileName;
    SetBuffer(nullptr, 0);
    FBuffer.clear();
    if (fileName.isEmpty())
        return;
    const QFileInfo info(fileName);
    if (!info.isFile())
        return;
    QByteArray bytes;
    QString error;
    // Each failure throws platform::Exception naming the file, with the reader's error text when
    // it could not read; by then the search has no text.
    switch (platform::ReadFileBytes(fileName, MaxFileSize, bytes, &error)) {
    case platform::ReadFileResult::Ok:
        break;
    case platform::ReadFileResult::TooLarge:
        throw platform::Exception(QStringLiteral("Dil dosyası çok büyük: %1").arg(fileName));
    case platform::ReadFileResult::CannotOpen:
    case platform::ReadFileResult::ReadError:
        throw platform::Exception(QStringLiteral("Dil dosyası okunamadı: %1 (%2)").arg(fileName, error));
    }
    FBuffer = JoinedLines(platform::DecodeText(bytes));
    // FBuffer is a member, so the text the search points into lives until the next SetFilename or
    // the destructor.
    SetBuffer(FBuffer.constData(), FBuffer.size());
}

QString TFileSearch::GetTanim() const
{
    return QStringLiteral(
        "TFileSearch: dil dosyası bileşeni.\r\n"
        "Filename ile verilen dil dosyasını (UTF-8, her satırda Türkçe metin=çeviri) yükler.\r\n"
        "Metinler satır başından \"=\" işaretine kadar aranır; ilk bulunan satır geçerlidir.\r\n"
        "DilDosyasiYukle bir formun başlık, ipucu, liste, başlık çubuğu ve not metinlerini çevirir.\r\n"
        "LngFontName verildiğinde çevrilen bileşenlerin yazı tipi adı da değiştirilir.");
}

// Returns the text untouched when it holds none of CR, LF, "'", "=" or "&"; otherwise copies the
// clean prefix and codes the rest. Example: "&Don't\r\nsave" gives "Don^Tt^Msave".
QString TFileSearch::AnahtarKodla(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n' || c == u'\'' || c == u'=' || c == u'&')
            break;
    }
    if (i == n)
        return text;
    QString key;
    key.reserve(n + 8);
    key.append(QStringView(text).left(i));
    bool ampersandDropped = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\r':
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            key += QLatin1String("^M");
            break;
        case u'\n':
            key += QLatin1String("^M");
            break;
        case u'\'':
            key += QLatin1String("^T");
            break;
        case u'=':
            key += QLatin1String("^E");
            break;
        case u'&':
            // Only the first "&" is dropped: "A&&B" gives "A&B", and "a&b&c" gives "ab&c".
            if (ampersandDropped)
                key += c;
            ampersandDropped = true;
            break;
        default:
            key += c;
        }
    }
    return key;
}

// A "^" not followed by M, T or E, or at the very end, is kept as it is: "a^Mb^Xc^" gives "a", a
// line feed, then "b^Xc^".
QString TFileSearch::DegerCoz(const QString& value)
{
    qsizetype i = value.indexOf(u'^');
    if (i < 0)
        return value;
    QString text;
    text.reserve(value.size());
    text.append(QStringView(value).left(i));
    const qsizetype n = value.size();
    for (; i < n; ++i) {
        const QChar c = value[i];
        if (c == u'^' && i + 1 < n) {
            const char16_t next = value[i + 1].unicode();
            if (next == u'M' || next == u'T' || next == u'E') {
                text += next == u'M' ? kLineBreak : next == u'T' ? QStringLiteral("'") : QStringLiteral("=");
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

QString TFileSearch::AsciiLowerFileName(const QString& path)
{
    // With no slash or backslash the max is -1 and mid(0) keeps the whole path: "Dil\Türkçe.LNG"
    // gives "türkçe.lng".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(slash + 1);
    for (QChar& c : name)
        c = QChar(FoldAscii(c.unicode()));
    return name;
}

// Answers from the per-text cache when it can; otherwise codes the text into a key, looks it up
// with the key as default and decodes a hit.
bool TFileSearch::Cevir(const QString& text, QString& translation)
{
    // An empty text has no key: most controls have no tool tip, many no caption.
    if (text.isEmpty() || (BufferStart() == nullptr && SList_LangCust == nullptr))
        return false;
    // Answers are remembered only without a customer list, whose replacements are not part of the
    // table.
    const bool remember = SList_LangCust == nullptr;
    if (remember) {
        // The cache is emptied when the case rule or Ayirac differs from when its answers were
        // made, or when it has grown past 65,536 texts.
        if (FAnswersCaseSensitive != CaseSensitive() || FAnswersAyirac != Ayirac() || FAnswers.size() > 65536) {
            ForgetAnswers();
            FAnswersCaseSensitive = CaseSensitive();
            FAnswersAyirac = Ayirac();
        }
        const auto known = FAnswers.constFind(text);
        if (known != FAnswers.cend()) {
            const Answer& answer = **known;
            // The answer's lookup becomes pending instead of being replayed, so the key, scan
            // position and DonusDegeri the search reports match the lookup that made it; a text
            // that coded to an empty key asked no lookup and leaves the state alone.
            if (!answer.lookup.key.isEmpty())
                SetLastLookup(&answer.lookup);
            if (!answer.found)
                return false;
            translation = answer.translation;
            return true;
        }
    }
    Answer answer;
    // A text of only "&" codes to an empty key and is never looked up.
    answer.lookup.key = AnahtarKodla(text);
    if (!answer.lookup.key.isEmpty()) {
        answer.lookup.result = Lookup(answer.lookup.key, true);
        answer.lookup.scanPosition = ScanPosition();
        // Lookup gives the key back on a miss, so a result equal to the key counts as no
        // translation, as does a line whose value is the key itself.
        answer.found = !answer.lookup.result.isEmpty() && answer.lookup.result != answer.lookup.key;
        if (answer.found)
            answer.translation = DegerCoz(answer.lookup.result);
    }
    const bool found = answer.found;
    if (found)
        translation = answer.translation;
    if (remember) {
        // A deque keeps existing elements in place on push_back, so the pointers in FAnswers and a
        // pending lookup stay valid.
        FAnswerStore.push_back(std::move(answer));
        FAnswers.insert(text, &FAnswerStore.back());
    }
    return found;
}

// Every writable QFont property gets the family from LngFontName, with its other attributes kept;
// LngFontCharSet is not used here. Exceptions from property access are swallowed.
void TFileSearch::SetFontsNameCharset(QObject* object)
{
    try {
        if (object == nullptr || FLngFontName.isEmpty())
            return;
        const QString name = FLngFontName.trimmed();
        if (name.isEmpty())
            return;  // the character set alone has no meaning for Qt's fonts
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.metaType().id() != QMetaType::QFont || !property.isWritable())
                continue;
            QFont font = property.read(object).value<QFont>();
            font.setFamily(name);
            property.write(object, font);
        }
    } catch (...) {}
}

namespace {

// A menu's own action: its text is the menu's title, which the menu itself translates.
bool IsMenuAction(const QAction* action)
{
    const auto* menu = qobject_cast<const QMenu*>(action->parent());
    return menu != nullptr && menu->menuAction() == action;
}

// A text an object shows: the first getter gives it, the setter takes its translation.
template <typename T, QString (T::*Get)() const, void (T::*Set)(const QString&)>
void TranslateText(TFileSearch& search, QObject* object)
{
    auto* o = static_cast<T*>(object);
    QString t;
    if (search.Cevir((o->*Get)(), t))
        (o->*Set)(t);
}

// One text per item (tab, page).
template <typename T, QString (T::*Get)(int) const, void (T::*Set)(int, const QString&)>
void TranslateItems(TFileSearch& search, QObject* object)
{
    // As TranslateText, for each of the count() items by index.
    auto* o = static_cast<T*>(object);
    QString t;
    for (int i = 0; i < o->count(); ++i) {
        if (search.Cevir((o->*Get)(i), t))
            (o->*Set)(i, t);
    }
}

// Reads the "Title" property by name and writes the translation back the same way.
void TranslateFormHeader(TFileSearch& search, QObject* object)
{
    QString t;
    const QString title = object->property("Title").toString();
    if (!title.isEmpty() && search.Cevir(title, t))
        object->setProperty("Title", t);
}

// The column titles (in the language's font), and in a tree every node of every column.
void TranslateItemView(TFileSearch& search, QObject* object)
{
    QString t;
    QAbstractItemModel* model = static_cast<QAbstractItemView*>(object)->model();
    const QString fontName = search.LngFontName().trimmed();
    for (int col = 0; col < model->columnCount(); ++col) {
        const QVariant title = model->headerData(col, Qt::Horizontal, Qt::DisplayRole);
        // Titles that are not strings are passed over, as are titles without a translation; a
        // header font is set only alongside a translated title.
        if (title.typeId() != QMetaType::QString || !search.Cevir(title.toString(), t))
            continue;
        model->setHeaderData(col, Qt::Horizontal, t, Qt::DisplayRole);
        if (!fontName.isEmpty()) {
            QFont font = model->headerData(col, Qt::Horizontal, Qt::FontRole).value<QFont>();
            font.setFamily(fontName);
            model->setHeaderData(col, Qt::Horizontal, font, Qt::FontRole);
        }
    }
    if (!qobject_cast<QTreeView*>(object))
        return;
    // Depth-first walk with an explicit stack of parents, starting at the invisible root; children
    // are followed only from column 0 nodes.
    QList<QModelIndex> parents{QModelIndex()};
    while (!parents.isEmpty()) {
        const QModelIndex parent = parents.takeLast();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int col = 0; col < model->columnCount(parent); ++col) {
                const QModelIndex index = model->index(row, col, parent);
                const QVariant text = index.data(Qt::DisplayRole);
                if (text.typeId() == QMetaType::QString && search.Cevir(text.toString(), t))
                    model->setData(index, t, Qt::EditRole);
                if (col == 0 && model->hasChildren(index))
                    parents.append(index);
            }
        }
    }
}

// The panels are labels below the bar; they get their captions like every other label.
void TranslateStatusMessage(TFileSearch& search, QObject* object)
{
    auto* status = static_cast<QStatusBar*>(object);
    QString t;
    // showMessage without a timeout keeps the translated message until it is replaced.
    if (!status->currentMessage().isEmpty() && search.Cevir(status->currentMessage(), t))
        status->showMessage(t);
}

// A kind of object and how its texts are translated. The class is a meta-object, or a class name
// for the library's own classes this layer cannot include; applies, when set, passes over objects
// of the kind whose text is not theirs to translate.
struct TextKind {
    const QMetaObject* meta;
    const char* className;
    bool (*applies)(const QObject* object);
    void (*translate)(TFileSearch& search, QObject* object);
};

bool HasModel(const QObject* o) { return static_cast<const QAbstractItemView*>(o)->model() != nullptr; }
bool OwnCaption(const QObject* o)
{
    const auto* action = static_cast<const QAction*>(o);
    return !action->isSeparator() && !IsMenuAction(action);
}
bool NotSeparator(const QObject* o) { return !static_cast<const QAction*>(o)->isSeparator(); }
// A tab widget translates its own bar's tabs.
bool LoneTabBar(const QObject* o) { return !qobject_cast<QTabWidget*>(o->parent()); }

// What a kind shows besides its caption; the first kind an object is decides.
const TextKind kContentKinds[] = {
    {nullptr, "TKVFormHeader", nullptr, TranslateFormHeader},
    {&QTreeView::staticMetaObject, nullptr, HasModel, TranslateItemView},
    {&QTableView::staticMetaObject, nullptr, HasModel, TranslateItemView},
    {&QPlainTextEdit::staticMetaObject, nullptr, nullptr,
     TranslateText<QPlainTextEdit, &QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText>},
    {&QTextEdit::staticMetaObject, nullptr, nullptr,
     TranslateText<QTextEdit, &QTextEdit::toPlainText, &QTextEdit::setPlainText>},
    {&QStatusBar::staticMetaObject, nullptr, nullptr, TranslateStatusMessage},
};

// The caption of a kind without a published "Caption"; the first kind an object is decides.
const TextKind kCaptionKinds[] = {
    {&QAbstractButton::staticMetaObject, nullptr, nullptr,
     TranslateText<QAbstractButton, &QAbstractButton::text, &QAbstractButton::setText>},
    {&QLabel::staticMetaObject, nullptr, nullptr, TranslateText<QLabel, &QLabel::text, &QLabel::setText>},
    {&QGroupBox::staticMetaObject, nullptr, nullptr, TranslateText<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>},
    {&QMenu::staticMetaObject, nullptr, nullptr, TranslateText<QMenu, &QMenu::title, &QMenu::setTitle>},
    {&QAction::staticMetaObject, nullptr, OwnCaption, TranslateText<QAction, &QAction::text, &QAction::setText>},
    {&QTabWidget::staticMetaObject, nullptr, nullptr,
     TranslateItems<QTabWidget, &QTabWidget::tabText, &QTabWidget::setTabText>},
    {&QTabBar::staticMetaObject, nullptr, LoneTabBar, TranslateItems<QTabBar, &QTabBar::tabText, &QTabBar::setTabText>},
    {&QToolBox::staticMetaObject, nullptr, nullptr,
     TranslateItems<QToolBox, &QToolBox::itemText, &QToolBox::setItemText>},
};

// The hints of a kind without a published "Hint"; every kind an object is adds its own.
const TextKind kHintKinds[] = {
    {&QWidget::staticMetaObject, nullptr, nullptr, TranslateText<QWidget, &QWidget::toolTip, &QWidget::setToolTip>},
    {&QTabWidget::staticMetaObject, nullptr, nullptr,
     TranslateItems<QTabWidget, &QTabWidget::tabToolTip, &QTabWidget::setTabToolTip>},
    {&QAction::staticMetaObject, nullptr, NotSeparator,
     TranslateText<QAction, &QAction::toolTip, &QAction::setToolTip>},
};

// With a meta-object, Qt's inherits decides; otherwise the class name is matched against the class
// and each of its superclasses.
bool IsKind(const QMetaObject* meta, const TextKind& kind)
{
    if (kind.meta)
        return meta->inherits(kind.meta);
    for (const QMetaObject* m = meta; m != nullptr; m = m->superClass()) {
        if (qstrcmp(m->className(), kind.className) == 0)
            return true;
    }
    return false;
}

// The first matching entry wins, so array order decides for a class that fits several entries; a
// class matching none gives null.
template <std::size_t N>
const TextKind* FirstKind(const QMetaObject* meta, const TextKind (&kinds)[N])
{
    for (const TextKind& kind : kinds) {
        if (IsKind(meta, kind))
            return &kind;
    }
    return nullptr;
}

// A kind's applies test, when set, can veto it for one object; a null kind does nothing.
void Apply(const TextKind* kind, TFileSearch& search, QObject* object)
{
    if (kind && (!kind->applies || kind->applies(object)))
        kind->translate(search, object);
}

// What objects of a class hold for translation, worked out once per class: a form translates
// hundreds of objects of a few classes.
struct ClassTexts {
    int caption = -1;  // the published "Caption" and "Hint" properties, -1 when absent
    int hint = -1;
    const TextKind* content = nullptr;
    const TextKind* captionKind = nullptr;
    unsigned hintKinds = 0;  // bit i: kHintKinds[i]
    bool widget = false, combo = false, menu = false, dock = false;
};

// Results are cached per meta-object in a function-local hash for the program's life, so a form
// with many objects of one class resolves that class once.
ClassTexts ClassTextsOf(const QMetaObject* meta)
{
    static QHash<const QMetaObject*, ClassTexts> known;
    const auto it = known.constFind(meta);
    if (it != known.cend())
        return *it;
    ClassTexts c;
    c.caption = meta->indexOfProperty("Caption");
    c.hint = meta->indexOfProperty("Hint");
    c.content = FirstKind(meta, kContentKinds);
    c.captionKind = FirstKind(meta, kCaptionKinds);
    // Example: a QTabWidget is both a QWidget and a QTabWidget, so bits 0 and 1 are set and both
    // its own tool tip and its tab tool tips are translated; a QAction sets bit 2 only.
    for (std::size_t i = 0; i < std::size(kHintKinds); ++i) {
        if (IsKind(meta, kHintKinds[i]))
            c.hintKinds |= 1u << i;
    }
    c.widget = meta->inherits(&QWidget::staticMetaObject);
    c.combo = meta->inherits(&QComboBox::staticMetaObject);
    c.menu = meta->inherits(&QMenu::staticMetaObject);
    c.dock = meta->inherits(&QDockWidget::staticMetaObject);
    return *known.insert(meta, c);
}

// A published property (the library's own controls keep their caption and hint apart from Qt's).
void TranslateProperty(TFileSearch& search, QObject* object, int index)
{
    QString t;
    const QMetaProperty property = object->metaObject()->property(index);
    if (property.isWritable() && search.Cevir(property.read(object).toString(), t))
        property.write(object, t);
}

}  // namespace

// Handles one object: combo items first, then, unless onlyCombos, fonts, content, caption, window
// title and hints, each text going through Cevir.
void TFileSearch::TranslateObject(QObject* object, bool onlyCombos)
{
    QString t;
    const ClassTexts kind = ClassTextsOf(object->metaObject());
    auto* widget = kind.widget ? static_cast<QWidget*>(object) : nullptr;

    if (kind.combo) {
        auto* combo = static_cast<QComboBox*>(object);
        // The current index is remembered and set again after every item text is rewritten.
        const int index = combo->currentIndex();
        for (int i = 0; i < combo->count(); ++i) {
            if (Cevir(combo->itemText(i), t))
                combo->setItemText(i, t);
        }
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
    if (onlyCombos)
        return;

    SetFontsNameCharset(object);
    Apply(kind.content, *this, object);

    // A caption without a translation stays as it is, accelerator included.
    try {
        // A published "Caption" property wins over the caption kinds.
        if (kind.caption >= 0)
            TranslateProperty(*this, object, kind.caption);
        else
            Apply(kind.captionKind, *this, object);
        // Windows and dock widgets also get their window title translated; menus are left out, as
        // a menu's title is translated as its caption.
        if (widget && (widget->isWindow() || kind.dock) && !kind.menu) {
            if (Cevir(widget->windowTitle(), t))
                widget->setWindowTitle(t);
        }
    } catch (...) {}

    try {
        // A published "Hint" replaces every hint kind; otherwise each kind whose bit is set for
        // the class adds its own hint.
        if (kind.hint >= 0) {
            TranslateProperty(*this, object, kind.hint);
        } else {
            for (std::size_t i = 0; i < std::size(kHintKinds); ++i) {
                if (kind.hintKinds & (1u << i))
                    Apply(&kHintKinds[i], *this, object);
            }
        }
    } catch (...) {}
}

void TFileSearch::DilDosyasiYukle(QObject* form)
{
    if (form == nullptr)
        return;
    // Only combo items are translated when the file is "türkçe.lng" (ASCII letters compared
    // case-insensitively) and a customer list exists but is empty.
    const bool onlyCombos = AsciiLowerFileName(FFilename) == QStringLiteral("türkçe.lng") &&
                            SList_LangCust != nullptr && SList_LangCust->Count() == 0;
    // The form and everything below it, parents before children, each once (Qt's ownership nests
    // where the form owned every component directly); translating may free an object.
    QList<QPointer<QObject>> objects{QPointer<QObject>(form)};
    // findChildren searches recursively, so every descendant is listed; a QPointer becomes null
    // when its object is freed, and the loop then skips it.
    const QList<QObject*> children = form->findChildren<QObject*>();
    objects.reserve(children.size() + 1);
    for (QObject* child : children)
        objects.append(child);
    for (const QPointer<QObject>& object : objects) {
        if (object)
            TranslateObject(object, onlyCombos);
    }
}
