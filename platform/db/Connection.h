#pragma once
// TADConnection and TADTransaction: a connection to one database through a driver, and its
// transaction. Statements run inside the transaction when it is active, else each one commits
// on its own.
//
// A dataset whose rows are fetched on demand keeps its cursor open on the connection. Without a
// transaction of the program's, the cursor gets one of its own, which commits once the last cursor is
// done and which the program takes over when it starts a transaction. Before a transaction ends
// (Commit, Rollback, not the retaining ones) and before the connection closes, the open cursors are
// read to their end, so no dataset loses rows.
//
// After the server is lost the connection is closed and stays closed: nothing connects again until
// the program calls Open.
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
class TSQLDataSet;

class TADConnection : public QObject {
    Q_OBJECT

public:
    explicit TADConnection(QObject* owner = nullptr);
    ~TADConnection() override;

    // "Name=Value" lines: Database, User_Name, Password, ConnectionString or ODBCDriver (ODBC), ...
    // On Firebird, CharacterSet is the client character set (UTF8 unless given; WIN1254 reads a NONE
    // database of a Windows program exactly), SQLDialect the dialect statements are prepared in (the
    // database's own unless given), and ReceiveTimeout the seconds a call waits for a silent server
    // before the connection counts as lost. A call that waits that long is ended only when the server
    // does not answer or does no work for it; a long statement or commit on a live server runs to its
    // end.
    // CmdExecTimeout gives the milliseconds a Firebird statement may run before the server cancels it
    // (EDatabaseError; the connection stays); none by default.
    QStringList Params;
    QString DriverName() const { return driverName_; }
    void SetDriverName(const QString& name);  // "IB", "MSSQL", "SQLite" or "ODBC"
    QString ParamValue(const QString& name) const;
    void SetParamValue(const QString& name, const QString& value);

    bool Connected() const { return session_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    void Open();
    void Close();
    // Connects when the connection is closed, unless the server was lost: that raises
    // EDBConnectionLost until the program opens the connection again.
    void EnsureConnected();
    bool ConnectionLost() const { return lost_; }

    // The transaction statements run in; the connection makes one of its own, which can be replaced.
    // Its own serves again once the replacement is freed.
    TADTransaction* Transaction() const { return transaction_ ? transaction_.data() : ownTransaction_; }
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
    // (rolled back on an error). Connects first when needed (EnsureConnected).
    void RunInTransaction(const std::function<void()>& work);
    // Runs work that leaves a cursor open (it registers with AddCursor): inside the program's
    // transaction, else inside the cursors' own.
    void RunForCursor(const std::function<void()>& work);
    void AddCursor(TSQLDataSet* dataSet);
    void CursorDone(TSQLDataSet* dataSet);
    // Datasets that keep a statement prepared on the session; they free it before the session goes.
    void AddPrepared(TSQLDataSet* dataSet);
    void RemovePrepared(TSQLDataSet* dataSet);
    // Reads every open cursor to its end.
    void FetchAllCursors();
    // Turns a driver error into the caller's error after a lost connection closed the connection.
    void CheckLost(const EDatabaseError& error);
    // Primary key columns of a table, asked once per connection.
    QStringList PrimaryKey(const QString& table);

signals:
    void AfterConnect();
    void AfterDisconnect();

private:
    friend class TADTransaction;
    void AbandonCursors();
    void DropPrepared();
    void EndCursorTransactionIfIdle();
    void StartProgramTransaction();
    void EndTransaction(bool commit, bool retaining);
    [[noreturn]] void RaiseLost() const;

    QString driverName_;
    std::unique_ptr<platform::db::Session> session_;
    TADTransaction* ownTransaction_;
    QPointer<TADTransaction> transaction_;
    QHash<QString, QStringList> primaryKeys_;
    QList<QPointer<TSQLDataSet>> cursors_;
    QList<TSQLDataSet*> prepared_;
    bool cursorTransaction_ = false;  // the session's transaction is the cursors' own
    bool lost_ = false;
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
    TADConnection* CheckConnection() const;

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
