/*
 * Reads, applies and writes a grid's column layout in two forms: ".agr" ini files with one section
 * per field name plus a SELFGRID section for the fixed columns, and legacy binary ".ini" files of
 * fixed-size records applied by column position. LoadGridLayout first converts a legacy file it
 * finds: it applies the file's records when their count matches the grid's columns, saves the
 * result as ".agr" and removes the ".ini". It then reads and applies the ".agr" beside the name.
 * Widths, font sizes, indexes and fixed columns from a file are bounded before they reach the
 * columns, and column changes run inside BeginUpdate/EndUpdate. GridLayoutFileName builds the name
 * under the service's grid directory.
 */
#include "components/KVRXDBGridLayout.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

#include "components/IKvGenel.h"
#include "components/KVRXDBGrid.h"
#include "platform/core/CodePage.h"
#include "platform/core/IniFile.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Field.h"
#include "platform/ui/TColor.h"

using namespace platform;

namespace {

// A foreign or damaged file cannot make a column wider than a few screens or its font absurd.
constexpr int kMaxWidth = 10000;
constexpr int kMaxFontSize = 500;

// The section that holds grid-wide settings rather than one column; it is erased and rewritten on
// each save.
const QString kSelfGrid = QStringLiteral("SELFGRID");

// Falls back to defaultValue whenever TryStringToColor cannot parse text, so an unknown or damaged
// entry never fails the read.
int ColorOr(const QString& text, int defaultValue)
{
    int value = 0;
    return TryStringToColor(text, value) ? value : defaultValue;
}

// The file name with its last extension replaced (or added).
QString ChangeFileExt(const QString& fileName, const QString& extension)
{
    // A dot before the last slash belongs to a directory: "dir.v/grid" becomes "dir.v/grid.agr",
    // while "dir/x.ini" becomes "dir/x.agr".
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? fileName.left(dot) : fileName) + extension;
}

bool HasExtension(const QString& fileName, const QString& extension)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Case-sensitive, so "x.INI" does not count as ".ini".
    return dot > slash && QStringView(fileName).mid(dot) == extension;  // exact, as the names are built
}

// Ends a column update however the block is left.
struct ColumnUpdate {
    TDBGridColumns& columns;
    explicit ColumnUpdate(TDBGridColumns& c) : columns(c) { columns.BeginUpdate(); }
    ~ColumnUpdate() { columns.EndUpdate(); }
};

// ---- legacy records ----

struct RecordReader {
    // Start of one record; every offset is relative to it, and ReadLegacyLayout builds readers
    // only for records lying wholly inside its bytes.
    const uchar* p;

    quint8 Byte(int offset) const { return p[offset]; }
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    quint16 Word(int offset) const { return quint16(p[offset] | (p[offset + 1] << 8)); }
    qint32 Int(int offset) const
    {
        // Assembled unsigned, then cast, so the top byte carries the sign: FF FF FF FF gives -1.
        return qint32(quint32(p[offset]) | (quint32(p[offset + 1]) << 8) | (quint32(p[offset + 2]) << 16) |
                      (quint32(p[offset + 3]) << 24));
    }
    // A length byte (at most 50 count) and 50 bytes of text.
    QString ShortString(int offset) const
    {
        // A count byte above 50, e.g. 200, still reads only the 50 bytes the field holds.
        const QByteArray bytes(reinterpret_cast<const char*>(p + offset + 1), qMin<int>(p[offset], 50));
        // Text that is not valid UTF-8 is read as Windows-1254.
        return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeWindows1254(bytes);
    }
    void Style(int offset, TFont& font) const
    {
        // Bit flags: 5 gives bold and underline.
        const quint8 set = Byte(offset);
        font.Bold = set & 1;
        font.Italic = set & 2;
        font.Underline = set & 4;
        font.StrikeOut = set & 8;
    }
};

}  // namespace

// ---- ".agr" files ----

TAgrLayout ReadAgrLayout(const TCustomIniFile& ini)
{
    TAgrLayout layout;
    const QStringList sections = ini.ReadSections();
    // The loop position is the default INDEX, and a skipped blank section still uses up its
    // position.
    for (int i = 0; i < sections.size(); ++i) {
        const QString& name = sections[i];
        if (name.trimmed().isEmpty())
            continue;
        TAgrColumnLayout column;
        column.FieldName = name;
        column.Index = ini.ReadInteger(name, QStringLiteral("INDEX"), i);
        // A stored black also becomes clWindow, so this file never gives a column a black
        // background.
        column.Color = ColorOr(ini.ReadString(name, QStringLiteral("COLOR"), QStringLiteral("clWindow")), clWindow);
        if (column.Color == clBlack)
            column.Color = clWindow;
        column.Visible = ini.ReadBool(name, QStringLiteral("VISIBLE"), true);
        // Width stays unset when WIDTH is missing or not an integer, and ApplyAgrLayout then keeps
        // the column's width.
        int width = 0;
        if (TryStrToInt(ini.ReadString(name, QStringLiteral("WIDTH")), width))
            column.Width = width;
        TFont& font = column.Font;
        font.Name = ini.ReadString(name, QStringLiteral("FONT_NAME"), QStringLiteral("MS Sans Serif"));
        font.Color =
            ColorOr(ini.ReadString(name, QStringLiteral("FONT_COLOR"), QStringLiteral("clWindowText")), clWindowText);
        font.Size = ini.ReadInteger(name, QStringLiteral("FONT_SIZE"), 8);
        // Only exactly 1 sets a style.
        font.Bold = ini.ReadInteger(name, QStringLiteral("FONT_BOLD"), 0) == 1;
        font.Italic = ini.ReadInteger(name, QStringLiteral("FONT_ITALIC"), 0) == 1;
        font.Underline = ini.ReadInteger(name, QStringLiteral("FONT_UNDERLINE"), 0) == 1;
        font.StrikeOut = ini.ReadInteger(name, QStringLiteral("FONT_STRIKEOUT"), 0) == 1;
        layout.Columns.push_back(std::move(column));
    }
    // Without a SELFGRID section FixedCols stays unset, and LoadGridLayout leaves the grid's fixed
    // columns alone.
    if (ini.SectionExists(kSelfGrid))
        layout.FixedCols = ini.ReadInteger(kSelfGrid, QStringLiteral("FIXEDCOLS"), 0);
    return layout;
}

void ApplyAgrLayout(TDBGridColumns& columns, const TAgrLayout& layout)
{
    for (const TAgrColumnLayout& entry : layout.Columns) {
        TColumn* column = nullptr;
        // The first column showing the entry's field; an entry whose field no column shows is
        // skipped.
        for (int c = 0; c < columns.Count() && !column; ++c)
            if (columns[c]->FieldName() == entry.FieldName)
                column = columns[c];
        if (!column)
            continue;
        // With 5 columns an INDEX of 9 becomes 4 and -2 becomes 0. Entries apply in file order, so
        // a later move can shift a column already placed.
        const int index = qBound(0, entry.Index, columns.Count() - 1);
        if (index != column->Index())
            column->SetIndex(index);
        column->SetColor(entry.Color);
        column->SetVisible(entry.Visible);
        if (entry.Width)
            column->SetWidth(qBound(0, *entry.Width, kMaxWidth));
        TFont font = entry.Font;
        // A size of 0 becomes 1 and 900 becomes 500.
        font.Size = qBound(1, font.Size, kMaxFontSize);
        column->SetFont(font);
    }
}

void WriteAgrLayout(TCustomIniFile& ini, const TDBGridColumns& columns, int fixedCols)
{
    for (int c = 0; c < columns.Count(); ++c) {
        const TColumn* column = columns[c];
        const QString name = column->FieldName();
        if (name.trimmed().isEmpty())
            continue;
        const TFont font = column->Font();
        // Erasing first drops keys left over from an earlier save. Columns with blank field names
        // are not written.
        ini.EraseSection(name);
        ini.WriteInteger(name, QStringLiteral("INDEX"), column->Index());
        ini.WriteString(name, QStringLiteral("COLOR"), ColorToString(column->Color()));
        ini.WriteBool(name, QStringLiteral("VISIBLE"), column->Visible());
        ini.WriteInteger(name, QStringLiteral("WIDTH"), column->Width());
        ini.WriteString(name, QStringLiteral("FONT_NAME"), font.Name);
        ini.WriteString(name, QStringLiteral("FONT_COLOR"), ColorToString(font.Color));
        ini.WriteInteger(name, QStringLiteral("FONT_SIZE"), font.Size);
        ini.WriteBool(name, QStringLiteral("FONT_BOLD"), font.Bold);
        ini.WriteBool(name, QStringLiteral("FONT_ITALIC"), font.Italic);
        ini.WriteBool(name, QStringLiteral("FONT_UNDERLINE"), font.Underline);
        ini.WriteBool(name, QStringLiteral("FONT_STRIKEOUT"), font.StrikeOut);
    }
    ini.EraseSection(kSelfGrid);
    ini.WriteInteger(kSelfGrid, QStringLiteral("FIXEDCOLS"), fixedCols);
}

// ---- legacy ".ini" files ----

std::vector<TLegacyColumnLayout> ReadLegacyLayout(const QByteArray& bytes)
{
    std::vector<TLegacyColumnLayout> records;
    // A remainder shorter than one record is ignored.
    const qsizetype count = bytes.size() / kLegacyLayoutRecordSize;
    records.reserve(size_t(count));
    for (qsizetype r = 0; r < count; ++r) {
        const RecordReader in{reinterpret_cast<const uchar*>(bytes.constData()) + r * kLegacyLayoutRecordSize};
        TLegacyColumnLayout c;
        c.TitleFont.Name = in.ShortString(0);
        c.TitleFont.Size = in.Word(52);
        in.Style(54, c.TitleFont);
        c.TitleFont.Color = in.Int(56);
        c.TitleColor = in.Int(60);
        c.TitleCaption = in.ShortString(64);
        c.Font.Name = in.ShortString(115);
        c.Font.Size = in.Word(166);
        c.Font.Color = in.Int(168);
        in.Style(172, c.Font);
        c.Color = in.Int(176);
        // A stored 0 is read as clWindow.
        if (c.Color == 0)
            c.Color = clWindow;
        c.Width = in.Int(180);
        c.Visible = in.Byte(184) != 0;
        c.FieldName = in.ShortString(185);
        c.ReadOnly = in.Byte(236) != 0;
        const quint8 style = in.Byte(237);
        // A style byte above cbsNone falls back to cbsAuto.
        c.ButtonStyle = style <= cbsNone ? TColumnButtonStyle(style) : cbsAuto;
        records.push_back(std::move(c));
    }
    return records;
}

void ApplyLegacyLayout(TDBGridColumns& columns, const std::vector<TLegacyColumnLayout>& records)
{
    // Records apply by position to the first min(columns, records) columns. Each record also sets
    // the column's field name, so it can rebind a column to another field.
    const int count = qMin(columns.Count(), int(records.size()));
    for (int i = 0; i < count; ++i) {
        const TLegacyColumnLayout& r = records[size_t(i)];
        TColumn* column = columns[i];
        TFont titleFont = r.TitleFont;
        titleFont.Size = qBound(1, titleFont.Size, kMaxFontSize);
        column->Title.SetFont(titleFont);
        column->Title.SetColor(r.TitleColor);
        column->Title.SetCaption(r.TitleCaption);
        TFont font = r.Font;
        font.Size = qBound(1, font.Size, kMaxFontSize);
        column->SetFont(font);
        column->SetColor(r.Color);
        column->SetWidth(qBound(0, r.Width, kMaxWidth));
        column->SetFieldName(r.FieldName);
        column->SetVisible(r.Visible);
        column->SetReadOnly(r.ReadOnly);
        column->SetButtonStyle(r.ButtonStyle);
    }
}

// ---- a grid's layout files ----

QString GridLayoutDigest(const TKVRXDBGrid* grid)
{
    // In the dataset's field order, so that moving columns (which the layout itself does) does not
    // change the name the layout is found under.
    std::vector<const TField*> fields;
    // Columns without a field are left out of the digest.
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (const TField* field = grid->Columns()[i]->Field())
            fields.push_back(field);
    // Stable, so two columns on the same field keep their grid order and add its name twice.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TField* a, const TField* b) { return a->Index() < b->Index(); });
    QByteArray names;
    for (const TField* field : fields)
        names += EncodeAnsi(field->FieldName());
    // 32 uppercase hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(names, QCryptographicHash::Md5).toHex().toUpper());
}

QString GridLayoutFileName(const TKVRXDBGrid* grid, const IKvGenel* service, const QString& kind)
{
    // The window's class is the prefix only for a grid with a parent. A parentless grid's name
    // starts with the digest or "_".
    const QWidget* owner = grid->parentWidget() ? grid->window() : nullptr;
    // The digest is added only for the main layout (empty kind) of a grid with GridSaveMD5 set.
    const QString digest = kind.isEmpty() && grid->GridSaveMD5 ? QLatin1Char('_') + GridLayoutDigest(grid) : QString();
    const QString name = (owner ? QString::fromLatin1(owner->metaObject()->className()) : QString()) + digest +
                         QLatin1Char('_') + grid->objectName() + grid->KV_IniEkParam + kind + QStringLiteral(".ini");
    return service->GridDizini() + SafePathLevel(name);
}

bool SaveGridLayout(TKVRXDBGrid* grid, const QString& fileName)
{
    try {
        // Whatever fileName's extension, the layout goes to the ".agr" beside it, as UTF-8 with a
        // BOM.
        TMemIniFile ini(ChangeFileExt(fileName, QStringLiteral(".agr")), TIniEncoding::Utf8Bom);
        WriteAgrLayout(ini, grid->Columns(), grid->FixedCols());
        ini.UpdateFile();
    } catch (const std::exception&) {
        return false;  // the file stays as it was
    }
    // The legacy file goes only once its layout is safe in the new one.
    if (HasExtension(fileName, QStringLiteral(".ini")))
        QFile::remove(fileName);
    return true;
}

namespace {

void ConvertLegacyLayout(TKVRXDBGrid* grid, const QString& fileName)
{
    QByteArray bytes;
    // On any result but Ok the legacy file stays untouched, and LoadGridLayout goes on to the
    // ".agr".
    if (ReadFileBytes(fileName, kLegacyLayoutMaxBytes, bytes) != ReadFileResult::Ok)
        return;
    const std::vector<TLegacyColumnLayout> records = ReadLegacyLayout(bytes);
    // A layout of other columns is kept for the grid it belongs to.
    if (int(records.size()) != grid->Columns().Count())
        return;
    {
        // Scoped so EndUpdate runs before the save below reads the columns.
        ColumnUpdate update(grid->Columns());
        try {
            ApplyLegacyLayout(grid->Columns(), records);
        } catch (const std::exception&) {
            // what was applied stays; the conversion writes the columns as they now stand
        }
    }
    // When this save fails, the ".ini" stays and the conversion is tried again at the next load.
    SaveGridLayout(grid, fileName);
}

}  // namespace

void LoadGridLayout(TKVRXDBGrid* grid, const QString& fileName)
{
    // The conversion runs first, so the ".agr" it writes is the one read and applied below.
    if (HasExtension(fileName, QStringLiteral(".ini")) && QFileInfo(fileName).isFile())
        ConvertLegacyLayout(grid, fileName);
    const QString agr = ChangeFileExt(fileName, QStringLiteral(".agr"));
    if (!QFileInfo(agr).isFile())
        return;
    TAgrLayout layout;
    try {
        // A file that cannot be read leaves the columns as they were.
        const TMemIniFile ini(agr);
        layout = ReadAgrLayout(ini);
    } catch (const std::exception&) {
        return;
    }
    ColumnUpdate update(grid->Columns());
    try {
        ApplyAgrLayout(grid->Columns(), layout);
        // Only when the file had a SELFGRID section; the value is bounded by the column count,
        // e.g. 7 with 4 columns gives 4.
        if (layout.FixedCols)
            grid->SetFixedCols(qBound(0, *layout.FixedCols, grid->Columns().Count()));
    } catch (const std::exception&) {
        // a partly applied layout leaves the columns as far as it got
    }
}
