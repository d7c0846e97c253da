// The files of list-form filters ("FilterCustField.ini", "FilterCustCriter*.ini", criteria files):
// whatever they hold, the readers give only what the filters can take: operators within their range,
// numbers that read back as written, dates of the calendar (or none), texts that read back with their
// blanks and quotes, field lines split at their first "=", and a criterion name they accept can be
// written as a section and found again.
#include "general/CustomFilterFields.h"
#include "general/ListFilter.h"
#include "platform/core/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteFile(fuzz::Bytes(data, size), "filter.ini");
    platform::TMemIniFile file(path);
    constexpr platform::TDateTime today = 45474;  // 1 July 2024
    QStringList names;
    for (const QString& section : file.ReadSections()) {
        names << section;
        for (const kv::CustomFieldEntry& entry : kv::ReadCustomFields(file, section)) {
            FUZZ_ASSERT(!entry.control.contains(QLatin1Char('=')));
            kv::CustomFieldGroup(entry.field, {QString(), QStringLiteral("T")}, {QStringLiteral("A")});
            names << entry.field;
        }
        for (const QString& key : file.ReadSection(section)) {
            const QString value = file.ReadString(section, key);
            for (int last : {7, 9}) {
                const std::optional<int> op = kv::ReadOperator(value, last);
                FUZZ_ASSERT(!op || (*op >= 0 && *op <= last));
            }
            if (const std::optional<platform::TBcd> number = kv::ReadCriterionNumber(value))
                FUZZ_ASSERT(kv::ReadCriterionNumber(kv::CriterionNumberText(*number)) == number);
            const platform::TDateTime date = kv::ReadCriterionDate(value, today);
            FUZZ_ASSERT(date == 0 || platform::IsValidDateTime(date));
            FUZZ_ASSERT(kv::ReadCriterionText(kv::CriterionText(value)) == value);
            FUZZ_ASSERT(kv::ReadCriterionText(kv::CriterionText(QLatin1Char(' ') + value)) == QLatin1Char(' ') + value);
            names << value;
        }
    }
    // Names the criteria accept make sections that read back (a few per input: each is a file written).
    for (const QString& name : names.mid(0, 8)) {
        if (!kv::CriterionNameError(name).isEmpty())
            continue;
        const QString section = kv::CriterionSection(QStringLiteral("TListeF"), name);
        platform::TMemIniFile criteria(fuzz::WriteFile({}, "criteria.ini"));
        criteria.WriteString(section, QStringLiteral("EditAD"), QStringLiteral("x"));
        criteria.UpdateFile();
        const platform::TMemIniFile again(criteria.FileName());
        FUZZ_ASSERT(again.ReadString(section, QStringLiteral("EditAD")) == QStringLiteral("x"));
    }
    return 0;
}
