// "FilterSort.Ini" of any bytes: whole records read, each written back and read again the same.
#include "general/SortPage.h"
#include "platform/core/CodePage.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool Same(const kv::SortRecord& a, const kv::SortRecord& b)
{
    return a.key == b.key && a.fields == b.fields && a.descending == b.descending;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    kv::SortFile file(fuzz::WriteFile(bytes, "FilterSort.Ini"));
    file.Load();
    FUZZ_ASSERT(file.Records().size() == bytes.size() / kv::kSortRecordSize);
    for (const kv::SortRecord& record : file.Records()) {
        // Texts longer than their field in UTF-8 are cut once, at a whole letter; then they stay.
        const kv::SortRecord once = kv::DecodeSortRecord(kv::EncodeSortRecord(record));
        const kv::SortRecord twice = kv::DecodeSortRecord(kv::EncodeSortRecord(once));
        FUZZ_ASSERT(Same(once, twice));
        FUZZ_ASSERT(platform::EncodeAnsi(once.key).size() <= kv::kSortKeyBytes);
        FUZZ_ASSERT(platform::EncodeAnsi(kv::StoredSortKey(record.key + record.fields[0])).size() <= kv::kSortKeyBytes);
    }
    return 0;
}
