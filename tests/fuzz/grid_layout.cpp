// Grid layout files of any bytes. As a legacy file: one record per whole 492 bytes, and applying
// them keeps widths and font sizes in range. As an ".agr" file: applying it keeps the columns (the
// same fields, widths and font sizes in range), and the layout written from the columns, loaded into
// columns of the original order, gives the same columns again.
#include "components/KVRXDBGridLayout.h"
#include "platform/core/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QSet>

namespace {

bool InRange(const TColumn* column)
{
    return column->Width() >= 0 && column->Width() <= 10000 && column->Font().Size >= 1 && column->Font().Size <= 500 &&
           column->Title.Font().Size >= 1;
}

bool Same(const TColumn* a, const TColumn* b)
{
    return a->FieldName() == b->FieldName() && a->Width() == b->Width() && a->Visible() == b->Visible() &&
           a->Color() == b->Color() && a->Font() == b->Font();
}

void AddColumns(TDBGridColumns& columns, const QStringList& names)
{
    for (const QString& name : names)
        columns.Add()->SetFieldName(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);

    const std::vector<TLegacyColumnLayout> records = ReadLegacyLayout(bytes);
    FUZZ_ASSERT(qsizetype(records.size()) == bytes.size() / kLegacyLayoutRecordSize);
    TDBGridColumns legacy(nullptr);
    for (size_t i = 0; i < records.size(); ++i)
        legacy.Add();
    ApplyLegacyLayout(legacy, records);
    for (int c = 0; c < legacy.Count(); ++c)
        FUZZ_ASSERT(InRange(legacy[c]));

    const platform::TMemIniFile file(fuzz::WriteFile(bytes, "layout.agr"));
    const TAgrLayout layout = ReadAgrLayout(file);
    // Columns for the first distinct section names (ini names ignore case).
    QStringList names;
    // SELFGRID is the grid's own section, not a field's.
    QSet<QString> seen{QStringLiteral("SELFGRID")};
    for (const TAgrColumnLayout& entry : layout.Columns)
        if (names.size() < 8 && !seen.contains(entry.FieldName.toUpper())) {
            seen.insert(entry.FieldName.toUpper());
            names += entry.FieldName;
        }
    // Applied to the columns of those fields and one without a field: the same columns, in range.
    TDBGridColumns withBlank(nullptr);
    AddColumns(withBlank, names);
    withBlank.Add();
    ApplyAgrLayout(withBlank, layout);
    FUZZ_ASSERT(withBlank.Count() == names.size() + 1);
    QSet<QString> fields;
    for (int c = 0; c < withBlank.Count(); ++c) {
        FUZZ_ASSERT(InRange(withBlank[c]));
        fields.insert(withBlank[c]->FieldName());
    }
    FUZZ_ASSERT(fields.size() == withBlank.Count());

    // Saved and loaded into the columns as they first were, the layout comes back whole. (A column
    // without a field is not saved, so columns around it may shift: it is left out here.)
    TDBGridColumns applied(nullptr);
    AddColumns(applied, names);
    ApplyAgrLayout(applied, layout);
    platform::TMemIniFile written(fuzz::WriteFile(QByteArray(), "written.agr"));
    WriteAgrLayout(written, applied, 0);
    written.UpdateFile();
    const platform::TMemIniFile reread(written.FileName());
    TDBGridColumns again(nullptr);
    AddColumns(again, names);
    ApplyAgrLayout(again, ReadAgrLayout(reread));
    for (int c = 0; c < applied.Count(); ++c)
        FUZZ_ASSERT(Same(applied[c], again[c]));
    return 0;
}
