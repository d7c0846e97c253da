#include "text/LibCrypto.h"

#define TABULIX_STRINGIFY2(x) #x
#define TABULIX_STRINGIFY(x) TABULIX_STRINGIFY2(x)

namespace kvcrypt {

const LibCryptoFunctions& Crypto()
{
    static const LibCryptoFunctions table = [] {
        static platform::LazyLibrary library("libcrypto.so." TABULIX_STRINGIFY(OPENSSL_SHLIB_VERSION));
        LibCryptoFunctions functions;
        TABULIX_LIBCRYPTO_FUNCTIONS(TABULIX_LAZY_RESOLVE)
        return functions;
    }();
    return table;
}

}  // namespace kvcrypt
