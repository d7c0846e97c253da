#pragma once
// TStringList: a list of text lines with the behaviour the library's code relies on: name=value
// lines, case-insensitive search by default, optional sorting, delimited text, and files read with
// byte-order-mark detection (then UTF-8, then Windows-1254) and written with CR LF, whole or not at all.
#include <QString>
#include <QStringList>

namespace platform {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
public:
    TStringList() = default;
    explicit TStringList(const QStringList& lines) : lines_(lines) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    bool IsEmpty() const { return lines_.isEmpty(); }
    // Index errors raise platform::Exception ("List index out of bounds (n)").
    const QString& Strings(int index) const;
    const QString& operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const QString& line);

    // Adds at the end, or at the sorted position of a sorted list (which also applies Duplicates).
    // Returns the index of the line; -1 when a duplicate was ignored.
    int Add(const QString& line);
    void AddStrings(const QStringList& lines);
    void AddStrings(const TStringList& lines) { AddStrings(lines.lines_); }
    void Insert(int index, const QString& line);  // not on a sorted list
    void Delete(int index);
    void Clear() { lines_.clear(); }
    void Move(int from, int to);
    void Exchange(int a, int b);

    // Whole-line search, case-insensitive unless CaseSensitive is set; -1 when absent.
    int IndexOf(const QString& line) const;
    // Index of the first line whose name part (before the first separator) equals name.
    int IndexOfName(const QString& name) const;
    QString Names(int index) const;           // empty for a line without a separator
    QString ValueFromIndex(int index) const;  // text after the first separator
    QString Values(const QString& name) const;
    // Replaces the value of the first line with that name, or adds a line; an empty value deletes it.
    void SetValues(const QString& name, const QString& value);

    // Every line followed by CR LF.
    QString Text() const;
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    void SetText(const QString& text);

    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);
    QString CommaText() const;
    void SetCommaText(const QString& text);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    void Sort();
    // Binary search of a sorted list: true when found; index is the match or the insertion point.
    bool Find(const QString& line, int& index) const;

    // Reads the file by the code-page rule; raises platform::Exception when it cannot be read.
    void LoadFromFile(const QString& fileName);
    // Writes UTF-8 (with the byte-order mark when asked) and CR LF through a temporary file, so an
    // existing file is replaced only when the new one is complete. Raises on failure.
    void SaveToFile(const QString& fileName, bool writeBom = false) const;

    const QStringList& Lines() const { return lines_; }
    QStringList::const_iterator begin() const { return lines_.cbegin(); }
    QStringList::const_iterator end() const { return lines_.cend(); }

    bool CaseSensitive = false;
    TDuplicates Duplicates = TDuplicates::dupIgnore;
    QChar NameValueSeparator = QLatin1Char('=');
    QChar Delimiter = QLatin1Char(',');
    QChar QuoteChar = QLatin1Char('"');
    bool StrictDelimiter = false;

private:
    int Compare(const QString& a, const QString& b) const;
    void CheckIndex(int index, int count) const;

    QStringList lines_;
    bool sorted_ = false;
};

// Splits text into lines at CR LF, LF or CR (a final line break adds no empty line).
QStringList SplitLines(const QString& text);
// Joins lines, each followed by CR LF.
QString JoinLinesCrLf(const QStringList& lines);
// The absolute name a file name stands for, symbolic links followed to their last target (which
// need not exist).
QString LinkTarget(const QString& fileName);
// Writes bytes to a file whole or not at all, through a copy beside it that replaces the file when
// complete (a name that is a link is written as its target); raises platform::Exception on failure.
void SaveBytesToFile(const QString& fileName, const QByteArray& bytes);
// Removes the copies that SaveBytesToFile left beside a file when its program ended while writing
// (killed): only those of programs that no longer run. For a writer that holds the file's lock.
void RemoveDeadTemporaries(const QString& fileName);
// How many times SaveBytesToFile has written (or tried to write) a file in this process: a reader
// that keeps a file's contents looks at the file again only when this count has moved.
quint64 FilesWritten();

enum class ReadFileResult { Ok, CannotOpen, TooLarge, ReadError };
// Reads a whole file of at most maxBytes into bytes, in chunks, so that the limit costs no memory
// of its own (QIODevice::read(max) reserves max bytes even for a file of seven). error gets the
// system's text of a failure.
ReadFileResult ReadFileBytes(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString* error = nullptr);

}  // namespace platform
