#include "tests/support/FirebirdTestDatabase.h"

#include <QUuid>
#include <QtGlobal>

#include "platform/db/Connection.h"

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

void DropTestTable(TADConnection& connection, const QString& table)
{
    if (connection.InTransaction())
        connection.Rollback();
    if (!connection.Connected())
        connection.Open();
    connection.ExecSQL(QStringLiteral("DROP TABLE %1").arg(table));
}

}  // namespace testsupport
