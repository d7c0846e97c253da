// Encryption of export cells: any text decrypts without harm, and encrypted text comes back.
#include "text/Crypt.h"
#include "platform/core/Exceptions.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte tells the password's length.
    const size_t keyLength = qMin<size_t>(size - 1, 1 + data[0] % 56);
    const QByteArray password = fuzz::Bytes(data + 1, keyLength);
    const QByteArray text = fuzz::Bytes(data + 1 + keyLength, size - 1 - keyLength);
    try {
        (void)kv::MadSifreCoz(text, password);
        FUZZ_ASSERT(kv::MadSifreCoz(kv::MadSifrele(text, password), password) == text);
    } catch (const platform::Exception&) {
        FUZZ_ASSERT(password.isEmpty());
    }
    return 0;
}
