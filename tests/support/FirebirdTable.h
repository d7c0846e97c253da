#pragma once
// The fixture of a test with a table of its own on the Firebird test database.
#include <gtest/gtest.h>

#include <QString>

#include "platform/db/Connection.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace testsupport {

// CreateTable, called from SetUp, opens the connection and makes the table; TearDown drops it, so a
// fixture that overrides TearDown ends with this one's.
template <typename Connection = TADConnection>
struct FirebirdTableTest : ::testing::Test {
    Connection connection;
    QString table;

    // The table is named by the prefix and random letters, so that parallel runs never share one; "%1"
    // in the columns (a constraint's name) stands for that name.
    void CreateTable(const QString& prefix, QString columns)
    {
        OpenTestFirebird(connection);
        table = UniqueTestTableName(prefix);
        connection.ExecSQL(QStringLiteral("CREATE TABLE ") + table + " (" + columns.replace("%1", table) + ")");
    }

    void TearDown() override { DropTestTable(connection, table); }
};

}  // namespace testsupport
