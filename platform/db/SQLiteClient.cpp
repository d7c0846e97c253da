#include "platform/db/SQLiteClient.h"

namespace platform::db {

LazyLibrary& SQLiteLibrary()
{
    static LazyLibrary library("libsqlite3.so.0");
    return library;
}

const SQLiteClientFunctions& Sqlite()
{
    static const SQLiteClientFunctions table = [] {
        LazyLibrary& library = SQLiteLibrary();
        SQLiteClientFunctions functions;
        TABULIX_SQLITE_FUNCTIONS(TABULIX_LAZY_RESOLVE)
        return functions;
    }();
    return table;
}

}  // namespace platform::db
