#pragma once
// The text of a posted change: the INSERT, UPDATE or DELETE of one row of a dataset's update table,
// with its arguments, built from the columns and the server's dialect alone (no connection), and the
// statements that read the row back and undo the change where the server cannot do either itself.
#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/db/DbTypes.h"

namespace platform::db {

// How a server takes a posted change.
struct WriteDialect {
    enum Server {
        Firebird,   // RETURNING; a DML statement with RETURNING refuses to change more than one row
        SQLite,     // natively or through its ODBC driver: savepoints, rowid, last_insert_rowid()
        SqlServer,  // T-SQL through ODBC: [names], SAVE TRANSACTION, SCOPE_IDENTITY()
        Other,      // an ODBC server of no known dialect: "names", standard savepoints
    } server = Other;
    int sqlDialect = 3;  // Firebird: dialect 1 knows no quoted names
};

// One column of the update table that the dataset holds.
struct WriteColumn {
    QString name;
    TFieldType type = ftUnknown;
    bool key = false;       // of the key the row is found by (the primary key, or the host's KeyFields)
    bool assigned = false;  // given a value by the program (an insert, an update)
    QVariant value;         // the new value
    QVariant old;           // the value as read (an update, a delete)
    bool where = true;      // finds a row without key (a host may leave a column out of it)
};

enum class WriteKind { Insert, Modify, Delete };

struct WriteText {
    QString sql;  // empty: nothing to write (an update that sets no column)
    QVector<QVariant> args;
    QVector<TFieldType> types;
    // The statement gives the row as stored, one value per column in the order given.
    bool returnsRow = false;
    // The server itself refuses to change more than one row, undoing the statement.
    bool singleRow = false;
    // A server that leaves out the rows a view's triggers change (SQLite): the SELECT that counts the
    // rows the change would hit, run before it.
    QString countFirst;
    QVector<QVariant> countArgs;
    QVector<TFieldType> countTypes;
    // Where the program's own transaction holds the change: run before it (empty: nothing to run, the
    // statement itself sets its undo point), after it succeeded, and to undo it when it failed.
    QString savepoint, release, undo;
};

// The table is the name the backend gave (written in the dialect's form) unless asWritten, the text a
// host gave as it must stand in the statement.
struct WriteTable {
    QString name;
    bool asWritten = false;
    bool view = false;
};

// A name in the dialect's form: quoted where the dialect quotes; dialect 1 takes a plain name only
// (raises for one it cannot write).
QString WriteName(const QString& name, const WriteDialect& dialect);

// The statement of a change. A row without key is found by every column that holds a value read
// (blobs left out), compared as it was read. undoable: the change lands in a transaction the program
// holds, so a change refused after it ran must be undone by itself.
WriteText BuildWrite(WriteKind kind, const WriteTable& table, const QVector<WriteColumn>& columns,
                     const WriteDialect& dialect, bool undoable);

// The SELECT that reads an inserted or updated row back as stored, where the statement did not return
// it: by its key, by the row id SQLite gave, or by the key the server gave; empty when the row
// cannot be found again (a row without key on a server without row ids).
WriteText BuildReadBack(WriteKind kind, const WriteTable& table, const QVector<WriteColumn>& columns,
                        const WriteDialect& dialect);

}  // namespace platform::db
