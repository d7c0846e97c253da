#pragma once
// The interface between the connection, query and dataset classes and one database client library.
// A driver opens sessions; a session runs statements inside its one transaction.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

#include "platform/db/DbTypes.h"
#include "platform/db/WriteStatement.h"

namespace platform::db {

struct ColumnInfo {
    QString name;
    TFieldType type = ftUnknown;
    int size = 0;    // characters of a string column; the scale of a BCD column
    QString table;   // table the column comes from, empty for an expression
    QString column;  // column name in that table
    bool required = false;
    int precision = 0;  // digits of a BCD column
    // The alias (or name) the statement reads that table under, where the backend reports it.
    QString reference;
};

// The field type of a NUMERIC or DECIMAL column: an integer type without a scale, else ftBCD up to
// 9 digits and ftFMTBcd above (see DbTypes.h).
TFieldType ScaledNumberType(int precision, int scale);

// A statement stays prepared for as long as it lives: Execute may run it again with other values.
class Statement {
public:
    virtual ~Statement() = default;
    virtual int ParamCount() const = 0;
    // Binds the values (see DbTypes.h for their forms; the types say how a value is meant) and runs.
    virtual void Execute(const QVector<QVariant>& values, const QVector<TFieldType>& types) = 0;
    // Columns of the result; empty for a statement without one.
    virtual const QVector<ColumnInfo>& Columns() const = 0;
    // Known before it runs to give no result set: a dataset refuses to open it, so that nothing it
    // would change is left behind by an open reported as failed.
    virtual bool ReturnsNoRows() const { return false; }
    // Fills in the columns' reference where the backend tells it only when asked (a round trip).
    virtual void DescribeReferences() {}
    // The next row, values in column order; false at the end (after which every later result of a
    // batch has been read, and its errors raised).
    virtual bool Fetch(QVector<QVariant>& row) = 0;
    virtual qint64 RowsAffected() const = 0;
    // Ends a result not read to its end (its locks and server cursor go); the statement can run again.
    virtual void CloseCursor() {}
};

class Session {
public:
    virtual ~Session() = default;
    // Raw parameters "Name=Value" (Database, User_Name, Password, Server, Port, ConnectionString,
    // ...); driver-specific ones are passed on.
    virtual void Open(const QStringList& params) = 0;
    virtual void Close() = 0;
    virtual bool InTransaction() const = 0;
    virtual void StartTransaction() = 0;
    virtual void Commit(bool retaining) = 0;
    virtual void Rollback(bool retaining) = 0;
    // SQL with "?" for each parameter. Runs inside the session's transaction, which must be active.
    virtual std::unique_ptr<Statement> Prepare(const QString& sql) = 0;
    // Primary key columns of a table, in key order; empty when it has none.
    virtual QStringList PrimaryKey(const QString& table) = 0;

    // Whether a statement can run while the rows of another are still being fetched (SQL Server
    // without MARS allows one pending result per connection).
    virtual bool ConcurrentCursors() const { return true; }
    // How the server takes a posted change (WriteStatement.h).
    virtual WriteDialect Dialect() const { return {}; }
};

using DriverFactory = std::function<std::unique_ptr<Session>()>;

// Drivers by name; the program registers the built-in ones at start-up (BuiltInDrivers.h). A name
// that no driver was registered under raises EDatabaseError.
void RegisterDriver(const QString& name, DriverFactory factory);
bool DriverRegistered(const QString& name);
std::unique_ptr<Session> CreateSession(const QString& driverName);

// Value of "Name=Value" in params (name compared without case).
QString ParamValue(const QStringList& params, const QString& name);

// How a parameter's value is bound: every backend sorts the values handed to it the same way, and
// differs only in what it makes of each kind.
enum class ParamKind {
    Null,
    DateTimeNumber,  // a TDateTime (double) for a date or time parameter
    Bcd,
    Integer,   // bool, int, uint, qlonglong
    Unsigned,  // qulonglong
    Double,
    Bytes,  // QByteArray
    DateTime,
    Date,
    Text,  // anything else, as its text
};
ParamKind KindOfParam(const QVariant& value, TFieldType type);
// Throws unless the values given match the statement's parameters in number.
void CheckParamCount(qsizetype expected, qsizetype given, const QString& sql);
// Seconds a connection waits for a server that does not answer: "LoginTimeout", 15 by default.
int LoginTimeoutSeconds(const QStringList& params);

}  // namespace platform::db
