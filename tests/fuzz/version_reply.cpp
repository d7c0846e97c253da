// The version service's answer: any body parses, and versions compare as numbers do.
#include "app/KVSurumKontrol.h"
#include "tests/fuzz/FuzzSupport.h"

// The reply body is any bytes, so its version, its download link, or both may be text that does
// not parse as a version.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace surumkontrol;
    const Reply reply = ParseReply(fuzz::Bytes(data, size));
    // The reply's version is compared with a dotted version, with "0" and with the reply's own
    // link, so inputs that give no result are compared too.
    for (const QString& other : {QStringLiteral("3.02.01"), QStringLiteral("0"), reply.downloadLink}) {
        const std::optional<int> ab = CompareVersions(reply.surum, other);
        const std::optional<int> ba = CompareVersions(other, reply.surum);
        // Both orders give a result or neither does, and when they do, the signs are opposite or
        // both zero.
        FUZZ_ASSERT(ab.has_value() == ba.has_value());
        if (ab)
            FUZZ_ASSERT((*ab < 0) == (*ba > 0) && (*ab == 0) == (*ba == 0));
    }
    // Only a version whose parts parse must compare equal to itself.
    if (VersionParts(reply.surum))
        FUZZ_ASSERT(CompareVersions(reply.surum, reply.surum) == 0);
    return 0;
}
