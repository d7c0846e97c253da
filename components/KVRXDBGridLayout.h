#pragma once
// Grid layout files: a grid's column layout saved to its ".agr" file and loaded from it, and the
// legacy ".ini" files (fixed 492-byte records) read and converted to ".agr".
//
// An ".agr" file is an ini text in UTF-8 with the byte-order mark: one section per column, named by
// its FieldName, with INDEX, COLOR, VISIBLE, WIDTH, FONT_NAME, FONT_COLOR, FONT_SIZE, FONT_BOLD,
// FONT_ITALIC, FONT_UNDERLINE and FONT_STRIKEOUT (colours in the Windows notation, "clWindow" or
// "$00FFF4EA"), and the section SELFGRID with FIXEDCOLS. Sections of fields the grid does not show
// are kept by a save and ignored by a load.
//
// The file formats are read and written by plain functions over the grid's columns, so they can be
// tried without a window; SaveGridLayout and LoadGridLayout apply them to a grid and its files.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "platform/ui/DBGridColumns.h"
#include "platform/ui/TFont.h"

namespace platform {
class TCustomIniFile;
}
class IKvGenel;
class TKVRXDBGrid;

// ---- ".agr" files ----------------------------------------------------------------------------------

// One section of an ".agr" file, defaults filled in.
struct TAgrColumnLayout {
    QString FieldName;
    int Index = 0;  // the section's ordinal when the file gives none
    int Color = platform::clWindow;
    bool Visible = true;
    std::optional<int> Width;  // none: the column keeps its width
    platform::TFont Font;      // FONT_COLOR missing: the window text colour
};

struct TAgrLayout {
    std::vector<TAgrColumnLayout> Columns;  // in file order, blank names left out
    std::optional<int> FixedCols;           // only when the file has SELFGRID
};

TAgrLayout ReadAgrLayout(const platform::TCustomIniFile& ini);
// Applies a layout to the columns it names (the first column of each FieldName, compared exactly);
// positions, widths and font sizes are kept in range. Other columns are left as they are.
void ApplyAgrLayout(TDBGridColumns& columns, const TAgrLayout& layout);
// Writes the columns' sections (each erased first, so they follow each other in column order) and
// SELFGRID into the ini document; other sections stay. Columns without a field name are left out.
void WriteAgrLayout(platform::TCustomIniFile& ini, const TDBGridColumns& columns, int fixedCols);

// ---- legacy ".ini" files -----------------------------------------------------------------------------

constexpr int kLegacyLayoutRecordSize = 492;
// Larger files are not legacy layouts (a grid of some 4,000 columns).
constexpr qint64 kLegacyLayoutMaxBytes = 2 * 1024 * 1024;

struct TLegacyColumnLayout {
    platform::TFont TitleFont;
    int TitleColor = platform::clBtnFace;
    QString TitleCaption;
    platform::TFont Font;
    int Color = platform::clWindow;  // 0 in the file reads as clWindow
    int Width = 64;
    bool Visible = true;
    QString FieldName;
    bool ReadOnly = false;
    TColumnButtonStyle ButtonStyle = cbsAuto;
};

// The records of a legacy file, one per column in column order (a partial record at the end is left
// out). Texts are short strings of at most 50 bytes, in UTF-8 or else the Windows code page 1254.
std::vector<TLegacyColumnLayout> ReadLegacyLayout(const QByteArray& bytes);
// Record i goes to column i; the caller makes sure the counts agree.
void ApplyLegacyLayout(TDBGridColumns& columns, const std::vector<TLegacyColumnLayout>& records);

// ---- a grid's layout files ---------------------------------------------------------------------------

// The 32 upper-case hexadecimal digits of the MD5 digest of the field names of all columns' fields,
// in the dataset's field order (a column without a field adds nothing): the same for the grid's
// columns in whatever order the user put them.
QString GridLayoutDigest(const TKVRXDBGrid* grid);
// GridDizini + <window class> + ["_" digest] + "_" + <grid name> + KV_IniEkParam + kind + ".ini": the
// name the popup menu hands to the routines below. kind "" is the saved layout, which carries the
// digest when GridSaveMD5 is set (for saving and loading alike); "_o" the default layout, which never
// does.
QString GridLayoutFileName(const TKVRXDBGrid* grid, const IKvGenel* service, const QString& kind);

// Writes the grid's layout to the ".agr" file of that name, whole or not at all; then, when the name
// ends in ".ini", removes that legacy file. False when the file could not be written (nothing changed).
bool SaveGridLayout(TKVRXDBGrid* grid, const QString& fileName);
// Applies the legacy ".ini" file of that name when it exists and matches the grid's column count, and
// converts it to ".agr" (a file for another column count is kept, unapplied); then applies the ".agr"
// file, in one column update. Missing and unreadable files change nothing; no message is shown.
void LoadGridLayout(TKVRXDBGrid* grid, const QString& fileName);
