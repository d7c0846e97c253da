#pragma once
// TADConnection and TADTransaction: a connection to one database through a driver, and its
// transaction. Statements run inside the transaction when it is active, else each one commits
// on its own.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

#include "platform/db/DbTypes.h"
#include "platform/db/Params.h"

namespace platform::db {
class Session;
}

class TADTransaction;

class TADConnection : public QObject {
    Q_OBJECT

public:
    explicit TADConnection(QObject* owner = nullptr);
    ~TADConnection() override;

    // "Name=Value" lines: Database, User_Name, Password, ConnectionString or ODBCDriver (ODBC), ...
    // Firebird connections always speak UTF8 (a CharacterSet line is not used).
    QStringList Params;
    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString& name);  // "IB", "MSSQL", "SQLite" or "ODBC"
    QString ParamValue(const QString& name) const;
    void SetParamValue(const QString& name, const QString& value);

    bool Connected() const { return session_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    void Open();
    void Close();

    // The transaction statements run in; the connection makes one of its own, which can be replaced.
    TADTransaction* Transaction() const { return transaction_; }
    void SetTransaction(TADTransaction* transaction) { transaction_ = transaction; }
    void StartTransaction();
    void Commit();
    void CommitRetaining();
    void Rollback();
    void RollbackRetaining();
    bool InTransaction() const;

    // Runs one statement (":NAME" parameters filled by position from params when given); returns the
    // rows affected.
    qint64 ExecSQL(const QString& sql);
    qint64 ExecSQL(const QString& sql, const QVariantList& params);

    // For the layer: the open session; raises when not connected.
    platform::db::Session& Session();
    // Runs work inside the active transaction, or inside one of its own that commits afterwards
    // (rolled back on an error). Connects first when needed.
    void RunInTransaction(const std::function<void()>& work);
    // Turns a driver error into the caller's error after a lost connection closed the connection.
    void CheckLost(const EDatabaseError& error);
    // Primary key columns of a table, asked once per connection.
    QStringList PrimaryKey(const QString& table);

signals:
    void AfterConnect();
    void AfterDisconnect();

private:
    QString driverName_;
    std::unique_ptr<platform::db::Session> session_;
    TADTransaction* ownTransaction_;
    QPointer<TADTransaction> transaction_;
    QHash<QString, QStringList> primaryKeys_;
};

class TADTransaction : public QObject {
    Q_OBJECT

public:
    explicit TADTransaction(QObject* owner = nullptr);

    TADConnection* Connection() const { return connection_; }
    void SetConnection(TADConnection* connection) { connection_ = connection; }

    bool Active() const;
    void StartTransaction();
    void Commit();
    void CommitRetaining();  // commits and keeps the transaction open
    void Rollback();
    void RollbackRetaining();

private:
    QPointer<TADConnection> connection_;
};

// The names the IBX code of the library uses for the same things.
class TIBDatabase : public TADConnection {
    Q_OBJECT
public:
    explicit TIBDatabase(QObject* owner = nullptr) : TADConnection(owner) { SetDriverName(QStringLiteral("IB")); }
    TADTransaction* DefaultTransaction() const { return Transaction(); }
};
using TIBTransaction = TADTransaction;
