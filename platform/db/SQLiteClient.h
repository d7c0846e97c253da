/*
 * Declares the table of libsqlite3 functions the SQLite driver calls, loaded on first use through
 * Sqlite(). The list below is an X-macro: the same list builds the members of
 * SQLiteClientFunctions and feeds TABULIX_LAZY_LIBRARY in SQLiteClient.cpp, so a new function is
 * added in one place only.
 */
#pragma once
// libsqlite3's functions, opened with the first SQLite connection.
#include <sqlite3.h>

#include "platform/core/LazyLibrary.h"
#include "platform/db/ClientLibraries.h"

// Each use passes a macro F that is applied to every function name in turn, so the struct and the
// loader are built from this single list.
#define TABULIX_SQLITE_FUNCTIONS(F) \
    F(sqlite3_bind_blob64)          \
    F(sqlite3_bind_double)          \
    F(sqlite3_bind_int64)           \
    F(sqlite3_bind_null)            \
    F(sqlite3_bind_parameter_count) \
    F(sqlite3_bind_text)            \
    F(sqlite3_busy_timeout)         \
    F(sqlite3_changes)              \
    F(sqlite3_clear_bindings)       \
    F(sqlite3_close)                \
    F(sqlite3_close_v2)             \
    F(sqlite3_column_blob)          \
    F(sqlite3_column_bytes)         \
    F(sqlite3_column_count)         \
    F(sqlite3_column_database_name) \
    F(sqlite3_column_decltype)      \
    F(sqlite3_column_double)        \
    F(sqlite3_column_int64)         \
    F(sqlite3_column_name)          \
    F(sqlite3_column_origin_name)   \
    F(sqlite3_column_table_name)    \
    F(sqlite3_column_text)          \
    F(sqlite3_column_type)          \
    F(sqlite3_errmsg)               \
    F(sqlite3_exec)                 \
    F(sqlite3_extended_errcode)     \
    F(sqlite3_finalize)             \
    F(sqlite3_free)                 \
    F(sqlite3_open_v2)              \
    F(sqlite3_prepare_v2)           \
    F(sqlite3_reset)                \
    F(sqlite3_step)                 \
    F(sqlite3_stmt_status)          \
    F(sqlite3_table_column_metadata)

namespace platform::db {

// One member per listed function, each declared by TABULIX_LAZY_FUNCTION; callers reach them as
// Sqlite().sqlite3_step(stmt) and so on.
struct SQLiteClientFunctions {
    TABULIX_SQLITE_FUNCTIONS(TABULIX_LAZY_FUNCTION)
};

// Opens the library on the first call; ends the program when it cannot be opened.
const SQLiteClientFunctions& Sqlite();

}  // namespace platform::db
