/*
 * Settings of the Firebird test database come from environment variables with fixed defaults, and
 * SetTestFirebird writes them into a connection's parameters; the other connection helpers build
 * on it to open, count rows and drop tables. A test's own databases are made and dropped through
 * the isql-fb command-line tool, fed its script on standard input, not through a connection.
 * MakeOwnDatabase places such a database in the same folder as the test database and logs in with
 * the same user and password as every connection.
 */
#include "tests/support/FirebirdTestDatabase.h"

#include <QProcess>
#include <QUuid>
#include <QtGlobal>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace testsupport {

QString FirebirdDatabase()
{
    // A variable that is set but empty falls back to the default, just as an unset one does.
    const QString db = qEnvironmentVariable("TABULIX_FB_DATABASE");
    return db.isEmpty() ? QStringLiteral("127.0.0.1:/var/lib/tabulix/test.fdb") : db;
}

QString FirebirdUser() { return QStringLiteral("SYSDBA"); }

QString FirebirdPassword()
{
    const QString pw = qEnvironmentVariable("TABULIX_FB_PASSWORD");
    return pw.isEmpty() ? QStringLiteral("masterkey") : pw;
}

void SetTestFirebird(TADConnection& connection)
{
    connection.SetDriverName(QStringLiteral("IB"));
    // The entries are appended, not replaced, so calling this twice on one connection leaves two
    // sets of Database, User_Name and Password entries.
    connection.Params << QStringLiteral("Database=") + FirebirdDatabase()
                      << QStringLiteral("User_Name=") + FirebirdUser()
                      << QStringLiteral("Password=") + FirebirdPassword();
}

void OpenTestFirebird(TADConnection& connection)
{
    SetTestFirebird(connection);
    connection.Open();
}

QString UniqueTestTableName(const QString& prefix)
{
    // The Id128 form is 32 hex digits with no braces or hyphens; the first 20 are kept and
    // upper-cased, so prefix "T_" gives "T_" followed by 20 characters from 0-9 and A-F.
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(20).toUpper();
}

qint64 CountRows(TADConnection& connection, const QString& table, const QString& where)
{
    TADQuery q;
    q.SetConnection(&connection);
    // The table name and condition are pasted into the SQL text as given.
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    q.Open();
    return q.Fields(0)->AsLargeInt();
}

void DropTestTable(TADConnection& connection, const QString& table)
{
    // The test's uncommitted work is rolled back before the DROP, and a connection the test closed
    // is reopened, so the drop still runs after a failed test.
    if (connection.InTransaction())
        connection.Rollback();
    if (!connection.Connected())
        connection.Open();
    connection.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
}

QString IsqlLogin() { return QStringLiteral("USER '%1' PASSWORD '%2'").arg(FirebirdUser(), FirebirdPassword()); }

QString RunIsql(const QByteArray& script, QByteArray* output)
{
    QProcess isql;
    // Database triggers of a test's own database (a one-session-per-user login trigger) must not
    // refuse the script that sets it up or drops it.
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-nodbtriggers")});
    isql.write(script);
    isql.closeWriteChannel();
    // Waits at most 60 seconds; the standard error and output are read only after that wait.
    const bool finished = isql.waitForFinished(60'000);
    const QByteArray errors = isql.readAllStandardError().trimmed();
    if (output)
        *output = isql.readAllStandardOutput();
    // Any one of these counts as failure: not finished in time, a nonzero exit code, or any text
    // on standard error even with exit code 0. The text from standard error is returned when there
    // is some.
    if (!finished || isql.exitCode() != 0 || !errors.isEmpty())
        return errors.isEmpty() ? QStringLiteral("isql-fb failed") : QString::fromLocal8Bit(errors);
    return QString();
}

QString MakeOwnDatabase(const QString& options, QString* error)
{
    const QString base = FirebirdDatabase();
    // Everything up to and including the last '/' is kept, so "host:/dir/test.fdb" gives
    // "host:/dir/cs_" plus 20 lower-case hex characters plus ".fdb".
    const QString database = base.left(base.lastIndexOf(QLatin1Char('/')) + 1) +
                             UniqueTestTableName(QStringLiteral("cs_")).toLower() + ".fdb";
    // "DIALECT 1" becomes a SET SQL DIALECT 1 line ahead of CREATE DATABASE and is removed from
    // the options. For example, "DIALECT 1 DEFAULT CHARACTER SET NONE" ends the statement with
    // "... PASSWORD '...'  DEFAULT CHARACTER SET NONE;".
    const QString failed = RunIsql(QStringLiteral("%1CREATE DATABASE '%2' %3 %4;\n")
                                       .arg(options.contains(QLatin1String("DIALECT 1")) ? "SET SQL DIALECT 1;\n" : "",
                                            database, IsqlLogin(), QString(options).remove(QLatin1String("DIALECT 1")))
                                       .toUtf8());
    // The error receives isql's failure text, or an empty string when the database was made.
    if (error)
        *error = failed;
    return failed.isEmpty() ? database : QString();
}

QString DropOwnDatabase(const QString& database)
{
    // Connects to the database and drops it in one script; the result is empty on success, as with
    // RunIsql.
    return RunIsql(QStringLiteral("CONNECT '%1' %2;\nDROP DATABASE;\n").arg(database, IsqlLogin()).toUtf8());
}

}  // namespace testsupport
