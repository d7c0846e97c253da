// Dataset snapshots: any file loads or is refused with an error; what loaded is saved and loaded
// again unchanged; and every text of a memo field comes back as it was.
#include <QObject>

#include "general/Snapshot.h"
#include "platform/core/Exceptions.h"
#include "platform/db/MemoryData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void Define(TJvMemoryData& t)
{
    t.AddFieldDef("S", ftString, 40);
    t.AddFieldDef("I", ftInteger);
    t.AddFieldDef("F", ftFloat);
    t.AddFieldDef("B", ftBoolean);
    t.AddFieldDef("D", ftDate);
    t.AddFieldDef("DT", ftDateTime);
    t.AddFieldDef("M", ftMemo);
    t.AddFieldDef("BL", ftBlob);
}

// Every value as text, doubles to the last bit (so that NaN equals NaN); an empty text or blob is
// written as nothing and reads back NULL, as the file format has it.
QStringList Values(TJvMemoryData& t)
{
    QStringList values;
    for (t.First(); !t.Eof(); t.Next())
        for (int i = 0; i < t.FieldCount(); ++i) {
            const QVariant v = t.Fields(i)->RawValue();
            const bool empty =
                v.isNull() || ((v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) &&
                               v.toByteArray().isEmpty());
            values << (empty
                           ? QString()
                           : (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString()) +
                                 QLatin1Char('/') + QString::number(v.typeId()));
        }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TJvMemoryData loaded;
    Define(loaded);
    try {
        kv::JvMemoryLoadFromFile(&loaded, fuzz::WriteFile(fuzz::Bytes(data, size), "snapshot.ini"));
    } catch (const platform::Exception&) {
        return 0;  // damaged or cut: refused
    }
    const QString copy = fuzz::WriteFile({}, "copy.ini");
    kv::JvMemorySaveToFile(&loaded, copy);
    TJvMemoryData again;
    Define(again);
    kv::JvMemoryLoadFromFile(&again, copy);
    FUZZ_ASSERT(Values(again) == Values(loaded));

    TJvMemoryData texts;
    Define(texts);
    texts.Open();
    texts.Append();
    const QString units = fuzz::Units(data, size);
    texts.FieldByName("M")->SetAsString(units);
    texts.Post();
    const QString held = texts.FieldByName("M")->AsString();  // what the dataset can hold of it
    // Only halves of surrogate pairs have no UTF-8 form; every other text is held whole.
    FUZZ_ASSERT(!units.isValidUtf16() || held == units);
    kv::JvMemorySaveToFile(&texts, copy);
    TJvMemoryData back;
    Define(back);
    kv::JvMemoryLoadFromFile(&back, copy);
    FUZZ_ASSERT(back.RecordCount() == 1);
    FUZZ_ASSERT(back.FieldByName("M")->AsString() == held);
    return 0;
}
