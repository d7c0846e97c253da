#pragma once
// The Firebird test database of the tests whose suites are named "...Firebird...".
#include <QString>

class TADConnection;

namespace testsupport {

// "127.0.0.1:/var/lib/tabulix/test.fdb" unless TABULIX_FB_DATABASE says otherwise.
QString FirebirdDatabase();
QString FirebirdUser();
QString FirebirdPassword();

// Points the connection at the Firebird test database (driver "IB", database, user, password) without
// opening it.
void SetTestFirebird(TADConnection& connection);
// The same, then opens it.
void OpenTestFirebird(TADConnection& connection);
// A table name no other test run uses: the prefix and 20 random letters and digits.
QString UniqueTestTableName(const QString& prefix);
// The rows of the table that the connection sees, where the condition holds (nothing is committed).
qint64 CountRows(TADConnection& connection, const QString& table, const QString& where = QStringLiteral("1=1"));
// Ends what a test left open (a transaction, a lost connection) and drops its table.
void DropTestTable(TADConnection& connection, const QString& table);

}  // namespace testsupport
