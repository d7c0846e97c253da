#include "tests/support/FirebirdTestDatabase.h"

#include <QUuid>
#include <QtGlobal>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace testsupport {

QString FirebirdDatabase()
{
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
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(20).toUpper();
}

qint64 CountRows(TADConnection& connection, const QString& table, const QString& where)
{
    TADQuery q;
    q.SetConnection(&connection);
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    q.Open();
    return q.Fields(0)->AsLargeInt();
}

void DropTestTable(TADConnection& connection, const QString& table)
{
    if (connection.InTransaction())
        connection.Rollback();
    if (!connection.Connected())
        connection.Open();
    connection.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
}

}  // namespace testsupport
