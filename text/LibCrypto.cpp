/*
 * Defines the lazily opened libcrypto, with its function table behind Crypto(); the library file
 * name carries OpenSSL's shared-library version suffix.
 */
#include "text/LibCrypto.h"

#define TABULIX_STRINGIFY2(x) #x
#define TABULIX_STRINGIFY(x) TABULIX_STRINGIFY2(x)

namespace kvcrypt {

TABULIX_LAZY_LIBRARY("libcrypto.so." TABULIX_STRINGIFY(OPENSSL_SHLIB_VERSION), LibCryptoLibrary, LibCryptoFunctions,
                     TABULIX_LIBCRYPTO_FUNCTIONS, Crypto)

}  // namespace kvcrypt
