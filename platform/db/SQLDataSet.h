#pragma once
// TSQLDataSet: a dataset filled from a SELECT on a connection, with ":NAME" parameters. Its rows are
// fetched as FetchOptions say, the cursor staying open between rowsets; posted changes are written
// back (INSERT, UPDATE and DELETE statements on the table the columns come from, located by its
// primary key, built by WriteStatement.h unless a subclass writes its own) and read back as the server
// stored them. A change lands in its own row or nowhere: one that fails leaves nothing behind, inside
// the program's transaction too, and a list with no single table (several SELECTs joined, a derived
// table) takes none.
// The base of TADQuery and TIBDataSet.
#include <QPointer>

#include <exception>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Driver.h"
#include "platform/db/Params.h"

class TSQLDataSet : public TDataSet {
    Q_OBJECT

public:
    explicit TSQLDataSet(QObject* owner = nullptr);
    ~TSQLDataSet() override;

    TADConnection* Connection() const { return connection_; }
    void SetConnection(TADConnection* connection);
    TADTransaction* Transaction() const { return transaction_; }
    void SetTransaction(TADTransaction* transaction) { transaction_ = transaction; }

    // The parameters of the current SELECT text; values of names that stay are kept when it changes.
    TParams& Params();
    TParam* ParamByName(const QString& name) { return Params().ParamByName(name); }
    int ParamCount() { return Params().Count(); }

    struct TFetchOptions {
        // fmOnDemand: Open fetches RowsetSize rows, moving past them fetches the next ones; fmAll:
        // Open fetches every row; fmManual: only FetchMore, FetchAll and Last fetch.
        TFetchMode Mode = fmOnDemand;
        int RowsetSize = 50;
        // Rows behind the cursor are dropped; moving back raises.
        bool Unidirectional = false;
    } FetchOptions;
    struct {
        QString UpdateTableName;  // the table posted changes go to; else the table of the first column
        QString KeyFields;        // ";"-separated; else the table's primary key
    } UpdateOptions;

    // Called with every error of an open, fetch, execute or update before it reaches the caller.
    std::function<void(TDataSet* sender, const EDatabaseError& error)> OnExecuteError;

    // The text the statement was last run with (after BeforeOpen/BeforeExecute rewrote it).
    QString LastSQL() const { return lastSql_; }

    // The statement of an Open or ExecSQL stays prepared and runs again while its text is unchanged;
    // a new text, another connection or Unprepare frees it. Prepare prepares the current text now.
    bool Prepared();
    void Prepare();
    void Unprepare();
    void SetPrepared(bool prepared) { prepared ? Prepare() : Unprepare(); }

protected:
    // The SELECT text and its parsed form.
    virtual QString SelectText() const = 0;
    const platform::db::ParsedSql& ParsedSelect();
    const QString& ParsedText() const { return parsedText_; }

    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFetch(int count) override;
    void ApplyChange(UpdateKind kind, QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                     const QVector<bool>& assigned) override;
    void ApplyFailed(const EDatabaseError& error) override;
    TFetchMode FetchMode() const override;
    int RowsetSize() const override { return qMax(1, FetchOptions.RowsetSize); }
    bool Unidirectional() const override { return FetchOptions.Unidirectional; }

    TADConnection* CheckConnection();
    // Runs the dataset's own statement (prepared once for its text) in the connection's transaction
    // (or one of its own); after() sees it executed.
    void Run(const QString& sql, const QVector<QVariant>& values, const QVector<TFieldType>& types,
             const std::function<void(platform::db::Statement&)>& after);
    void ReportError(const EDatabaseError& error);
    void SetLastSQL(const QString& sql) { lastSql_ = sql; }
    // The rows a statement Run gave affected, asked of it only when wanted (a server may need a round
    // trip for it): before the statement runs again or goes.
    void KeepRowsAffected(platform::db::Statement& statement);
    qint64 KeptRowsAffected() const;
    // Asks for the count while the statement is there; a failure is kept for KeptRowsAffected.
    void KeepPendingCount() const;
    // The fields that hold columns of the update table.
    bool IsUpdateColumn(const TField* field) const;
    // The field's column in the update table; empty for a field of no column there.
    QString UpdateColumn(const TField* field) const;
    QString UpdateTable() const { return updateTable_; }
    // Whether posted changes go through the statements this class generates (else a subclass's own):
    // only then is a column of another table reference read-only.
    virtual bool GeneratesUpdates() const { return true; }
    QString ReadOnlyReason(const TField* field) const override;
    // Writes what a statement returned (one row, columns in the order of fields) into values.
    static void StoreRow(const QVector<TField*>& fields, const QVector<QVariant>& row, QVector<QVariant>& values);

private:
    friend class TADConnection;
    void MarkUpdatable(const QVector<platform::db::ColumnInfo>& columns);
    void ReleaseCursor();
    // The connection's session goes away: the cursor stops where it is.
    void AbandonCursor();
    void DropPrepared();  // the session goes away
    // The statement of sql, prepared on c unless it already is; a one-off one while the prepared one
    // is still an open cursor.
    // countReplaced: the run gives a new count of affected rows, the kept one is not wanted.
    platform::db::Statement& StatementFor(TADConnection* c, const QString& sql,
                                          std::unique_ptr<platform::db::Statement>& oneOff, bool countReplaced);
    // The columns of the update table the dataset holds, with the values of a change.
    QVector<platform::db::WriteColumn> WriteColumns(const QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                                                    const QVector<bool>& assigned) const;
    // Runs a change inside its transaction: counts the rows it changed, keeps the row as stored (returned
    // or read back by readBack), and undoes itself where it must when any of it fails.
    void RunWrite(platform::db::Session& session, const platform::db::WriteText& text,
                  const platform::db::WriteText& readBack, platform::db::WriteKind kind, QVector<QVariant>& values);
    // Reads the row back as stored, where the change did not return it.
    void ReadBack(const platform::db::WriteText& text, QVector<QVariant>& values);
    // The fields that hold columns of the update table, in field order.
    QVector<TField*> UpdateFields() const;

    QPointer<TADConnection> connection_;
    QPointer<TADConnection> cursorConnection_;
    QPointer<TADTransaction> transaction_;
    TParams params_;
    QString parsedText_;
    bool parsed_ = false;
    platform::db::ParsedSql parsedSql_;
    std::unique_ptr<platform::db::Statement> prepared_;
    QString preparedSql_;
    QPointer<TADConnection> preparedConnection_;
    platform::db::Statement* cursor_ = nullptr;  // prepared_ or a one-off statement while its rows are read
    std::unique_ptr<platform::db::Statement> cursorOwned_;
    mutable platform::db::Statement* rowsFrom_ = nullptr;  // prepared_, its count not asked yet
    mutable qint64 rowsAffected_ = 0;
    mutable std::exception_ptr countError_;  // why the count of the last execution is not known
    bool concurrentCursors_ = true;
    QString lastSql_;
    QString updateTable_;
    QString noUpdateTable_;      // why there is none
    bool updateIsView_ = false;  // a view the backend names by its base table
    QString updateReference_;    // the alias (or name) the update table is read under
    // By field index: the column each field holds in the update table, or empty.
    QVector<QString> updateColumns_;
    // By field index: a column of a table read through another reference than the update table's.
    QVector<bool> readElsewhere_;
};
