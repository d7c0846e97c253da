#pragma once
// The SQL dialect that the service component's database helpers write.
enum class TDatabaseType { dbtFirebird, dbtSQLServer };
