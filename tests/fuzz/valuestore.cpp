// The value store: any file loads; every held value survives its file form; what loaded is saved
// and loaded again unchanged.
#include "components/KvStorage.h"
#include "platform/core/Exceptions.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString held = fuzz::Units(data, size);
    FUZZ_ASSERT(TKvValueStore::FromFileText(TKvValueStore::ToFileText(held)) == held);
    FUZZ_ASSERT(TStoredValue::EnDeCrypt(TStoredValue::EnDeCrypt(held)) == held);

    TKvValueStore store;
    store.Active = true;
    store.FileName = fuzz::WriteFile(fuzz::Bytes(data, size), "store.ini");
    store.LoadFromFile();
    store.Items.append({QStringLiteral("FUZZ_HELD"), held, false});
    const QList<TStoredValue> items = store.Items;
    store.FileName = fuzz::WriteFile({}, "copy.ini");
    try {
        store.SaveToFile();
    } catch (const platform::Exception&) {
        return 0;  // a name that cannot be an ini key is refused
    }
    TKvValueStore again;
    again.Active = true;
    again.FileName = store.FileName;
    again.LoadFromFile();
    for (const TStoredValue& item : items)
        if (!item.Name.trimmed().isEmpty())
            FUZZ_ASSERT(again.ReadValue(item.Name) == store.ReadValue(item.Name));
    return 0;
}
