// The version check's settings file of any bytes: its choices read within their bounds, and a file
// with the day of a check written into it reads that day back and keeps the other choices.
#include <QDate>

#include "app/KVSurumKontrol.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace sk = surumkontrol;
    const QString file = fuzz::WriteFile(fuzz::Bytes(data, size), "guncellemeayar.ini");
    platform::TStringList settings;
    try {
        settings.LoadFromFile(file);
    } catch (const platform::Exception&) {
        return 0;
    }
    const bool oto = sk::OtoKontrolOf(settings);
    const int aralik = sk::AralikOf(settings);
    FUZZ_ASSERT(aralik >= sk::kMinAralik && aralik <= sk::kMaxAralik);
    const QDate last = sk::SonKontrolOf(settings);
    FUZZ_ASSERT(!last.isValid() || (last.year() >= 1 && last.year() <= 9999));

    const QDate day(2026, 2, 28);
    sk::SetSonKontrol(settings, day);
    settings.SaveToFile(file);
    platform::TStringList again;
    again.LoadFromFile(file);
    FUZZ_ASSERT(sk::SonKontrolOf(again) == day);
    FUZZ_ASSERT(sk::OtoKontrolOf(again) == oto);
    FUZZ_ASSERT(sk::AralikOf(again) == aralik);
    return 0;
}
