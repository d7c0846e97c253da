// Shortcut texts of any kind: what reads as a shortcut is written back as a text that reads the same.
#include "platform/ui/ShortCuts.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QKeySequence shortCut = platform::TextToShortCut(fuzz::Units(data, size));
    if (shortCut.isEmpty())
        return 0;
    FUZZ_ASSERT(shortCut.count() == 1);
    const QString text = platform::ShortCutToText(shortCut);
    FUZZ_ASSERT(platform::TextToShortCut(text) == shortCut);
    FUZZ_ASSERT(platform::ShortCutToText(platform::TextToShortCut(text)) == text);
    return 0;
}
