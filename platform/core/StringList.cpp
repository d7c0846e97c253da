/*
 * Provides the text and file helpers behind TStringList and the list itself. SplitLines and
 * JoinLinesCrLf convert between text and lines, ReadFileBytes reads a file under a size limit, and
 * SaveBytesToFile replaces a file by writing a temporary copy beside it and renaming it over the
 * target. RemoveDeadTemporaries deletes copies whose writing process has ended, recognising them
 * by the process number that TemporaryName puts in the name. TStringList keeps its lines in
 * lines_, either in insertion order or, while sorted_ is set, in Compare order through the binary
 * search in Find. It also offers name=value access and quoted delimited text.
 */
#include "platform/core/StringList.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

namespace platform {

// Accepts CR, LF and CRLF as line ends. A final line end adds no empty line: "a\r\nb\n\nc\n" gives
// "a", "b", "", "c", and an empty text gives no lines.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // A CR directly followed by LF is one line end, so the LF is skipped here instead of
            // producing an extra empty line.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Every line, the last one included, is followed by CRLF, so SplitLines of the result gives back
// the same lines.
QString JoinLinesCrLf(const QStringList& lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

namespace {
// Counts calls to SaveBytesToFile; the release increment in SaveBytesToFile pairs with the acquire
// load in FilesWritten.
std::atomic<quint64> filesWritten{0};
}  // namespace

quint64 FilesWritten() { return filesWritten.load(std::memory_order_acquire); }

QString LinkTarget(const QString& fileName)
{
    // Follows at most 40 links. A path that is not a link, or a link whose target does not exist
    // yet, is returned as it stands.
    QString path = QFileInfo(fileName).absoluteFilePath();
    // A loop of links ends here; its file cannot be written anyway.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo link(path);
        if (!link.isSymLink())
            break;
        path = link.symLinkTarget();  // absolute, also where it names nothing yet
    }
    return path;
}

namespace {

// A writer's copy of a file is named "<file>.<pid>-<8 hex digits>.tmp" beside it: the number of the
// program tells a copy left by a program that ended from one still being written.
QByteArray TemporaryName(const QByteArray& target)
{
    // The random part has exactly 8 digits, because the 32-bit number is padded with zeros;
    // TemporaryOwner depends on that length.
    return target + '.' + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0') + ".tmp";
}

// The program number of a copy's name after "<file>."; 0 when the name is not of that form.
pid_t TemporaryOwner(std::string_view rest)
{
    // For "1234-00ab12cd.tmp" the dash is at 4 and the size must be 4 + 1 + 8 + 4 = 17. At most 9
    // pid digits keep the sum within long long and near INT_MAX.
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || rest.size() != dash + 1 + 8 + 4 ||
        rest.substr(dash + 9) != ".tmp")
        return 0;
    long long pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9')
            return 0;
        pid = pid * 10 + (c - '0');
    }
    for (const char c : rest.substr(dash + 1, 8))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return 0;
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

// The Count destructor also runs when fail throws, so a failed save is counted as well.
void SaveBytesToFile(const QString& fileName, const QByteArray& bytes)
{
    // Counted whether or not the write succeeds: a failed one may still have touched the file.
    struct Count {
        ~Count() { filesWritten.fetch_add(1, std::memory_order_release); }
    } count;
    const auto fail = [&fileName](int error) {
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(fileName, QString::fromLocal8Bit(std::strerror(error))));
    };
    // A name that is a link is written as its target; the link stays.
    const QByteArray target = QFile::encodeName(LinkTarget(fileName));
    // The mode of an existing target is read before writing, so the new file gets the same
    // permission bits.
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // Until it has the file's permissions, the copy is its writer's alone.
    QByteArray temporary;
    int fd = -1;
    // O_EXCL makes each attempt claim a name that no other file has. An EEXIST collision retries
    // with a new random name, and after 100 retries it fails with that error.
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        // A new file gets 0666 minus the umask. A copy that replaces an existing file starts at
        // 0600 and gets that file's bits through fchmod only after its content is written.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            fail(errno);
    }
    int error = 0;
    // A short write (disk full) is followed by one that fails and names the cause.
    for (qsizetype done = 0; !error && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0 || errno != EINTR)
            error = n == 0 ? EIO : errno;
    }
    if (!error && exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
        error = errno;
    // EINVAL is ignored: it means the file does not support synchronisation, which is not a write
    // failure.
    if (!error && ::fdatasync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    // The old file is replaced only by a complete new one.
    if (!error && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    // On any failure the target is left untouched. Only the temporary copy is removed, and the
    // first errno is reported.
    if (error) {
        ::unlink(temporary.constData());
        fail(error);
    }
}

void RemoveDeadTemporaries(const QString& fileName)
{
    // The copies lie beside the link target, not beside the link, because SaveBytesToFile writes
    // them there.
    const QFileInfo target(LinkTarget(fileName));
    const QByteArray prefix = QFile::encodeName(target.fileName()) + '.';
    DIR* folder = ::opendir(QFile::encodeName(target.absolutePath()).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name.size() <= size_t(prefix.size()) ||
            name.substr(0, size_t(prefix.size())) != std::string_view(prefix.constData(), size_t(prefix.size())))
            continue;
        const pid_t owner = TemporaryOwner(name.substr(size_t(prefix.size())));
        // Only a copy of a program that no longer runs; one of another user's live program answers
        // EPERM and stays.
        if (owner == 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        // The entry is not followed if it is a link, so only regular files are deleted, never what
        // a link points to.
        if (::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// Returns TooLarge without setting error. On every outcome other than Ok, bytes is left empty.
ReadFileResult ReadFileBytes(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* error)
{
    bytes.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return ReadFileResult::CannotOpen;
    }
    const qint64 size = file.size();  // a hint: the file may change while it is read
    // The size is checked before reading to refuse large files early. The loop checks again,
    // because the file can grow while it is read.
    if (size > maxBytes)
        return ReadFileResult::TooLarge;
    bytes.reserve(size);
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) {
            if (error)
                *error = file.errorString();
            bytes.clear();
            return ReadFileResult::ReadError;
        }
        if (n == 0)
            return ReadFileResult::Ok;
        // For example, with maxBytes 100000 and two 64 KiB chunks, the second chunk would make
        // 131072 bytes, so the read stops as TooLarge.
        if (bytes.size() + n > maxBytes) {
            bytes.clear();
            return ReadFileResult::TooLarge;
        }
        bytes.append(chunk, n);
    }
}

// The caller passes the allowed bound: Insert passes Count() + 1, so an index equal to Count()
// appends there.
void TStringList::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int TStringList::Compare(const QString& a, const QString& b) const
{
    return QString::compare(a, b, CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

const QString& TStringList::Strings(int index) const
{
    CheckIndex(index, Count());
    return lines_.at(index);
}

// The index is checked before the sorted state, so a bad index reports out of bounds even on a
// sorted list.
void TStringList::SetStrings(int index, const QString& line)
{
    CheckIndex(index, Count());
    if (sorted_)
        throw Exception(QStringLiteral("Operation not allowed on sorted list"));
    lines_[index] = line;
}

int TStringList::Add(const QString& line)
{
    if (!sorted_) {
        lines_.append(line);
        return Count() - 1;
    }
    // On a sorted list Find gives the insertion point that keeps the order. With dupAccept this is
    // before any equal lines, and with dupIgnore -1 means nothing was added.
    int index = 0;
    if (Find(line, index)) {
        switch (Duplicates) {
        case TDuplicates::dupIgnore:
            return -1;
        case TDuplicates::dupError:
            throw Exception(QStringLiteral("String list does not allow duplicates"));
        case TDuplicates::dupAccept:
            break;
        }
    }
    lines_.insert(index, line);
    return index;
}

void TStringList::AddStrings(const QStringList& lines)
{
    for (const QString& line : lines)
        Add(line);
}

void TStringList::Insert(int index, const QString& line)
{
    if (sorted_)
        throw Exception(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(index, Count() + 1);
    lines_.insert(index, line);
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count());
    lines_.removeAt(index);
}

void TStringList::Move(int from, int to)
{
    CheckIndex(from, Count());
    CheckIndex(to, Count());
    lines_.move(from, to);
}

void TStringList::Exchange(int a, int b)
{
    CheckIndex(a, Count());
    CheckIndex(b, Count());
    lines_.swapItemsAt(a, b);
}

int TStringList::IndexOf(const QString& line) const
{
    if (sorted_) {
        int index = 0;
        return Find(line, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(lines_.at(i), line) == 0)
            return i;
    return -1;
}

int TStringList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& line = lines_.at(i);
        // Only the text before the first separator is the name; lines without a separator never
        // match.
        const qsizetype sep = line.indexOf(NameValueSeparator);
        if (sep >= 0 && QString::compare(QStringView(line).left(sep), name,
                                         CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Names(int index) const
{
    const QString& line = Strings(index);
    const qsizetype sep = line.indexOf(NameValueSeparator);
    return sep >= 0 ? line.left(sep) : QString();
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString& line = Strings(index);
    const qsizetype sep = line.indexOf(NameValueSeparator);
    return sep >= 0 ? line.mid(sep + 1) : QString();
}

QString TStringList::Values(const QString& name) const
{
    const int index = IndexOfName(name);
    return index >= 0 ? ValueFromIndex(index) : QString();
}

void TStringList::SetValues(const QString& name, const QString& value)
{
    const int index = IndexOfName(name);
    // An empty value removes the entry instead of storing "name=".
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    const QString line = name + NameValueSeparator + value;
    if (index < 0)
        Add(line);
    else if (sorted_) {
        Delete(index);
        Add(line);
    } else
        lines_[index] = line;
}

QString TStringList::Text() const { return JoinLinesCrLf(lines_); }

void TStringList::SetText(const QString& text)
{
    Clear();
    AddStrings(SplitLines(text));
}

QString TStringList::DelimitedText() const
{
    // A single empty item becomes two quote characters; without them the result would be an empty
    // text, which reads back as no items.
    if (Count() == 1 && lines_.first().isEmpty())
        return QString(2, QuoteChar);
    QString result;
    for (int i = 0; i < Count(); ++i) {
        const QString& s = lines_.at(i);
        // An item is quoted if it holds the quote, the delimiter, a NUL, or (when not strict) any
        // character up to a space. With "," and '"', the items "a b" and x"y give "a b","x""y".
        const bool quote = std::any_of(s.begin(), s.end(), [this](QChar c) {
            return c == QuoteChar || c == Delimiter || c == QChar(0) || (!StrictDelimiter && c <= QLatin1Char(' '));
        });
        if (i > 0)
            result += Delimiter;
        if (quote) {
            QString doubled = s;
            doubled.replace(QuoteChar, QString(2, QuoteChar));
            result += QuoteChar + doubled + QuoteChar;
        } else {
            result += s;
        }
    }
    return result;
}

void TStringList::SetDelimitedText(const QString& text)
{
    Clear();
    const qsizetype n = text.size();
    qsizetype p = 0;
    // Skips characters from U+0001 to space; NUL is not skipped, because it belongs to an item.
    auto skipBlanks = [&] {
        if (!StrictDelimiter)
            while (p < n && text.at(p) > QChar(0) && text.at(p) <= QLatin1Char(' '))
                ++p;
    };
    skipBlanks();
    while (p < n) {
        QString item;
        if (text.at(p) == QuoteChar) {
            ++p;
            while (p < n) {
                if (text.at(p) == QuoteChar) {
                    // A doubled quote inside quotes stands for one quote character. A single quote
                    // closes the item, and any text after it up to the delimiter starts the next
                    // item.
                    if (p + 1 < n && text.at(p + 1) == QuoteChar) {
                        item += QuoteChar;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text.at(p++);
            }
        } else {
            const qsizetype start = p;
            // A NUL belongs to the item; stopping at it would read the same empty item forever.
            while (p < n && text.at(p) != Delimiter &&
                   (StrictDelimiter || text.at(p) > QLatin1Char(' ') || text.at(p) == QChar(0)))
                ++p;
            item = text.mid(start, p - start);
        }
        Add(item);
        skipBlanks();
        // A delimiter at the very end adds one empty item, so "a," reads as "a" and "".
        if (p < n && text.at(p) == Delimiter) {
            if (p + 1 == n)
                Add(QString());
            ++p;
            skipBlanks();
        }
    }
}

QString TStringList::CommaText() const
{
    // A copy is used so that this const method can format with comma settings without changing the
    // list's own.
    TStringList copy(*this);
    copy.Delimiter = QLatin1Char(',');
    copy.QuoteChar = QLatin1Char('"');
    copy.StrictDelimiter = false;
    return copy.DelimitedText();
}

void TStringList::SetCommaText(const QString& text)
{
    // The list's own delimiter, quote and strictness are saved here and put back after parsing
    // with comma settings.
    const QChar delimiter = Delimiter, quote = QuoteChar;
    const bool strict = StrictDelimiter;
    Delimiter = QLatin1Char(',');
    QuoteChar = QLatin1Char('"');
    StrictDelimiter = false;
    SetDelimitedText(text);
    Delimiter = delimiter;
    QuoteChar = quote;
    StrictDelimiter = strict;
}

void TStringList::SetSorted(bool sorted)
{
    // Sorting happens only when the list changes from unsorted to sorted; switching off keeps the
    // current order.
    if (sorted && !sorted_) {
        sorted_ = true;
        Sort();
    }
    sorted_ = sorted;
}

void TStringList::Sort()
{
    // A stable sort keeps equal lines (for example lines that differ only in case when
    // CaseSensitive is off) in the order they had.
    std::stable_sort(lines_.begin(), lines_.end(),
                     [this](const QString& a, const QString& b) { return Compare(a, b) < 0; });
}

// Binary search that returns in index where line is, or where it would be inserted. For
// "a","b","c": "b" gives true with index 1, and "bb" gives false with index 2.
bool TStringList::Find(const QString& line, int& index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = Compare(lines_.at(mid), line);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Unless duplicates are accepted, the search stops at the first equal line it
                // hits. With dupAccept it goes on to the left, so index ends at the first of the
                // equal lines.
                if (Duplicates != TDuplicates::dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

void TStringList::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    // SetText replaces the whole list, and on a sorted list its lines are added through Add, so
    // sort order and duplicate rules apply.
    SetText(DecodeText(bytes));
}

void TStringList::SaveToFile(const QString& fileName, bool writeBom) const
{
    QByteArray bytes = EncodeAnsi(Text());
    // A text that itself begins with U+FEFF needs the mark, or reading would take its first
    // character for one.
    if (writeBom || bytes.startsWith("\xEF\xBB\xBF"))
        bytes.prepend("\xEF\xBB\xBF");
    SaveBytesToFile(fileName, bytes);
}

}  // namespace platform
