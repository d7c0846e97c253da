#pragma once
// A Firebird database of a test's own beside the test database, made and read with isql-fb, for what
// would reach every other test of the shared one (database triggers, character sets, dialects).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace testsupport {

// Runs an isql script (bytes as given); its output, or a failure when isql reports an error.
inline ::testing::AssertionResult Isql(const QByteArray& script, QByteArray* output = nullptr)
{
    const QString failed = RunIsql(script, output);
    if (!failed.isEmpty())
        return ::testing::AssertionFailure() << failed.toStdString();
    return ::testing::AssertionSuccess();
}

// Made by MakeDatabase, dropped when the test ends.
struct OwnDatabaseFirebird : ::testing::Test {
    QString database;

    // Options of CREATE DATABASE ("DEFAULT CHARACTER SET NONE"); "DIALECT 1" makes a dialect-1 one.
    void MakeDatabase(const QString& options = QString())
    {
        QString error;
        database = MakeOwnDatabase(options, &error);
        ASSERT_FALSE(database.isEmpty()) << error.toStdString();
    }
    // Runs the script connected to the database as the test's user.
    ::testing::AssertionResult Run(const QString& script, QByteArray* output = nullptr)
    {
        return Isql(QStringLiteral("CONNECT '%1' %2;\n%3").arg(database, IsqlLogin(), script).toUtf8(), output);
    }
    void TearDown() override
    {
        if (!database.isEmpty()) {
            EXPECT_EQ(DropOwnDatabase(database), QString());
        }
    }

    // A connection to it with these parameters added ("CharacterSet=WIN1254").
    void Connect(TADConnection& connection, const QStringList& params = {})
    {
        SetTestFirebird(connection);
        connection.Params.replaceInStrings(QRegularExpression("^Database=.*$"), "Database=" + database);
        connection.Params << params;
        connection.Open();
    }
};

}  // namespace testsupport
