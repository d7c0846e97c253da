#pragma once
// TADQuery: a dataset filled from one SQL statement of a connection, with ":NAME" parameters,
// statements without a result (ExecSQL), and posted changes written back as generated INSERT,
// UPDATE and DELETE statements on the table the columns come from, located by its primary key.
#include <QHash>
#include <QPointer>

#include "platform/core/StringList.h"
#include "platform/db/Connection.h"
#include "platform/db/Driver.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"

enum TFetchMode { fmOnDemand, fmAll, fmManual };

class TADQuery : public TDataSet {
    Q_OBJECT

public:
    explicit TADQuery(QObject* owner = nullptr);
    ~TADQuery() override;

    platform::TStringList SQL;

    TADConnection* Connection() const { return connection_; }
    void SetConnection(TADConnection* connection) { connection_ = connection; }
    TADTransaction* Transaction() const { return transaction_; }
    void SetTransaction(TADTransaction* transaction) { transaction_ = transaction; }

    // The parameters of the current SQL text; values of names that stay are kept when it changes.
    TParams& Params();
    TParam* ParamByName(const QString& name) { return Params().ParamByName(name); }
    int ParamCount() { return Params().Count(); }

    // Runs a statement that returns no rows; BeforeExecute runs first.
    void ExecSQL();
    qint64 RowsAffected() const { return rowsAffected_; }

    struct {
        bool Unidirectional = false;
        TFetchMode Mode = fmOnDemand;
    } FetchOptions;
    struct {
        bool MacroExpand = true;
    } ResourceOptions;
    struct {
        QString UpdateTableName;  // the table posted changes go to; else the table of the first column
        QString KeyFields;        // ";"-separated; else the table's primary key
    } UpdateOptions;

    TDataSetNotifyEvent BeforeExecute, AfterExecute;
    // Called with every error of an open, execute or update before it reaches the caller.
    std::function<void(TADQuery*, const EDatabaseError&)> OnExecuteError;

    // The text the statement was last run with (after BeforeOpen/BeforeExecute rewrote it).
    QString LastSQL() const { return lastSql_; }

protected:
    void InternalOpen() override;
    void ApplyChange(UpdateKind kind, const QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                     const QVector<bool>& changed) override;
    void ApplyFailed(const EDatabaseError& error) override;

    TADConnection* CheckConnection();
    void Run(const QString& sql, const QVector<QVariant>& values, const QVector<TFieldType>& types,
             const std::function<void(platform::db::Statement&)>& after);

private:
    void SyncParams();
    void MarkUpdatable(const QVector<platform::db::ColumnInfo>& columns);

    QPointer<TADConnection> connection_;
    QPointer<TADTransaction> transaction_;
    TParams params_;
    QString parsedText_;
    bool parsed_ = false;
    platform::db::ParsedSql parsedSql_;
    qint64 rowsAffected_ = 0;
    QString lastSql_;
    QString updateTable_;
};

// The IBX query of the library: the same query on a Firebird database.
class TIBQuery : public TADQuery {
    Q_OBJECT
public:
    explicit TIBQuery(QObject* owner = nullptr) : TADQuery(owner) {}
    TIBDatabase* Database() const { return qobject_cast<TIBDatabase*>(Connection()); }
    void SetDatabase(TADConnection* database) { SetConnection(database); }
    bool UniDirectional() const { return FetchOptions.Unidirectional; }
    void SetUniDirectional(bool on) { FetchOptions.Unidirectional = on; }
};
