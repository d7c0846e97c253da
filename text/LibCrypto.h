#pragma once
// The few libcrypto functions of the cipher, opened when the first text is encrypted: loaded at
// start, libcrypto alone adds more than a megabyte to the program's resident memory.
// The BF_* routines are deprecated in OpenSSL 3 in favour of EVP, whose Blowfish needs the legacy
// provider to be loaded; the low-level routines work without it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/core/LazyLibrary.h"

#define TABULIX_LIBCRYPTO_FUNCTIONS(F) \
    F(BF_ecb_encrypt)                  \
    F(BF_set_key)                      \
    F(EVP_EncodeBlock)                 \
    F(RAND_bytes)

namespace kvcrypt {

struct LibCryptoFunctions {
    TABULIX_LIBCRYPTO_FUNCTIONS(TABULIX_LAZY_FUNCTION)
};

platform::LazyLibrary& LibCryptoLibrary();
// Opens libcrypto on the first call; ends the program when it cannot be opened.
const LibCryptoFunctions& Crypto();

}  // namespace kvcrypt
