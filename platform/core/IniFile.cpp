#include "platform/core/IniFile.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

#include <vector>

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace platform {

namespace {

// Names compare without case, ASCII letters only (so "I" and "ı" stay apart as on Windows).
QString Fold(QStringView s)
{
    QString folded(s.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (const QChar c : s)
        *out++ = (c.unicode() >= 'A' && c.unicode() <= 'Z') ? QChar(c.unicode() + 32) : c;
    return folded;
}

void CheckNoLineBreak(const QString& text, const char* what)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        throw Exception(QStringLiteral("Ini file %1 must not contain a line break: \"%2\"")
                            .arg(QLatin1String(what), text.left(40)));
}

}  // namespace

// The parsed file. Every line is kept (comments, blank and unreadable lines as raw text), so that a
// file written back keeps what it had; hashes map folded names to the first section or key.
class TCustomIniFile::Document {
public:
    struct Line {
        QString raw;  // the line as read, or empty for a written entry
        QString key;  // empty: not an entry
        QString value;
    };
    struct Section {
        QString name;  // empty for the lines before the first section
        QString header;
        std::vector<Line> lines;
        QHash<QString, int> keys;

        void Reindex()
        {
            // Backwards, so the first of duplicate keys ends in the hash.
            keys.clear();
            for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
                if (!lines[i].key.isEmpty())
                    keys.insert(Fold(lines[i].key), i);
        }
        const Line* Find(const QString& key) const
        {
            const auto it = keys.constFind(Fold(key));
            return it == keys.cend() ? nullptr : &lines[it.value()];
        }
    };

    std::vector<Section> sections{Section{}};  // [0]: lines before the first section
    QHash<QString, int> index;

    void Clear()
    {
        sections.assign(1, Section{});
        index.clear();
    }

    void Parse(const QString& text)
    {
        Clear();
        Section* current = &sections[0];
        for (const QString& raw : SplitLines(text)) {
            const QString t = raw.trimmed();
            Line line{raw, {}, {}};
            if (t.startsWith(QLatin1Char('[')) && t.indexOf(QLatin1Char(']')) > 0) {
                Section s;
                s.name = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
                s.header = raw;
                sections.push_back(std::move(s));
                current = &sections.back();
                const QString folded = Fold(current->name);
                if (!index.contains(folded))
                    index.insert(folded, static_cast<int>(sections.size()) - 1);
                continue;
            }
            if (!t.startsWith(QLatin1Char(';'))) {
                const qsizetype eq = t.indexOf(QLatin1Char('='));
                if (eq > 0) {
                    line.key = t.left(eq).trimmed();
                    line.value = t.mid(eq + 1).trimmed();
                }
            }
            current->lines.push_back(std::move(line));
        }
        for (Section& s : sections)
            s.Reindex();
    }

    QStringList Lines() const
    {
        QStringList out;
        for (size_t i = 0; i < sections.size(); ++i) {
            const Section& s = sections[i];
            if (i > 0)
                out.append(s.header.isEmpty() ? QLatin1Char('[') + s.name + QLatin1Char(']') : s.header);
            for (const Line& line : s.lines)
                out.append(line.raw.isEmpty() && !line.key.isEmpty() ? line.key + QLatin1Char('=') + line.value
                                                                      : line.raw);
        }
        return out;
    }

    const Section* FindSection(const QString& name) const
    {
        const auto it = index.constFind(Fold(name));
        return it == index.cend() ? nullptr : &sections[it.value()];
    }

    Section& SectionForWrite(const QString& name)
    {
        const auto it = index.constFind(Fold(name));
        if (it != index.cend())
            return sections[it.value()];
        // A blank line between the last section and the new one, as Windows writes it.
        Section& last = sections.back();
        const bool lastHasText = sections.size() > 1 || !last.lines.empty();
        if (lastHasText && !(last.lines.size() > 0 && last.lines.back().raw.trimmed().isEmpty() &&
                             last.lines.back().key.isEmpty()))
            last.lines.push_back(Line{});
        Section s;
        s.name = name;
        sections.push_back(std::move(s));
        index.insert(Fold(name), static_cast<int>(sections.size()) - 1);
        return sections.back();
    }

    void Write(const QString& section, const QString& key, const QString& value)
    {
        Section& s = SectionForWrite(section);
        const auto it = s.keys.constFind(Fold(key));
        if (it != s.keys.cend()) {
            Line& line = s.lines[it.value()];
            line.raw.clear();
            line.value = value;
            return;
        }
        // After the section's last non-blank line, so blank separator lines stay at its end.
        int at = static_cast<int>(s.lines.size());
        while (at > 0 && s.lines[at - 1].key.isEmpty() && s.lines[at - 1].raw.trimmed().isEmpty())
            --at;
        s.lines.insert(s.lines.begin() + at, Line{{}, key, value});
        if (at == static_cast<int>(s.lines.size()) - 1)
            s.keys.insert(Fold(key), at);
        else
            s.Reindex();
    }

    void Erase(const QString& section)
    {
        const QString folded = Fold(section);
        bool erased = false;
        for (size_t i = sections.size() - 1; i >= 1; --i)
            if (Fold(sections[i].name) == folded) {
                sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
                erased = true;
            }
        if (!erased)
            return;
        index.clear();
        for (int i = static_cast<int>(sections.size()) - 1; i >= 1; --i)
            index.insert(Fold(sections[i].name), i);
    }

    void DeleteKey(const QString& section, const QString& key)
    {
        const auto it = index.constFind(Fold(section));
        if (it == index.cend())
            return;
        Section& s = sections[it.value()];
        const QString folded = Fold(key);
        const auto before = s.lines.size();
        std::erase_if(s.lines, [&](const Line& l) { return !l.key.isEmpty() && Fold(l.key) == folded; });
        if (s.lines.size() != before)
            s.Reindex();
    }
};

TCustomIniFile::TCustomIniFile(const QString& fileName) : fileName_(fileName), doc_(std::make_unique<Document>())
{
}

TCustomIniFile::~TCustomIniFile() = default;

void TCustomIniFile::Load()
{
    doc_->Clear();
    QFile file(fileName_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        return;  // an unreadable file reads as empty, as Windows' profile functions do
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        writeBom_ = true;
    doc_->Parse(DecodeText(bytes));
}

void TCustomIniFile::Save()
{
    QByteArray bytes = writeBom_ ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += EncodeAnsi(JoinLinesCrLf(doc_->Lines()));
    SaveBytesToFile(fileName_, bytes);
}

QStringList TCustomIniFile::GetStrings() const
{
    BeforeRead();
    return doc_->Lines();
}

void TCustomIniFile::UpdateFile() { Save(); }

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
    if (ident.trimmed().isEmpty() || ident.contains(QLatin1Char('=')))
        throw Exception(QStringLiteral("Invalid ini file key \"%1\"").arg(ident));
    BeforeRead();
    doc_->Write(section.trimmed(), ident.trimmed(), value.trimmed());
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
        if (doc_->index.value(Fold(name)) == static_cast<int>(i))
            names.append(name);
    }
    return names;
}

void TCustomIniFile::ReadSections(TStringList& sections) const
{
    sections.Clear();
    sections.AddStrings(ReadSections());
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
    BeforeRead();
    if (!doc_->FindSection(section))
        return;
    doc_->Erase(section);
    Changed();
}

void TCustomIniFile::DeleteKey(const QString& section, const QString& ident)
{
    BeforeRead();
    if (!ValueExists(section, ident))
        return;
    doc_->DeleteKey(section, ident);
    Changed();
}

// ---- TIniFile ------------------------------------------------------------------------------------

TIniFile::TIniFile(const QString& fileName) : TCustomIniFile(fileName)
{
    stamp_ = StampOf(fileName_);
    Load();
}

TIniFile::Stamp TIniFile::StampOf(const QString& fileName)
{
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return {};
    return {true, static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_ino),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void TIniFile::BeforeRead() const
{
    // Another writer (often another TIniFile on the same name) replaced the file: read it again.
    const Stamp now = StampOf(fileName_);
    if (now == stamp_)
        return;
    stamp_ = now;
    const_cast<TIniFile*>(this)->Load();
}

void TIniFile::Changed()
{
    try {
        Save();
    } catch (...) {
        Load();  // the file keeps what it had; so does this object
        throw;
    }
    stamp_ = StampOf(fileName_);
}

// ---- TMemIniFile ---------------------------------------------------------------------------------

TMemIniFile::TMemIniFile(const QString& fileName, TIniEncoding encoding) : TCustomIniFile(fileName)
{
    writeBom_ = encoding == TIniEncoding::Utf8Bom;
    Load();
}

void TMemIniFile::Clear() { doc_->Clear(); }

void TMemIniFile::SetStrings(const QStringList& lines) { doc_->Parse(JoinLinesCrLf(lines)); }

void TMemIniFile::Rename(const QString& fileName, bool reload)
{
    fileName_ = fileName;
    if (reload)
        Load();
}

}  // namespace platform
