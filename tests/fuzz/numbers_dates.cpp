// Number and date texts: what reads as a number or date writes back as text that reads again to
// the same value; any format pattern formats without harm.
#include <cmath>
#include <cstring>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::Text(data, size);
    double number = 0;
    if (TryStrToFloat(text, number)) {
        FUZZ_ASSERT(std::isfinite(number));
        double back = 0;
        FUZZ_ASSERT(TryStrToFloat(FloatToStr(number), back));
        FUZZ_ASSERT(std::fabs(back - number) <= std::fabs(number) * 1e-14);
    }
    qint64 integer = 0;
    if (TryStrToInt64(text, integer))
        FUZZ_ASSERT(StrToInt64(IntToStr(integer)) == integer);
    TDateTime date = 0;
    if (TryStrToDate(text, date)) {
        FUZZ_ASSERT(IsValidDateTime(date));
        FUZZ_ASSERT(StrToDate(DateToStr(date)) == std::trunc(date));
    }
    if (TryStrToDateTime(text, date))
        FUZZ_ASSERT(IsValidDateTime(date));
    (void)TryStrToTime(text, date);

    // The first eight bytes as a double for the formats, the text as the pattern.
    double value = 0;
    if (size >= sizeof value)
        std::memcpy(&value, data, sizeof value);
    (void)FormatFloat(text.left(64), value);
    (void)FloatToStr(value);
    (void)DateTimeToStr(value);
    try {
        (void)FormatDateTime(text.left(64), value);
    } catch (const Exception&) {}
    return 0;
}
