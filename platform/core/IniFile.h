#pragma once
// Ini files with the Windows semantics the library relies on: sections and keys compared without
// case (ASCII), the first of duplicate sections or keys wins, the order of the file is kept (comments
// and unreadable lines too), values are stored as written (no escaping, blanks around "=" trimmed).
// Files are read by the code-page rule (byte-order mark, UTF-8, else Windows-1254) and written as
// UTF-8 with CR LF, whole or not at all.
//
// TIniFile writes every change through to disk at once and re-reads the file when another writer
// replaced it: at once after a write of this process (SaveBytesToFile), and within one tick of the
// coarse clock (a few milliseconds) after a write of another process. TMemIniFile keeps changes in
// memory until UpdateFile.
//
// Writers in several processes take turns through a lock file beside the ini file, so that no
// writer loses another's keys: TIniFile reads, changes and replaces the file under it; TMemIniFile's
// UpdateFile reads the file again under it and applies only the changes made through it (keys
// written, keys and sections erased) before replacing it. A name that is a symbolic link is locked
// and written as its target (the link stays). A file larger than kMaxIniFileSize is refused
// (platform::Exception) rather than read.
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace platform {

class TStringList;

// Ini files are settings, never this large; a larger one is damage and is not read into memory.
inline constexpr qint64 kMaxIniFileSize = 16 * 1024 * 1024;

// The file a name stands for: symbolic links followed to their last target (which need not exist),
// in its folder's canonical path; so that every name of one file shares its lock.
QString IniRealFileName(const QString& fileName);

// Holds the lock of a file ("<real file>.lock" beside it) while it lives, so that a program reads,
// changes and replaces the file while no other program does. Nested holders of one file in a
// process share the lock. The lock is the system's lock on that entry, which ends with the program
// holding it: a lock left by a program that ended is taken over at once, and so is an entry that
// cannot be a lock (a symbolic link, an empty folder, a pipe). One held by a live program longer than
// a few seconds raises platform::Exception, and so does a lock that cannot be had at all, naming the
// lock: one that cannot be made (a read-only folder) or opened (another user's, still there after
// those seconds), a folder holding files (never removed), a file system without locks. Taking the
// lock removes the copies of the file that writers killed while writing left beside it.
class IniFileLock {
public:
    explicit IniFileLock(const QString& fileName);
    ~IniFileLock();
    IniFileLock(const IniFileLock&) = delete;
    IniFileLock& operator=(const IniFileLock&) = delete;

private:
    QString key_;
};

// A name as the ini file compares it: without its outer blanks, ASCII letters folded to lower case.
QString IniNameKey(QStringView name);

class TCustomIniFile {
public:
    explicit TCustomIniFile(const QString& fileName);
    virtual ~TCustomIniFile();
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue = QString()) const;
    // Decimal, or hexadecimal after "$" or "0x"; the default when the text is no integer.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue = 0) const;
    // An integer other than 0 is true; the default when the text is no integer.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue = false) const;
    // A number in the locale's format (FormatSettings); the default when the text is no number.
    double ReadFloat(const QString& section, const QString& ident, double defaultValue = 0.0) const;

    // Sections, keys and values must not contain line breaks, keys no "=" (platform::Exception);
    // a file that cannot be written raises platform::Exception.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);  // "1" / "0"
    void WriteFloat(const QString& section, const QString& ident, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    // Keys of a section in file order.
    QStringList ReadSection(const QString& section) const;
    void ReadSection(const QString& section, QStringList& keys) const { keys = ReadSection(section); }
    void ReadSection(const QString& section, TStringList& keys) const;
    // Section names in file order (duplicates once).
    QStringList ReadSections() const;
    void ReadSections(QStringList& sections) const { sections = ReadSections(); }
    void ReadSections(TStringList& sections) const;
    // Keys and values of a section in file order (a key held twice, twice).
    QList<std::pair<QString, QString>> ReadSectionPairs(const QString& section) const;
    // "key=value" lines of a section in file order.
    QStringList ReadSectionValues(const QString& section) const;
    void ReadSectionValues(const QString& section, QStringList& lines) const { lines = ReadSectionValues(section); }
    void ReadSectionValues(const QString& section, TStringList& lines) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

    // Writes the document to the file (TIniFile: already written, nothing to do).
    virtual void UpdateFile();

    // The whole document as lines, as it would be written.
    QStringList GetStrings() const;

    class Document;

protected:
    virtual void BeforeRead() const {}
    // Called before a change of the document; what it returns is held until the change is saved.
    virtual std::unique_ptr<IniFileLock> BeginChange()
    {
        BeforeRead();
        return nullptr;
    }
    virtual void Changed() {}

    // A change made through this object, as UpdateFile applies it again to a file read anew.
    struct Change {
        enum Kind { Write, DeleteKey, EraseSection } kind;
        QString section, key, value;
    };
    virtual void Noted(Change&&) {}
    void Apply(const Change& change);

    void LoadBytes(const QByteArray& bytes);
    // Writes the document and returns the bytes written.
    QByteArray Save();

    QString fileName_;
    std::unique_ptr<Document> doc_;
    bool writeBom_ = false;
};

class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const QString& fileName);
    void UpdateFile() override {}

protected:
    void BeforeRead() const override;
    std::unique_ptr<IniFileLock> BeginChange() override;
    void Changed() override;

private:
    struct Stamp {
        bool exists = false;
        qint64 size = 0, inode = 0, mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp CurrentStamp() const;

    QByteArray encodedName_;
    // The file's bytes as last read or written: under the lock, a file that differs was replaced by
    // another writer and is read again (its stamp alone may repeat: inodes are reused, times coarse).
    QByteArray known_;
    mutable Stamp stamp_;
    // When the file was last looked at: the process's write count and the coarse clock.
    mutable quint64 seenWrites_ = 0;
    mutable qint64 seenTick_ = 0;
};

enum class TIniEncoding { Utf8, Utf8Bom };

class TMemIniFile : public TCustomIniFile {
public:
    // Reads the file when it exists. With Utf8Bom (or when the file had the mark) the file is written
    // with the UTF-8 byte-order mark.
    explicit TMemIniFile(const QString& fileName, TIniEncoding encoding = TIniEncoding::Utf8);

    // Clear, SetStrings and a Rename without reloading make the document the whole file: UpdateFile
    // then writes it as it is.
    void Clear();
    void SetStrings(const QStringList& lines);
    // Names another file; reloads from it when asked (changes not yet written are dropped).
    void Rename(const QString& fileName, bool reload);

    void UpdateFile() override;

protected:
    void Noted(Change&& change) override;

private:
    void ReadFile();

    QByteArray known_;  // the file's bytes as last read or written
    std::vector<Change> changes_;
    bool wholeFile_ = false;
};

}  // namespace platform
