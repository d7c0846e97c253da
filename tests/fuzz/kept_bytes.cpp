// Database text read with its undecodable bytes kept: whatever the bytes, writing the text back gives
// them again, a row keeps the text as it is, and valid UTF-8 reads as it always did.
#include "platform/core/CodePage.h"
#include "platform/db/KeptBytes.h"
#include "platform/db/PackedRow.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace platform::db;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = DecodeUtf8Keeping(bytes);
    FUZZ_ASSERT(EncodeUtf8Keeping(text) == bytes);
    if (platform::IsValidUtf8(bytes))
        FUZZ_ASSERT(text == platform::DecodeUtf8(bytes));

    const PackedRowPtr row = PackedRow::Pack({text, QString::fromUtf8("Şık"), text});
    FUZZ_ASSERT(row->Value(0).toString() == text && row->Value(2).toString() == text);
    FUZZ_ASSERT(row->Value(1).toString() == QString::fromUtf8("Şık"));
    return 0;
}
