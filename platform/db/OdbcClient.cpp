/*
 * Binds the ODBC function table to libodbc.so.2 through the lazy-library macro.
 */
#include "platform/db/OdbcClient.h"

namespace platform::db {

TABULIX_LAZY_LIBRARY("libodbc.so.2", OdbcLibrary, OdbcClientFunctions, TABULIX_ODBC_FUNCTIONS, Odbc)

}  // namespace platform::db
