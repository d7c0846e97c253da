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

// Shortest text that reads back as the same double, with "." whatever the locale.
QString ExactNumber(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

bool ReadExactNumber(const QString& text, double& value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text, &ok);
    return ok;
}

bool NeedsEscape(const QString& s)
{
    if (s.startsWith(kEscaped))
        return true;
    if (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()))
        return true;
    for (QChar c : s)
        if (c.unicode() < 0x20)
            return true;
    return false;
}

// An ini value holds one line with no blanks at its ends: such texts are written escaped.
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
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (c.isSpace() && (i == 0 || i == s.size() - 1))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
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
        if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('x') && i + 2 < s.size()) {
            out += QChar(s.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else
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
    ini.UpdateFile();
}

void JvMemoryLoadFromFile(TDataSet* dataSet, const QString& fileName)
{
    dataSet->Open();
    if (!QFile::exists(fileName))
        return;
    const platform::TMemIniFile ini(fileName);
    ControlsDisabled guard(dataSet);
    for (const QString& section : ini.ReadSections()) {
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
