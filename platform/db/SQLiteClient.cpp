/*
 * Defines Sqlite(), which loads libsqlite3.so.0 lazily with every function
 * TABULIX_SQLITE_FUNCTIONS lists.
 */
#include "platform/db/SQLiteClient.h"

namespace platform::db {

TABULIX_LAZY_LIBRARY("libsqlite3.so.0", SQLiteLibrary, SQLiteClientFunctions, TABULIX_SQLITE_FUNCTIONS, Sqlite)

}  // namespace platform::db
