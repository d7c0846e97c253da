#pragma once
// libfbclient's functions, opened with the first Firebird connection (or the first question to
// the client library).
#include <ibase.h>

#include <QByteArray>

#include "platform/core/LazyLibrary.h"
#include "platform/db/ClientLibraries.h"

#define TABULIX_FBCLIENT_FUNCTIONS(F) \
    F(fb_cancel_operation)            \
    F(fb_interpret)                   \
    F(isc_attach_database)            \
    F(isc_blob_info)                  \
    F(isc_cancel_blob)                \
    F(isc_close_blob)                 \
    F(isc_commit_retaining)           \
    F(isc_commit_transaction)         \
    F(isc_create_blob2)               \
    F(isc_database_info)              \
    F(isc_detach_database)            \
    F(isc_dsql_allocate_statement)    \
    F(isc_dsql_describe)              \
    F(isc_dsql_describe_bind)         \
    F(isc_dsql_exec_immed2)           \
    F(isc_dsql_execute)               \
    F(isc_dsql_execute2)              \
    F(isc_dsql_fetch)                 \
    F(isc_dsql_free_statement)        \
    F(isc_dsql_prepare)               \
    F(isc_dsql_sql_info)              \
    F(isc_get_client_version)         \
    F(isc_get_segment)                \
    F(isc_open_blob2)                 \
    F(isc_put_segment)                \
    F(isc_rollback_retaining)         \
    F(isc_rollback_transaction)       \
    F(isc_service_attach)             \
    F(isc_service_detach)             \
    F(isc_service_query)              \
    F(isc_start_transaction)          \
    F(isc_vax_integer)

namespace platform::db {

struct FbClientFunctions {
    TABULIX_FBCLIENT_FUNCTIONS(TABULIX_LAZY_FUNCTION)
};

// Opens the library on the first call; ends the program when it cannot be opened.
const FbClientFunctions& Fb();

// A parameter-block item holding a 32-bit number: its tag, the length 4, the number low byte first
// (as attach and services time-outs are given).
inline QByteArray FbInt32Item(char tag, int value)
{
    QByteArray item;
    item.append(tag).append(char(4));
    for (int shift = 0; shift < 32; shift += 8)
        item.append(char((value >> shift) & 0xFF));
    return item;
}

}  // namespace platform::db
