#pragma once
// unixODBC's functions, opened with the first ODBC connection.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "platform/core/LazyLibrary.h"
#include "platform/db/ClientLibraries.h"

#define TABULIX_ODBC_FUNCTIONS(F) \
    F(SQLAllocHandle)             \
    F(SQLBindParameter)           \
    F(SQLColAttributeW)           \
    F(SQLColumnsW)                \
    F(SQLDescribeColW)            \
    F(SQLDisconnect)              \
    F(SQLDriverConnectW)          \
    F(SQLEndTran)                 \
    F(SQLExecute)                 \
    F(SQLFetch)                   \
    F(SQLFreeHandle)              \
    F(SQLFreeStmt)                \
    F(SQLGetData)                 \
    F(SQLGetDiagRecW)             \
    F(SQLGetInfoW)                \
    F(SQLMoreResults)             \
    F(SQLNumParams)               \
    F(SQLNumResultCols)           \
    F(SQLPrepareW)                \
    F(SQLPrimaryKeysW)            \
    F(SQLRowCount)                \
    F(SQLSetConnectAttr)          \
    F(SQLSetEnvAttr)

namespace platform::db {

struct OdbcClientFunctions {
    TABULIX_ODBC_FUNCTIONS(TABULIX_LAZY_FUNCTION)
};

// Opens the library on the first call; ends the program when it cannot be opened.
const OdbcClientFunctions& Odbc();

}  // namespace platform::db
