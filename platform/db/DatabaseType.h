#pragma once
// The SQL dialect that the service component's database helpers and the filter edits write.
enum class TDatabaseType { dbtFirebird, dbtSQLServer };
