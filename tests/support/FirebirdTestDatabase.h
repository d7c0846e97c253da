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
// The USER and PASSWORD clause of the test user, for isql-fb's CONNECT and CREATE DATABASE.
QString IsqlLogin();
// Runs an isql-fb script (bytes as given), logged in as the test user; empty when it ran, else what
// isql reported. output, when given, receives what it printed.
QString RunIsql(const QByteArray& script, QByteArray* output = nullptr);
// A database of its own beside the test database, made by isql-fb with the options of its CREATE
// DATABASE ("DEFAULT CHARACTER SET NONE"; "DIALECT 1" makes a dialect-1 database); empty when it
// could not be made. DropOwnDatabase drops it again.
QString MakeOwnDatabase(const QString& options, QString* error = nullptr);
QString DropOwnDatabase(const QString& database);
// Ends what a test left open (a transaction, a lost connection) and drops its table.
void DropTestTable(TADConnection& connection, const QString& table);

}  // namespace testsupport
