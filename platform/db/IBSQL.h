#pragma once
// TIBSQL: one statement run on a Firebird database inside a transaction, its first row readable by
// field index (the IBX statement object the library uses for single values).
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include "platform/core/StringList.h"
#include "platform/db/Connection.h"
#include "platform/db/Driver.h"

class TIBXSQLVAR {
public:
    TIBXSQLVAR() = default;
    TIBXSQLVAR(const platform::db::ColumnInfo& column, const QVariant& value) : column_(column), value_(value) {}
    QString Name() const { return column_.name; }
    bool IsNull() const { return !value_.isValid() || value_.isNull(); }
    // Dates as QDateTime, as field values are.
    QVariant AsVariant() const;
    qint32 AsLong() const { return qint32(value_.toLongLong()); }
    qint64 AsInt64() const { return value_.toLongLong(); }
    double AsDouble() const { return value_.toDouble(); }
    QString AsString() const;

private:
    platform::db::ColumnInfo column_;
    QVariant value_;
};

class TIBSQL : public QObject {
    Q_OBJECT

public:
    explicit TIBSQL(QObject* owner = nullptr) : QObject(owner) {}

    TADConnection* Database() const { return database_; }
    void SetDatabase(TADConnection* database) { database_ = database; }
    TADTransaction* Transaction() const { return transaction_; }
    void SetTransaction(TADTransaction* transaction) { transaction_ = transaction; }
    platform::TStringList SQL;
    TParams& Params();

    // Runs the statement; a statement with a result keeps its first row. Needs an active transaction
    // (the database's own when none is set); raises the server's error.
    void ExecQuery();
    void Close();
    bool Open() const { return open_; }
    bool Eof() const { return !hasRow_; }
    int FieldCount() const { return int(columns_.size()); }
    const TIBXSQLVAR& Fields(int index) const;
    qint64 RowsAffected() const { return rowsAffected_; }

private:
    QPointer<TADConnection> database_;
    QPointer<TADTransaction> transaction_;
    TParams params_;
    QString parsedText_;
    QVector<platform::db::ColumnInfo> columns_;
    QVector<TIBXSQLVAR> fields_;
    bool open_ = false;
    bool hasRow_ = false;
    qint64 rowsAffected_ = 0;
};
