#include "platform/db/OdbcClient.h"

namespace platform::db {

LazyLibrary& OdbcLibrary()
{
    static LazyLibrary library("libodbc.so.2");
    return library;
}

const OdbcClientFunctions& Odbc()
{
    static const OdbcClientFunctions table = [] {
        LazyLibrary& library = OdbcLibrary();
        OdbcClientFunctions functions;
        TABULIX_ODBC_FUNCTIONS(TABULIX_LAZY_RESOLVE)
        return functions;
    }();
    return table;
}

}  // namespace platform::db
