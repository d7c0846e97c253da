#include "platform/core/IniFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRecursiveMutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace platform {

namespace {

// Names compare without case, ASCII letters only (so "I" and "ı" stay apart as on Windows). Hash and
// equality work on views, so that a lookup allocates nothing.
inline char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

struct NameHash {
    using is_transparent = void;
    size_t operator()(QStringView s) const noexcept
    {
        size_t h = 1469598103934665603ull;
        for (const QChar c : s)
            h = (h ^ FoldAscii(c.unicode())) * 1099511628211ull;
        return h;
    }
};

struct NameEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (FoldAscii(a[i].unicode()) != FoldAscii(b[i].unicode()))
                return false;
        return true;
    }
};

}  // namespace

QString IniNameKey(QStringView name)
{
    QString key = name.trimmed().toString();
    for (QChar& c : key)
        c = QChar(FoldAscii(c.unicode()));
    return key;
}

namespace {

// Folded name -> index of its first occurrence.
using NameIndex = std::unordered_map<QString, int, NameHash, NameEqual>;

void CheckNoLineBreak(const QString& text, const char* what)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        throw Exception(QStringLiteral("Ini file %1 must not contain a line break: \"%2\"")
                            .arg(QLatin1String(what), text.left(40)));
}

}  // namespace

// The parsed file. Every line is kept (comments, blank and unreadable lines as raw text), with the
// bytes it was read from, so that a file written back keeps every line it did not change byte for
// byte; indexes map names to the first section or key of that name.
class TCustomIniFile::Document {
public:
    struct Line {
        QString raw;  // the line as read when it is not exactly key=value; else empty
        QString key;  // empty: not an entry
        QString value;
        QByteArray bytes;      // as read, where they are not the text in UTF-8
        bool read = false;     // unchanged since read: written back as it was
        bool hasText = false;  // a line that is no entry and not blank (raw holds more than blanks)
        bool Blank() const { return key.isEmpty() && !hasText; }
        QString Text() const { return raw.isEmpty() && !key.isEmpty() ? key + QLatin1Char('=') + value : raw; }
        QByteArray Bytes() const { return read && !bytes.isNull() ? bytes : EncodeAnsi(Text()); }
    };
    struct Section {
        QString name;  // empty for the lines before the first section
        QString header;
        QByteArray headerBytes;
        bool headerRead = false;
        std::vector<Line> lines;
        // The keys' index, built at the first look-up: a file that is only read through (a value
        // store loading every key) never pays for it.
        mutable NameIndex keys;
        mutable bool indexed = false;

        const NameIndex& Keys() const
        {
            if (!indexed) {
                keys.clear();
                for (int i = 0; i < static_cast<int>(lines.size()); ++i)
                    if (!lines[i].key.isEmpty())
                        keys.try_emplace(lines[i].key, i);  // the first of duplicate keys stays
                indexed = true;
            }
            return keys;
        }
        const Line* Find(QStringView key) const
        {
            const auto it = Keys().find(key.trimmed());
            return it == keys.end() ? nullptr : &lines[it->second];
        }
    };

    std::vector<Section> sections{Section{}};  // [0]: lines before the first section
    NameIndex index;

    void Clear()
    {
        sections.assign(1, Section{});
        index.clear();
    }

    // Lines of a text (no bytes: every line counts as changed).
    void Parse(const QString& text)
    {
        Clear();
        Section* current = &sections[0];
        for (const QString& line : SplitLines(text))
            Add(current, {QByteArray(), line}, false);
    }

    // Lines of a file's bytes; a UTF-16 file is written back as UTF-8: its lines count as changed.
    // bomSeen: whether the bytes began with the UTF-8 mark.
    void Parse(const QByteArray& bytes, bool* bomSeen)
    {
        Clear();
        const TextEncoding encoding = DetectEncoding(bytes.left(3));
        const bool withBytes = encoding != TextEncoding::Utf16LE && encoding != TextEncoding::Utf16BE;
        Section* current = &sections[0];
        DecodeLines(
            bytes, [&](TextLine&& line) { Add(current, line, withBytes); }, bomSeen);
    }

    void Add(Section*& current, const TextLine& fileLine, bool withBytes)
    {
        const QStringView raw = fileLine.text;
        const QStringView t = raw.trimmed();
        // "[name]", or "[name] text" (the first "]" then); a name may itself hold "]".
        const qsizetype close = !t.startsWith(u'[') ? -1 : t.endsWith(u']') ? t.size() - 1 : t.indexOf(u']');
        if (close > 0) {
            Section s;
            s.name = t.mid(1, close - 1).trimmed().toString();
            s.header = raw.toString();
            s.headerBytes = fileLine.bytes;
            s.headerRead = withBytes;
            sections.push_back(std::move(s));
            current = &sections.back();
            index.try_emplace(current->name, static_cast<int>(sections.size()) - 1);
            return;
        }
        const qsizetype eq = t.startsWith(u';') ? -1 : t.indexOf(u'=');
        if (eq > 0 && !t.left(eq).trimmed().isEmpty()) {
            Line line;
            line.bytes = fileLine.bytes;
            line.read = withBytes;
            line.key = t.left(eq).trimmed().toString();
            line.value = t.mid(eq + 1).trimmed().toString();
            if (raw.size() != line.key.size() + 1 + line.value.size())
                line.raw = raw.toString();
            current->lines.push_back(std::move(line));
            return;
        }
        // A run of blank lines, or of other lines that are no entries (comments), is held as one
        // line: files of many such lines then cost about their text, not a line object each.
        if (!current->lines.empty() && fileLine.bytes.isNull()) {
            Line& last = current->lines.back();
            if (last.key.isEmpty() && last.bytes.isNull() && last.read == withBytes && last.hasText == !t.isEmpty()) {
                last.raw += QLatin1String("\r\n");
                last.raw += raw;
                return;
            }
        }
        Line line;
        line.bytes = fileLine.bytes;
        line.read = withBytes;
        line.raw = raw.toString();
        line.hasText = !t.isEmpty();
        current->lines.push_back(std::move(line));
    }

    // The file's bytes: lines ended by CR LF, each unchanged one as it was read.
    QByteArray Bytes() const
    {
        QByteArray out;
        for (size_t i = 0; i < sections.size(); ++i) {
            const Section& s = sections[i];
            if (i > 0) {
                out += s.headerRead && !s.headerBytes.isNull()
                           ? s.headerBytes
                           : EncodeAnsi(s.header.isEmpty() ? QLatin1Char('[') + s.name + QLatin1Char(']') : s.header);
                out += "\r\n";
            }
            for (const Line& line : s.lines) {
                out += line.Bytes();
                out += "\r\n";
            }
        }
        return out;
    }

    QStringList Lines() const
    {
        QStringList out;
        for (size_t i = 0; i < sections.size(); ++i) {
            const Section& s = sections[i];
            if (i > 0)
                out.append(s.header.isEmpty() ? QLatin1Char('[') + s.name + QLatin1Char(']') : s.header);
            for (const Line& line : s.lines) {
                if (line.key.isEmpty() && line.raw.contains(QLatin1Char('\r')))
                    out.append(line.raw.split(QLatin1String("\r\n")));  // a run of lines
                else
                    out.append(line.Text());
            }
        }
        return out;
    }

    const Section* FindSection(QStringView name) const
    {
        const auto it = index.find(name.trimmed());
        return it == index.end() ? nullptr : &sections[it->second];
    }

    Section& SectionForWrite(const QString& name)
    {
        const auto it = index.find(QStringView(name));
        if (it != index.end())
            return sections[it->second];
        // A blank line between the last section and the new one.
        Section& last = sections.back();
        const bool documentHasText = sections.size() > 1 || !last.lines.empty();
        const bool endsBlank = !last.lines.empty() && last.lines.back().Blank();
        if (documentHasText && !endsBlank)
            last.lines.push_back(Line{});
        Section s;
        s.name = name;
        sections.push_back(std::move(s));
        index.try_emplace(name, static_cast<int>(sections.size()) - 1);
        return sections.back();
    }

    void Write(const QString& section, const QString& key, const QString& value)
    {
        Section& s = SectionForWrite(section);
        const auto it = s.Keys().find(QStringView(key));
        if (it != s.keys.end()) {
            Line& line = s.lines[it->second];
            line.raw.clear();
            line.value = value;
            line.read = false;
            return;
        }
        // After the section's last non-blank line, so blank separator lines stay at its end.
        int at = static_cast<int>(s.lines.size());
        while (at > 0 && s.lines[at - 1].Blank())
            --at;
        s.lines.insert(s.lines.begin() + at, Line{{}, key, value, {}, false});
        // Only blank lines moved up: every key keeps its index.
        s.keys.try_emplace(key, at);
    }

    void Erase(QStringView section)
    {
        section = section.trimmed();
        const NameEqual equal;
        const auto before = sections.size();
        std::erase_if(sections, [&](const Section& s) { return &s != &sections[0] && equal(s.name, section); });
        if (sections.size() == before)
            return;
        index.clear();
        for (int i = 1; i < static_cast<int>(sections.size()); ++i)
            index.try_emplace(sections[i].name, i);
    }

    void DeleteKey(QStringView section, QStringView key)
    {
        key = key.trimmed();
        const auto it = index.find(section.trimmed());
        if (it == index.end())
            return;
        Section& s = sections[it->second];
        const NameEqual equal;
        const auto before = s.lines.size();
        std::erase_if(s.lines, [&](const Line& l) { return !l.key.isEmpty() && equal(l.key, key); });
        if (s.lines.size() != before)
            s.indexed = false;
    }
};

TCustomIniFile::TCustomIniFile(const QString& fileName) : fileName_(fileName), doc_(std::make_unique<Document>()) {}

TCustomIniFile::~TCustomIniFile() = default;

namespace {

QByteArray ReadIniBytes(const QString& fileName)
{
    QByteArray bytes;
    if (ReadFileBytes(fileName, kMaxIniFileSize, bytes) == ReadFileResult::TooLarge)
        throw Exception(QStringLiteral("Ini file \"%1\" is too large (more than %2 MB)")
                            .arg(fileName)
                            .arg(kMaxIniFileSize / (1024 * 1024)));
    return bytes;  // a missing or unreadable file reads as empty, as Windows' profile functions do
}

}  // namespace

void TCustomIniFile::LoadBytes(const QByteArray& bytes)
{
    doc_->Clear();
    if (bytes.isEmpty())
        return;
    bool bom = false;
    doc_->Parse(bytes, &bom);
    if (bom)
        writeBom_ = true;
}

QByteArray TCustomIniFile::Save()
{
    QByteArray bytes = doc_->Bytes();
    // A text that itself begins with U+FEFF needs the mark, or reading would take it for one.
    if (writeBom_ || bytes.startsWith("\xEF\xBB\xBF"))
        bytes.prepend("\xEF\xBB\xBF");
    SaveBytesToFile(fileName_, bytes);
    return bytes;
}

QStringList TCustomIniFile::GetStrings() const
{
    BeforeRead();
    return doc_->Lines();
}

void TCustomIniFile::UpdateFile()
{
    const IniFileLock lock(fileName_);
    Save();
}

QString TCustomIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    BeforeRead();
    if (const Document::Section* s = doc_->FindSection(section))
        if (const Document::Line* line = s->Find(ident))
            return line->value;
    return defaultValue;
}

int TCustomIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    return StrToIntDef(ReadString(section, ident), defaultValue);
}

bool TCustomIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

double TCustomIniFile::ReadFloat(const QString& section, const QString& ident, double defaultValue) const
{
    return StrToFloatDef(ReadString(section, ident), defaultValue);
}

void TCustomIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    CheckNoLineBreak(section, "section");
    CheckNoLineBreak(ident, "key");
    CheckNoLineBreak(value, "value");
    // A key that would read back as a section, a comment or another key is refused.
    const QString key = ident.trimmed();
    if (key.isEmpty() || key.contains(QLatin1Char('=')) || key.startsWith(QLatin1Char('[')) ||
        key.startsWith(QLatin1Char(';')))
        throw Exception(QStringLiteral("Invalid ini file key \"%1\"").arg(ident));
    const auto lock = BeginChange();
    doc_->Write(section.trimmed(), key, value.trimmed());
    Noted({Change::Write, section.trimmed(), key, value.trimmed()});
    Changed();
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TCustomIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCustomIniFile::WriteFloat(const QString& section, const QString& ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

bool TCustomIniFile::SectionExists(const QString& section) const
{
    BeforeRead();
    return doc_->FindSection(section) != nullptr;
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& ident) const
{
    BeforeRead();
    const Document::Section* s = doc_->FindSection(section);
    return s && s->Find(ident);
}

QStringList TCustomIniFile::ReadSection(const QString& section) const
{
    BeforeRead();
    QStringList keys;
    if (const Document::Section* s = doc_->FindSection(section))
        for (const Document::Line& line : s->lines)
            if (!line.key.isEmpty())
                keys.append(line.key);
    return keys;
}

void TCustomIniFile::ReadSection(const QString& section, TStringList& keys) const
{
    keys.Clear();
    keys.AddStrings(ReadSection(section));
}

QStringList TCustomIniFile::ReadSections() const
{
    BeforeRead();
    QStringList names;
    for (size_t i = 1; i < doc_->sections.size(); ++i) {
        const QString& name = doc_->sections[i].name;
        const auto it = doc_->index.find(QStringView(name));
        if (it != doc_->index.end() && it->second == static_cast<int>(i))
            names.append(name);
    }
    return names;
}

void TCustomIniFile::ReadSections(TStringList& sections) const
{
    sections.Clear();
    sections.AddStrings(ReadSections());
}

QList<std::pair<QString, QString>> TCustomIniFile::ReadSectionPairs(const QString& section) const
{
    BeforeRead();
    QList<std::pair<QString, QString>> pairs;
    if (const Document::Section* s = doc_->FindSection(section))
        for (const Document::Line& line : s->lines)
            if (!line.key.isEmpty())
                pairs.append({line.key, line.value});
    return pairs;
}

QStringList TCustomIniFile::ReadSectionValues(const QString& section) const
{
    BeforeRead();
    QStringList lines;
    if (const Document::Section* s = doc_->FindSection(section))
        for (const Document::Line& line : s->lines)
            if (!line.key.isEmpty())
                lines.append(line.key + QLatin1Char('=') + line.value);
    return lines;
}

void TCustomIniFile::ReadSectionValues(const QString& section, TStringList& lines) const
{
    lines.Clear();
    lines.AddStrings(ReadSectionValues(section));
}

void TCustomIniFile::EraseSection(const QString& section)
{
    const auto lock = BeginChange();
    // Noted also when not seen here: another program may have written it since this one read.
    Noted({Change::EraseSection, section, {}, {}});
    if (!doc_->FindSection(section))
        return;
    doc_->Erase(section);
    Changed();
}

void TCustomIniFile::DeleteKey(const QString& section, const QString& ident)
{
    const auto lock = BeginChange();
    Noted({Change::DeleteKey, section, ident, {}});
    if (!ValueExists(section, ident))
        return;
    doc_->DeleteKey(section, ident);
    Changed();
}

void TCustomIniFile::Apply(const Change& change)
{
    switch (change.kind) {
    case Change::Write:
        doc_->Write(change.section, change.key, change.value);
        break;
    case Change::DeleteKey:
        doc_->DeleteKey(change.section, change.key);
        break;
    case Change::EraseSection:
        doc_->Erase(change.section);
        break;
    }
}

// ---- IniFileLock ---------------------------------------------------------------------------------

QString IniRealFileName(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    const QFileInfo file(LinkTarget(fileName));
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + QLatin1Char('/') + file.fileName();
}

namespace {

// Locks this process holds, by real file, with how many holders share each.
struct HeldLock {
    int fd = -1;  // -1: a file without a name, nothing to lock
    QByteArray path;
    int holders = 0;
};

QRecursiveMutex& LocksMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

std::map<QString, HeldLock>& HeldLocks()
{
    static std::map<QString, HeldLock> locks;
    return locks;
}

// How long a writer waits for another; writers hold the lock for one read and write of the file.
constexpr int kLockWaitMs = 10000;

enum class Removal { Removed, HoldsFiles, Failed };

// Clears a lock entry that no program can hold a lock on (a link, an empty folder, a pipe): left by
// damage or by hand, it would otherwise block every writer for good. A folder that holds anything
// is left as it is.
Removal RemoveForeignEntry(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT ? Removal::Removed : Removal::Failed;
    if (S_ISREG(st.st_mode))
        return Removal::Failed;
    if (S_ISDIR(st.st_mode)) {
        if (::rmdir(path.constData()) == 0 || errno == ENOENT)
            return Removal::Removed;
        return errno == ENOTEMPTY || errno == EEXIST ? Removal::HoldsFiles : Removal::Failed;
    }
    return ::unlink(path.constData()) == 0 || errno == ENOENT ? Removal::Removed : Removal::Failed;
}

enum class LockResult { Held, Busy, Refused };

QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Takes the system's lock on the entry: it ends with the process that holds it, so a lock of a
// program that ended is free, whatever it left behind. Refused: no lock can be had (why).
LockResult TakeLock(const QByteArray& path, int& fd, QString& why)
{
    QDeadlineTimer deadline(kLockWaitMs);
    int pauseUs = 100;
    auto pause = [&] {
        ::usleep(pauseUs);
        pauseUs = std::min(pauseUs * 2, 5000);
    };
    // An entry that cannot be a lock is cleared; false when it stays (why says so).
    auto clearForeign = [&] {
        switch (RemoveForeignEntry(path)) {
        case Removal::Removed:
            return true;
        case Removal::HoldsFiles:
            why = QStringLiteral("the lock entry is a folder that holds files; it is left as it is");
            return false;
        case Removal::Failed:
            why = QStringLiteral("the lock entry cannot be a lock and cannot be removed. ") + SystemText(errno);
            return false;
        }
        return false;
    };
    bool refusedMissing = false;
    for (;;) {
        // Read-only is enough for the lock, and opens an entry another user made; no link is followed.
        fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP || error == ENXIO || error == EISDIR) {
                if (!clearForeign())
                    return LockResult::Refused;
            } else if (error == EACCES || error == EPERM) {
                // An entry of another user that this one may not open: its holder may be about to
                // remove it; one that stays is no lock this writer can take. With no entry, it is
                // the folder that refuses (unless the entry went just then: once more).
                struct stat st {};
                const bool missing = ::lstat(path.constData(), &st) != 0;
                if (missing && errno == ENOENT && !refusedMissing) {
                    refusedMissing = true;
                    continue;
                }
                if (missing || deadline.hasExpired()) {
                    why = (missing ? QStringLiteral("the lock file cannot be made. ")
                                   : QStringLiteral("the lock file cannot be opened. ")) +
                          SystemText(error);
                    return LockResult::Refused;
                }
                refusedMissing = false;
                pause();
                continue;
            } else {
                why = QStringLiteral("the lock file cannot be made. ") + SystemText(error);
                return LockResult::Refused;
            }
            if (deadline.hasExpired())
                return LockResult::Busy;
            continue;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            if (!clearForeign())
                return LockResult::Refused;
            if (deadline.hasExpired())
                return LockResult::Busy;
            continue;
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                why = QStringLiteral("the lock file cannot be locked. ") + SystemText(errno);
                ::close(fd);
                return LockResult::Refused;  // a file system without locks
            }
            if (deadline.hasExpired()) {
                ::close(fd);
                return LockResult::Busy;
            }
            pause();
        }
        // The holder before removes its entry before it lets go: a lock on that entry locks nothing.
        struct stat now {};
        if (::lstat(path.constData(), &now) == 0 && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino)
            return LockResult::Held;
        ::close(fd);
    }
}

}  // namespace

IniFileLock::IniFileLock(const QString& fileName) : key_(IniRealFileName(fileName))
{
    // Held for the lock's whole life: other threads of this process wait here, and nested holders
    // in this thread share the lock.
    LocksMutex().lock();
    if (key_.isEmpty())
        return;  // no file: nothing beside it to lock
    HeldLock& held = HeldLocks()[key_];
    if (held.holders++ > 0)
        return;
    held.path = QFile::encodeName(key_ + QStringLiteral(".lock"));
    int fd = -1;
    QString why;
    const LockResult result = TakeLock(held.path, fd, why);
    if (result == LockResult::Held) {
        held.fd = fd;
        // No other writer of the file runs now: a copy of it being written is a dead writer's.
        RemoveDeadTemporaries(key_);
        return;
    }
    const QString lockName = QFile::decodeName(held.path);
    HeldLocks().erase(key_);
    LocksMutex().unlock();
    if (result == LockResult::Busy)
        throw Exception(QStringLiteral("Ini file \"%1\" is locked by another program").arg(fileName));
    throw Exception(QStringLiteral("Ini file \"%1\" cannot be locked through \"%2\": %3").arg(fileName, lockName, why));
}

IniFileLock::~IniFileLock()
{
    auto it = HeldLocks().find(key_);
    if (it != HeldLocks().end() && --it->second.holders == 0) {
        if (it->second.fd >= 0) {
            // A lock file that holds data is not one this library made: it stays.
            struct stat st {};
            if (::fstat(it->second.fd, &st) == 0 && st.st_size == 0)
                ::unlink(it->second.path.constData());
            ::close(it->second.fd);
        }
        HeldLocks().erase(it);
    }
    LocksMutex().unlock();
}

// ---- TIniFile ------------------------------------------------------------------------------------

namespace {

// The coarse monotonic clock: it moves every few milliseconds and costs no system call.
qint64 CoarseTick()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

TIniFile::TIniFile(const QString& fileName) : TCustomIniFile(fileName), encodedName_(QFile::encodeName(fileName))
{
    seenWrites_ = FilesWritten();
    seenTick_ = CoarseTick();
    stamp_ = CurrentStamp();
    known_ = ReadIniBytes(fileName_);
    LoadBytes(known_);
}

TIniFile::Stamp TIniFile::CurrentStamp() const
{
    struct stat st {};
    if (::stat(encodedName_.constData(), &st) != 0)
        return {};
    return {true, static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_ino),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void TIniFile::BeforeRead() const
{
    // The file can only have changed when this process wrote a file since the last look, or, for
    // another process's write, when the coarse clock has moved on; else the look is saved.
    const quint64 writes = FilesWritten();
    const qint64 tick = CoarseTick();
    if (writes == seenWrites_ && tick == seenTick_)
        return;
    seenWrites_ = writes;
    seenTick_ = tick;
    // Another writer (often another TIniFile on the same name) replaced the file: read it again.
    const Stamp now = CurrentStamp();
    if (now == stamp_)
        return;
    stamp_ = now;
    auto* self = const_cast<TIniFile*>(this);
    self->known_ = ReadIniBytes(fileName_);
    self->LoadBytes(known_);
}

std::unique_ptr<IniFileLock> TIniFile::BeginChange()
{
    auto lock = std::make_unique<IniFileLock>(fileName_);
    QByteArray bytes = ReadIniBytes(fileName_);
    if (bytes != known_) {
        known_ = std::move(bytes);
        LoadBytes(known_);
    }
    stamp_ = CurrentStamp();
    seenWrites_ = FilesWritten();
    seenTick_ = CoarseTick();
    return lock;
}

void TIniFile::Changed()
{
    try {
        known_ = Save();
    } catch (...) {
        // The file keeps what it had; so does this object.
        known_ = ReadIniBytes(fileName_);
        LoadBytes(known_);
        throw;
    }
    stamp_ = CurrentStamp();
    seenWrites_ = FilesWritten();
}

// ---- TMemIniFile ---------------------------------------------------------------------------------

TMemIniFile::TMemIniFile(const QString& fileName, TIniEncoding encoding) : TCustomIniFile(fileName)
{
    writeBom_ = encoding == TIniEncoding::Utf8Bom;
    ReadFile();
}

void TMemIniFile::ReadFile()
{
    known_ = ReadIniBytes(fileName_);
    LoadBytes(known_);
    changes_.clear();
    wholeFile_ = false;
}

void TMemIniFile::Noted(Change&& change)
{
    if (!wholeFile_)
        changes_.push_back(std::move(change));
}

void TMemIniFile::Clear()
{
    doc_->Clear();
    changes_.clear();
    wholeFile_ = true;
}

void TMemIniFile::SetStrings(const QStringList& lines)
{
    doc_->Parse(JoinLinesCrLf(lines));
    changes_.clear();
    wholeFile_ = true;
}

void TMemIniFile::Rename(const QString& fileName, bool reload)
{
    fileName_ = fileName;
    if (reload) {
        ReadFile();
    } else {
        changes_.clear();
        wholeFile_ = true;
    }
}

void TMemIniFile::UpdateFile()
{
    const IniFileLock lock(fileName_);
    if (!wholeFile_) {
        // Another program replaced the file since it was read: its keys stay, with this object's
        // changes applied to them again.
        const QByteArray bytes = ReadIniBytes(fileName_);
        if (bytes != known_) {
            LoadBytes(bytes);
            known_ = bytes;
            for (const Change& change : changes_)
                Apply(change);
        }
    }
    known_ = Save();
    changes_.clear();
    wholeFile_ = false;
}

}  // namespace platform
