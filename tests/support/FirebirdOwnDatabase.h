#pragma once
// A Firebird database of a test's own beside the test database, made and read with isql-fb, for what
// would reach every other test of the shared one (database triggers, character sets, dialects).
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"
#include "tests/support/FirebirdTestDatabase.h"

namespace testsupport {

inline QString IsqlLogin() { return QStringLiteral("USER '%1' PASSWORD '%2'").arg(FirebirdUser(), FirebirdPassword()); }

// Runs an isql script (bytes as given); its output, or a failure when isql reports an error.
inline ::testing::AssertionResult Isql(const QByteArray& script, QByteArray* output = nullptr)
{
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-nodbtriggers")});
    isql.write(script);
    isql.closeWriteChannel();
    const bool finished = isql.waitForFinished(60'000);
    const QByteArray errors = isql.readAllStandardError().trimmed();
    if (output)
        *output = isql.readAllStandardOutput();
    if (!finished || isql.exitCode() != 0 || !errors.isEmpty())
        return ::testing::AssertionFailure() << errors.toStdString();
    return ::testing::AssertionSuccess();
}

// Made by MakeDatabase, dropped when the test ends.
struct OwnDatabaseFirebird : ::testing::Test {
    QString database;

    // Options of CREATE DATABASE ("DEFAULT CHARACTER SET NONE"); "DIALECT 1" makes a dialect-1 one.
    void MakeDatabase(const QString& options = QString())
    {
        const QString base = FirebirdDatabase();
        database = base.left(base.lastIndexOf('/') + 1) + UniqueTestTableName("cs_").toLower() + ".fdb";
        ASSERT_TRUE(Isql(QStringLiteral("%1CREATE DATABASE '%2' %3 %4;\n")
                             .arg(options.contains("DIALECT 1") ? "SET SQL DIALECT 1;\n" : "", database, IsqlLogin(),
                                  QString(options).remove("DIALECT 1"))
                             .toUtf8()));
    }
    // Runs the script connected to the database as the test's user.
    ::testing::AssertionResult Run(const QString& script, QByteArray* output = nullptr)
    {
        return Isql(QStringLiteral("CONNECT '%1' %2;\n%3").arg(database, IsqlLogin(), script).toUtf8(), output);
    }
    void TearDown() override
    {
        if (!database.isEmpty()) {
            EXPECT_TRUE(Run(QStringLiteral("DROP DATABASE;\n")));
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
