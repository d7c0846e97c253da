#include "platform/db/WriteStatement.h"

#include <QRegularExpression>

#include <cmath>

#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"

namespace platform::db {

namespace {

// The undo point of a posted change inside the program's transaction.
const QLatin1String kUndoPoint("TABULIX_WRITE");

// Builds one statement's text and its arguments together.
struct Text {
    const WriteDialect& dialect;
    WriteText out;

    QString Name(const QString& name) const { return WriteName(name, dialect); }
    void Bind(const QVariant& value, TFieldType type)
    {
        out.args << value;
        out.types << type;
    }

    // "col = ?" for a value as it was read. SQLite keeps what its columns' declared types say only
    // loosely (a timestamp as text with or without milliseconds, a NUMERIC as a float with noise),
    // and the value read is that one rounded to the column's kind: it is compared the same way. Its
    // own text and number conversions are not exact to the last digit, nor are its ODBC driver's, so
    // numbers compare within what the reading rounded away.
    QString Equal(const WriteColumn& c, const QVariant& value)
    {
        const QString name = Name(c.name);
        if (!value.isValid() || value.isNull())
            return name + QStringLiteral(" IS NULL");
        if (dialect.server == WriteDialect::SQLite) {
            switch (c.type) {
            case ftTimeStamp:
            case ftDateTime:
                Bind(DateTimeToQDateTime(value.toDouble()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                     ftString);
                return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', %1) = ?").arg(name);
            case ftDate:
                Bind(DateTimeToQDate(value.toDouble()).toString(QStringLiteral("yyyy-MM-dd")), ftString);
                return QStringLiteral("date(%1) = ?").arg(name);
            case ftTime:
                Bind(DateTimeToQTime(value.toDouble()).toString(QStringLiteral("hh:mm:ss.zzz")), ftString);
                return QStringLiteral("strftime('%H:%M:%f', %1) = ?").arg(name);
            case ftBCD:
            case ftFMTBcd:
            case ftFloat:
            case ftCurrency: {
                const bool scaled = value.metaType() == QMetaType::fromType<TBcd>();
                const double d = scaled ? value.value<TBcd>().ToDouble() : value.toDouble();
                // Half a unit of the scale a scaled number was rounded to, and what a text of 15
                // digits (the ODBC driver's) loses.
                double within = std::fabs(d) * 1e-14;
                if (scaled)
                    within += 0.5 * std::pow(10.0, -value.value<TBcd>().Scale());
                Bind(d, ftFloat);
                Bind(within, ftFloat);
                return QStringLiteral("ABS(%1 - ?) <= ?").arg(name);
            }
            default:
                break;
            }
        }
        Bind(value, c.type);
        return name + QStringLiteral(" = ?");
    }

    // The row's key columns, or every column read but blobs where it has none.
    QString Where(const QVector<WriteColumn>& columns)
    {
        bool keyed = false;
        for (const WriteColumn& c : columns)
            keyed = keyed || c.key;
        QStringList conds;
        for (const WriteColumn& c : columns)
            if (keyed ? c.key : c.where && !IsBlobType(c.type))
                conds << Equal(c, c.old);
        if (conds.isEmpty())
            throw EDatabaseError(
                QStringLiteral("The row cannot be found again: it has no key and no column to compare"));
        return QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    }

    QString ColumnList(const QVector<WriteColumn>& columns) const
    {
        QStringList names;
        for (const WriteColumn& c : columns)
            names << Name(c.name);
        return names.join(QStringLiteral(", "));
    }
};

}  // namespace

QString WriteName(const QString& name, const WriteDialect& dialect)
{
    switch (dialect.server) {
    case WriteDialect::SqlServer: {
        QString quoted = name;
        quoted.replace(QLatin1Char(']'), QLatin1String("]]"));
        return QLatin1Char('[') + quoted + QLatin1Char(']');
    }
    case WriteDialect::Firebird:
        if (dialect.sqlDialect == 1) {
            // Dialect 1 reads a double-quoted text as a string: only a plain name can be written, and
            // the server keeps those upper-case (a name with small letters was made quoted).
            static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
            if (!plain.match(name).hasMatch())
                throw EDatabaseError(QStringLiteral("The name \"%1\" cannot be written in SQL dialect 1").arg(name));
            return name;
        }
        break;
    default:
        break;
    }
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

WriteText BuildWrite(WriteKind kind, const WriteTable& table, const QVector<WriteColumn>& columns,
                     const WriteDialect& dialect, bool undoable)
{
    Text t{dialect, {}};
    const QString target = table.asWritten ? table.name : t.Name(table.name);
    const bool firebird = dialect.server == WriteDialect::Firebird;
    QString sql;
    if (kind == WriteKind::Insert) {
        // Columns the program did not set are left out, so that the server's DEFAULT applies.
        QStringList cols, marks;
        for (const WriteColumn& c : columns) {
            if (!c.assigned)
                continue;
            cols << t.Name(c.name);
            marks << QStringLiteral("?");
            t.Bind(c.value, c.type);
        }
        sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(target, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else if (kind == WriteKind::Modify) {
        QStringList parts;
        for (const WriteColumn& c : columns) {
            if (!c.assigned)
                continue;
            parts << t.Name(c.name) + QStringLiteral(" = ?");
            t.Bind(c.value, c.type);
        }
        if (parts.isEmpty())
            return {};
        sql = QStringLiteral("UPDATE %1 SET %2").arg(target, parts.join(QStringLiteral(", "))) + t.Where(columns);
    } else {
        sql = QStringLiteral("DELETE FROM %1").arg(target) + t.Where(columns);
    }
    if (kind != WriteKind::Insert && table.view && dialect.server == WriteDialect::SQLite) {
        Text count{dialect, {}};
        t.out.countFirst = QStringLiteral("SELECT COUNT(*) FROM %1").arg(target) + count.Where(columns);
        t.out.countArgs = count.out.args;
        t.out.countTypes = count.out.types;
    }
    // Firebird returns the row as stored; a DML statement with RETURNING is a singleton there, which
    // the server refuses (and undoes) when it would change more rows.
    if (firebird && !columns.isEmpty()) {
        sql += QStringLiteral(" RETURNING ") +
               (kind == WriteKind::Delete ? t.Name(columns.first().name) : t.ColumnList(columns));
        t.out.returnsRow = kind != WriteKind::Delete;
        t.out.singleRow = kind != WriteKind::Insert;
    }
    if (dialect.server == WriteDialect::SqlServer) {
        // The row is read back in the statement's own batch: no round trip of its own, and the key the
        // server gave an insert is known only there.
        if (kind != WriteKind::Delete) {
            const WriteText back = BuildReadBack(kind, table, columns, dialect);
            if (!back.sql.isEmpty()) {
                sql += QStringLiteral("; ") + back.sql;
                t.out.args << back.args;
                t.out.types << back.types;
                t.out.returnsRow = true;
            }
        }
        // The undo point goes with the statement: no round trip of its own.
        if (undoable) {
            sql = QStringLiteral("SAVE TRANSACTION %1; ").arg(kUndoPoint) + sql;
            t.out.undo = QStringLiteral("ROLLBACK TRANSACTION %1").arg(kUndoPoint);
        }
    } else if (undoable && !t.out.singleRow && !(firebird && kind == WriteKind::Insert)) {
        t.out.savepoint = QStringLiteral("SAVEPOINT %1").arg(kUndoPoint);
        t.out.release = QStringLiteral("RELEASE SAVEPOINT %1").arg(kUndoPoint);
        t.out.undo = QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(kUndoPoint);
    }
    t.out.sql = sql;
    return t.out;
}

WriteText BuildReadBack(WriteKind kind, const WriteTable& table, const QVector<WriteColumn>& columns,
                        const WriteDialect& dialect)
{
    Text t{dialect, {}};
    if (columns.isEmpty() || kind == WriteKind::Delete)
        return {};
    const QString target = table.asWritten ? table.name : t.Name(table.name);
    QStringList conds;
    QString unknown;  // the key column whose value the server gives
    int keys = 0;
    for (const WriteColumn& c : columns) {
        if (!c.key)
            continue;
        ++keys;
        if (!c.value.isValid() || c.value.isNull()) {
            if (!unknown.isEmpty())
                return {};
            unknown = c.name;
            continue;
        }
        conds << t.Name(c.name) + QStringLiteral(" = ?");
        t.Bind(c.value, c.type);
    }
    const bool sqlite = dialect.server == WriteDialect::SQLite;
    if (kind == WriteKind::Insert && (keys == 0 || !unknown.isEmpty())) {
        // The row the insert made: SQLite's row id (an INTEGER PRIMARY KEY is that id), or the identity
        // SQL Server gave within the insert's batch.
        if (sqlite && (keys == 0 || keys == 1)) {
            conds = QStringList{QStringLiteral("rowid = last_insert_rowid()")};
            t.out.args.clear();
            t.out.types.clear();
        } else if (dialect.server == WriteDialect::SqlServer && !unknown.isEmpty()) {
            conds << t.Name(unknown) + QStringLiteral(" = SCOPE_IDENTITY()");
        } else {
            return {};
        }
    } else if (keys == 0 || !unknown.isEmpty()) {
        return {};
    }
    t.out.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                    .arg(t.ColumnList(columns), target, conds.join(QStringLiteral(" AND ")));
    t.out.returnsRow = true;
    return t.out;
}

}  // namespace platform::db
