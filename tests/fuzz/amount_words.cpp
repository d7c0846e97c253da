// Amounts in words: any amount and number of decimals gives words or a clear error.
#include <cstring>

#include "platform/core/Exceptions.h"
#include "tests/fuzz/FuzzSupport.h"
#include "text/AmountInWords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < sizeof(double) + 1)
        return 0;
    double amount = 0;
    std::memcpy(&amount, data, sizeof amount);
    const int decimals = static_cast<signed char>(data[sizeof amount]);
    const QString rest = fuzz::Text(data + sizeof amount + 1, size - sizeof amount - 1);
    try {
        (void)kv::SayiyiYaziyaCevir(amount, decimals, rest.left(8), rest.mid(8, 8));
    } catch (const platform::Exception&) {}
    (void)kv::SayiyiYaziyaCevirEng(amount, decimals, rest.left(8), rest.mid(8, 8));
    return 0;
}
