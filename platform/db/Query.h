#pragma once
// TADQuery: a dataset filled from one SQL statement of a connection (see TSQLDataSet), or a statement
// without a result (ExecSQL).
#include "platform/core/StringList.h"
#include "platform/db/SQLDataSet.h"

class TADQuery : public TSQLDataSet {
    Q_OBJECT

public:
    explicit TADQuery(QObject* owner = nullptr);
    ~TADQuery() override;

    platform::TStringList SQL;

    // Runs a statement that returns no rows; BeforeExecute runs first.
    void ExecSQL();
    qint64 RowsAffected() const { return rowsAffected_; }

    struct {
        bool MacroExpand = true;
    } ResourceOptions;

    TDataSetNotifyEvent BeforeExecute, AfterExecute;

protected:
    QString SelectText() const override { return SQL.Text(); }

private:
    qint64 rowsAffected_ = 0;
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
