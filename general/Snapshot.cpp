// Dataset snapshots in ini form.
#include "general/Snapshot.h"

#include <QFile>
#include <QLocale>

#include "platform/core/FormatSettings.h"
#include "platform/core/IniFile.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"

namespace kv {

namespace {

const QString kEscaped = QStringLiteral("~ML~");
// Sections around the records of a snapshot, so that a file cut short is told from a whole one.
// Files written before have neither and load as they are.
const QString kHead = QStringLiteral("Snapshot");
const QString kTail = QStringLiteral("SnapshotEnd");
const QString kRecords = QStringLiteral("Records");

// Shortest text that reads back as the same double, with "." whatever the locale.
QString ExactNumber(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

bool ReadExactNumber(const QString& text, double& value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text, &ok);
    return ok;
}

// A code unit that a UTF-8 line cannot carry as it is: a control character or half a surrogate pair.
bool Unwritable(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    if (c.unicode() < 0x20)
        return true;
    if (c.isHighSurrogate())
        return i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !s.at(i - 1).isHighSurrogate();
    return false;
}

bool NeedsEscape(const QString& s)
{
    if (s.startsWith(kEscaped))
        return true;
    if (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()))
        return true;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (Unwritable(s, i))
            return true;
    return false;
}

// "\\xNN" up to U+00FF, "\\uNNNN" above.
QString EscapedUnit(QChar c)
{
    return c.unicode() <= 0xFF ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                               : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
}

// An ini value holds one line of UTF-8 with no blanks at its ends: other texts are written escaped.
QString Escape(const QString& s)
{
    if (!NeedsEscape(s))
        return s;
    QString out = kEscaped;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (Unwritable(s, i) || (c.isSpace() && (i == 0 || i == s.size() - 1)))
            out += EscapedUnit(c);
        else
            out += c;
    }
    return out;
}

// The code unit of the `digits` hexadecimal digits at i, or -1.
int HexUnit(const QString& s, qsizetype i, int digits)
{
    if (i + digits > s.size())
        return -1;
    int unit = 0;
    for (int k = 0; k < digits; ++k) {
        const char16_t c = s.at(i + k).unicode();
        const char16_t lower = c | 0x20;
        if (c >= '0' && c <= '9')
            unit = unit * 16 + (c - '0');
        else if (lower >= 'a' && lower <= 'f')
            unit = unit * 16 + (lower - 'a' + 10);
        else
            return -1;
    }
    return unit;
}

QString Unescape(const QString& s)
{
    if (!s.startsWith(kEscaped))
        return s;
    QString out;
    for (qsizetype i = kEscaped.size(); i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= s.size()) {
            out += c;
            continue;
        }
        const QChar n = s.at(++i);
        const int digits = n == QLatin1Char('x') ? 2 : n == QLatin1Char('u') ? 4 : 0;
        const int unit = digits ? HexUnit(s, i + 1, digits) : -1;
        if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (unit >= 0) {
            out += QChar(char16_t(unit));
            i += digits;
        } else if (digits)
            out += QLatin1Char('\\') + n;  // not an escape after all: kept as written
        else
            out += n;
    }
    return out;
}

bool IsBinary(TFieldType t) { return t == ftBlob || t == ftGraphic || t == ftBytes; }

QString SnapshotText(const TField* f)
{
    if (f->IsNull())
        return QString();
    const TFieldType t = f->DataType();
    if (t == ftBoolean)
        return f->AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    if (platform::db::IsFloatType(t))
        return ExactNumber(f->AsFloat());
    if (platform::db::IsDateTimeType(t))
        return ExactNumber(f->AsDateTime());
    if (IsBinary(t))
        return Escape(QString::fromLatin1(f->AsBytes()));
    return Escape(f->AsString());
}

// A number in "." form, or as older files wrote it (the locale's separator put back).
bool ReadNumber(const QString& value, double& number)
{
    if (ReadExactNumber(value, number))
        return true;
    QString local = value;
    local.replace(QLatin1Char('.'), platform::FormatSettings().DecimalSeparator);
    return platform::TryStrToFloat(local, number);
}

void SetFromSnapshot(TField* f, const QString& value)
{
    const TFieldType t = f->DataType();
    double number = 0;
    if (platform::db::IsFloatType(t)) {
        if (ReadNumber(value, number))
            f->SetAsFloat(number);
    } else if (platform::db::IsDateTimeType(t)) {
        if (ReadNumber(value, number))
            f->SetAsDateTime(number);
    } else if (t == ftBoolean) {
        f->SetAsBoolean(value == QLatin1String("1"));
    } else if (IsBinary(t)) {
        f->SetAsBytes(Unescape(value).toLatin1());
    } else {
        f->SetAsString(Unescape(value));
    }
}

struct ControlsDisabled {
    TDataSet* ds;
    explicit ControlsDisabled(TDataSet* d) : ds(d) { ds->DisableControls(); }
    ~ControlsDisabled() { ds->EnableControls(); }
};

}  // namespace

void JvMemorySaveToFile(TDataSet* dataSet, const QString& fileName)
{
    // The document is built apart and replaces the old file only once complete.
    platform::TMemIniFile ini(fileName);
    ini.Clear();
    const TBookmark mark = dataSet->GetBookmark();
    {
        ControlsDisabled guard(dataSet);
        dataSet->First();
        if (!dataSet->Eof())
            ini.WriteString(kHead, kRecords, QString());
        while (!dataSet->Eof()) {
            const QString section = QStringLiteral("RecNo") + QString::number(dataSet->RecNo());
            for (int i = 0; i < dataSet->FieldCount(); ++i) {
                const TField* f = dataSet->Fields(i);
                ini.WriteString(section, f->FieldName(), SnapshotText(f));
            }
            dataSet->Next();
        }
        if (dataSet->BookmarkValid(mark))
            dataSet->GotoBookmark(mark);
    }
    const qsizetype records = ini.ReadSections().size() - 1;
    if (records > 0) {
        ini.WriteString(kHead, kRecords, QString::number(records));
        ini.WriteString(kTail, kRecords, QString::number(records));
    }
    ini.UpdateFile();
}

void JvMemoryLoadFromFile(TDataSet* dataSet, const QString& fileName)
{
    dataSet->Open();
    if (!QFile::exists(fileName))
        return;
    const platform::TMemIniFile ini(fileName);
    QStringList sections = ini.ReadSections();
    if (sections.isEmpty() && !ini.GetStrings().join(QString()).trimmed().isEmpty())
        throw platform::Exception(QStringLiteral("The snapshot %1 is incomplete (cut short)").arg(fileName));
    if (!sections.isEmpty() && sections.first() == kHead) {
        // Written with its end: a file without it, or with another count, was cut short.
        const QString records = ini.ReadString(kHead, kRecords);
        if (sections.last() != kTail || ini.ReadString(kTail, kRecords) != records ||
            records != QString::number(sections.size() - 2))
            throw platform::Exception(QStringLiteral("The snapshot %1 is incomplete (cut short)").arg(fileName));
        sections = sections.mid(1, sections.size() - 2);
    }
    ControlsDisabled guard(dataSet);
    for (const QString& section : std::as_const(sections)) {
        dataSet->Append();
        for (const QString& line : ini.ReadSectionValues(section)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            TField* f = dataSet->FindField(line.left(eq));
            const QString value = line.mid(eq + 1);
            if (!f || value.isEmpty())
                continue;
            try {
                SetFromSnapshot(f, value);
            } catch (const std::exception&) {
                // A value that does not fit leaves the field as it was.
            }
        }
        try {
            dataSet->Post();
        } catch (...) {
            dataSet->Cancel();
            throw;
        }
    }
    dataSet->First();
}

}  // namespace kv
