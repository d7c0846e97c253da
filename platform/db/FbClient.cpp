#include "platform/db/FbClient.h"

namespace platform::db {

LazyLibrary& FbClientLibrary()
{
    static LazyLibrary library("libfbclient.so.2");
    return library;
}

const FbClientFunctions& Fb()
{
    static const FbClientFunctions table = [] {
        LazyLibrary& library = FbClientLibrary();
        FbClientFunctions functions;
        TABULIX_FBCLIENT_FUNCTIONS(TABULIX_LAZY_RESOLVE)
        return functions;
    }();
    return table;
}

}  // namespace platform::db
