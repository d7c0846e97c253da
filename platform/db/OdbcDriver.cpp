// ODBC through unixODBC (SQL Server through FreeTDS, or any other driver). Texts go through the
// wide (UTF-16) calls, so Turkish letters arrive as they are.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <QDateTime>
#include <QRegularExpression>

#include <memory>
#include <vector>

#include "platform/core/Bcd.h"
#include "platform/core/DateTime.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/KeptBytes.h"
#include "platform/db/OdbcClient.h"

namespace platform::db {
namespace {

// Wide and every fromUtf16 cast below rely on SQLWCHAR being two bytes, like QString's units.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's SQLWCHAR is UTF-16");

// One extra zero unit ends the text, for calls given SQL_NTS.
std::vector<SQLWCHAR> Wide(const QString& text)
{
    std::vector<SQLWCHAR> w(text.size() + 1, 0);
    std::copy(text.utf16(), text.utf16() + text.size(), w.begin());
    return w;
}

struct Diagnostic {
    QString message;
    QString state;
    SQLINTEGER native = 0;
};

// Reads diagnostic records from 1 until the call fails, which it does after the last one; the
// state and native code come from the first record, the message from every record, one per line.
Diagnostic Diagnose(SQLSMALLINT handleType, SQLHANDLE handle)
{
    Diagnostic d;
    QStringList messages;
    for (SQLSMALLINT rec = 1;; ++rec) {
        SQLWCHAR state[6] = {0};
        SQLWCHAR text[1024] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        const SQLRETURN rc = Odbc().SQLGetDiagRecW(handleType, handle, rec, state, &native, text, 1024, &len);
        if (!SQL_SUCCEEDED(rc))
            break;
        if (rec == 1) {
            // The SQLSTATE is five characters; the sixth slot holds the terminator.
            d.state = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
            d.native = native;
        }
        // len may exceed the buffer when the message was cut, so it is bounded to the 1023 units
        // left besides the terminator.
        messages << QString::fromUtf16(reinterpret_cast<const char16_t*>(text), qMin<int>(len, 1023));
    }
    d.message = messages.join(QLatin1Char('\n'));
    // A handle with no records still gives a message.
    if (d.message.isEmpty())
        d.message = QStringLiteral("ODBC error");
    return d;
}

[[noreturn]] void Throw(const Diagnostic& d, const QString& sql)
{
    // These SQLSTATEs of class 08 are raised as EDBConnectionLost, with the same closing phrase
    // that Firebird errors get.
    if (d.state == QLatin1String("08S01") || d.state == QLatin1String("08003") || d.state == QLatin1String("08007")) {
        QString message = d.message;
        if (!message.contains(QLatin1String("connection lost"), Qt::CaseInsensitive))
            message += QStringLiteral("\nconnection lost to database");
        throw EDBConnectionLost(message, sql, d.native);
    }
    throw EDatabaseError(d.message, sql, d.native);
}

[[noreturn]] void Raise(SQLSMALLINT handleType, SQLHANDLE handle, const QString& sql)
{
    Throw(Diagnose(handleType, handle), sql);
}

TFieldType TypeOfSql(SQLSMALLINT t, SQLULEN size, SQLSMALLINT digits)
{
    switch (t) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // Character columns under 8000 in size are strings; size 0 and larger sizes are memos,
        // e.g. size 255 gives ftString and size 8000 gives ftMemo.
        return size > 0 && size < 8000 ? ftString : ftMemo;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return ftMemo;
    case SQL_SMALLINT:
    case SQL_TINYINT:
        return ftSmallint;
    case SQL_INTEGER:
        return ftInteger;
    case SQL_BIGINT:
        return ftLargeint;
    case SQL_BIT:
        return ftBoolean;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // For these types size is the precision and digits the scale, and ScaledNumberType picks
        // the field type from both.
        return ScaledNumberType(int(size), digits);
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return ftFloat;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return ftDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
    case -154:  // SQL Server's TIME with fractions (SQL_SS_TIME2)
        return ftTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return ftTimeStamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return ftBlob;
    default:
        // Any other type is read as text.
        return ftString;
    }
}

// What a statement shares with its session: how often the session has changed the schema, and
// whether its driver describes a statement's result when preparing it (SQLite's does; a SQL Server
// batch is known only once it runs).
struct OdbcSchema {
    // Raised by each schema-changing statement the session runs; each statement compares it with
    // the value it saw at prepare time.
    quint64 changes = 0;
    // Set from the DBMS name at connect; true only for SQLite.
    bool describedAtPrepare = false;
    SQLHDBC dbc = nullptr;
    // Kept prepared between calls to Version and freed by Release.
    SQLHSTMT versionStmt = nullptr;

    // Such a driver keeps its description while the engine runs the statement as the schema is now,
    // also after another connection changed it: the database's schema version (SQLite's PRAGMA
    // schema_version, one small statement kept prepared) tells when it must be prepared again. 0
    // for a driver that describes what it runs.
    qint64 Version()
    {
        // Also 0 when the session is not connected, since Release clears dbc.
        if (!describedAtPrepare || !dbc)
            return 0;
        if (!versionStmt) {
            std::vector<SQLWCHAR> text = Wide(QStringLiteral("PRAGMA schema_version"));
            // Any failure to make or prepare the query gives 0, and Release below clears dbc, so
            // later calls return 0 at once without trying again.
            if (!SQL_SUCCEEDED(Odbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc, &versionStmt))) {
                versionStmt = nullptr;
                return 0;
            }
            if (!SQL_SUCCEEDED(Odbc().SQLPrepareW(versionStmt, text.data(), SQL_NTS))) {
                Release();
                return 0;
            }
        }
        SQLBIGINT version = 0;
        SQLLEN ind = 0;
        // A failed execute or fetch leaves version at 0.
        if (SQL_SUCCEEDED(Odbc().SQLExecute(versionStmt)) && SQL_SUCCEEDED(Odbc().SQLFetch(versionStmt)))
            Odbc().SQLGetData(versionStmt, 1, SQL_C_SBIGINT, &version, sizeof version, &ind);
        // The cursor is closed so the same prepared query can run again on the next call.
        Odbc().SQLFreeStmt(versionStmt, SQL_CLOSE);
        return qint64(version);
    }
    // The engine learns the new schema only when a statement reads the database, not when one is
    // prepared: one reads it before the text is prepared again.
    void Reload()
    {
        // A throwaway statement whose results are not looked at; running it is enough for the
        // engine to read the schema.
        SQLHSTMT stmt = nullptr;
        if (!dbc || !SQL_SUCCEEDED(Odbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)))
            return;
        std::vector<SQLWCHAR> text = Wide(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        if (SQL_SUCCEEDED(Odbc().SQLPrepareW(stmt, text.data(), SQL_NTS)))
            Odbc().SQLExecute(stmt);
        // The handle is freed whether or not the statement ran.
        Odbc().SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    void Release()
    {
        if (versionStmt)
            Odbc().SQLFreeHandle(SQL_HANDLE_STMT, versionStmt);
        // dbc is cleared too, so Version and Reload do nothing until Open sets it again.
        versionStmt = nullptr;
        dbc = nullptr;
    }
};

// Whether a statement changes the schema, by its first word (blanks and comments before it skipped).
bool ChangesSchema(const QString& sql)
{
    static const QRegularExpression first(QStringLiteral(R"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?\*/)*(\w+))"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QString word = first.match(sql).captured(1).toUpper();
    // Text without any word gives an empty capture, which counts as no schema change.
    return word == QLatin1String("CREATE") || word == QLatin1String("ALTER") || word == QLatin1String("DROP") ||
           word == QLatin1String("RECREATE") || word == QLatin1String("RENAME");
}

class OdbcStatement : public Statement {
public:
    // The schema object is shared with the session and with the session's other statements.
    OdbcStatement(SQLHDBC dbc, const QString& sql, std::shared_ptr<OdbcSchema> schema)
        : dbc_(dbc), sql_(sql), schema_(std::move(schema)), changesSchema_(ChangesSchema(sql))
    {
        // Some drivers end the text at a NUL even when given its length: the rest would go unseen.
        if (sql.contains(QChar(0)))
            throw EDatabaseError(QStringLiteral("ODBC: the text holds a NUL character"), sql_);
        // Without a statement handle, the connection handle's diagnostics are raised.
        if (!SQL_SUCCEEDED(Odbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_)))
            Raise(SQL_HANDLE_DBC, dbc, sql);
        try {
            PrepareText();
        } catch (const EDatabaseError&) {
            // No destructor runs for a statement that is not made: free its handle here.
            Odbc().SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
            stmt_ = nullptr;
            throw;
        }
    }
    ~OdbcStatement() override
    {
        if (stmt_)
            Odbc().SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
    }

    int ParamCount() const override { return paramCount_; }
    // Only a driver that describes at prepare sets this; for others it stays false.
    bool ReturnsNoRows() const override { return noResultAtPrepare_; }

    void Execute(const QVector<QVariant>& values, const QVector<TFieldType>& types) override
    {
        // Closing the cursor and dropping the old bindings lets the same handle run again with new
        // values.
        Odbc().SQLFreeStmt(stmt_, SQL_CLOSE);
        Odbc().SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
        // The driver keeps what it learnt at prepare time (the columns of "*", of a view): after the
        // session or another connection changed the schema the text is prepared again (a statement
        // without result columns has nothing to describe; the engine runs it as the schema is now).
        if (preparedAt_ != schema_->changes) {
            // The session ran a schema change since this text was prepared.
            PrepareText();
        } else if (!noResultAtPrepare_ && versionAt_ != schema_->Version()) {
            // Reload comes first, because the engine learns the new schema only when a statement
            // reads the database.
            schema_->Reload();
            PrepareText();
        }
        // CheckParamCount compares the prepared count with the number of values given.
        CheckParamCount(paramCount_, values.size(), sql_);
        // One buffer and one length per parameter, kept in the statement because the driver reads
        // them at SQLExecute, after BindParam has returned.
        buffers_.assign(values.size(), {});
        lengths_.assign(values.size(), 0);
        // A value without a type gets ftUnknown.
        for (int i = 0; i < values.size(); ++i)
            BindParam(i, values.at(i), types.value(i, ftUnknown));
        const SQLRETURN rc = Odbc().SQLExecute(stmt_);
        // SQL_NO_DATA, as from an UPDATE that matched no row, is not an error.
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            Raise(SQL_HANDLE_STMT, stmt_, sql_);
        if (changesSchema_)
            preparedAt_ = ++schema_->changes;
        // A batch gives one result per statement: row counts come first (SET NOCOUNT OFF, or an
        // INSERT before the SELECT of a generator batch); the first result set is the one to read.
        rowsAffected_ = 0;
        // E.g. a batch "INSERT ...; SELECT ..." gives a row count of 1, added to rowsAffected_,
        // and then the SELECT's columns, where the loop stops.
        for (;;) {
            Describe();
            if (!columns_.isEmpty())
                break;
            SQLLEN rows = 0;
            Odbc().SQLRowCount(stmt_, &rows);
            // A count of 0 or below (a driver that does not know it) adds nothing.
            if (rows > 0)
                rowsAffected_ += rows;
            if (!NextResult())
                break;
        }
    }

    const QVector<ColumnInfo>& Columns() const override { return columns_; }

    bool Fetch(QVector<QVariant>& row) override
    {
        // A statement without columns, or whose rows are used up, returns false at once.
        if (columns_.isEmpty())
            return false;
        const SQLRETURN rc = Odbc().SQLFetch(stmt_);
        if (rc == SQL_NO_DATA) {
            // The rest of the batch runs now: its errors are raised, never lost.
            columns_.clear();
            // columns_ is cleared first, so each later Fetch returns false without calling the
            // driver.
            while (NextResult()) {}
            return false;
        }
        if (!SQL_SUCCEEDED(rc))
            Raise(SQL_HANDLE_STMT, stmt_, sql_);
        // Every column is read in order through Read, by its described type.
        row.resize(columns_.size());
        for (int i = 0; i < columns_.size(); ++i)
            row[i] = Read(i);
        return true;
    }

    qint64 RowsAffected() const override { return rowsAffected_; }

    void CloseCursor() override
    {
        // Frees the cursor only; the prepared text stays for another Execute.
        Odbc().SQLFreeStmt(stmt_, SQL_CLOSE);
        columns_.clear();
    }

private:
    void PrepareText()
    {
        std::vector<SQLWCHAR> text = Wide(sql_);
        // A failure in the constructor frees the handle there; a failure while preparing again in
        // Execute leaves it to the destructor.
        if (!SQL_SUCCEEDED(Odbc().SQLPrepareW(stmt_, text.data(), SQL_NTS)))
            Raise(SQL_HANDLE_STMT, stmt_, sql_);
        // Both markers that Execute compares before running again.
        preparedAt_ = schema_->changes;
        versionAt_ = schema_->Version();
        SQLSMALLINT n = 0;
        Odbc().SQLNumParams(stmt_, &n);
        paramCount_ = n;
        if (schema_->describedAtPrepare) {
            SQLSMALLINT columns = 0;
            // A text that changes the schema is never marked as returning no rows, even when it
            // has no columns.
            noResultAtPrepare_ =
                SQL_SUCCEEDED(Odbc().SQLNumResultCols(stmt_, &columns)) && columns == 0 && !changesSchema_;
        }
    }

    // Moves to the next result of a batch; false when there is none. An error of a later statement
    // is raised.
    bool NextResult()
    {
        const SQLRETURN rc = Odbc().SQLMoreResults(stmt_);
        if (rc == SQL_NO_DATA)
            return false;
        if (!SQL_SUCCEEDED(rc))
            Raise(SQL_HANDLE_STMT, stmt_, sql_);
        return true;
    }

    void BindParam(int i, const QVariant& v, TFieldType type)
    {
        std::vector<char>& buf = buffers_[i];
        SQLLEN& len = lengths_[i];
        SQLSMALLINT cType = SQL_C_WCHAR, sqlType = SQL_WVARCHAR;
        SQLULEN column = 0;
        SQLSMALLINT digits = 0;
        // store copies the value into this parameter's own buffer and sets len to its size in
        // bytes.
        auto store = [&](const void* data, size_t size) {
            buf.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
            len = SQLLEN(size);
        };
        const ParamKind kind = KindOfParam(v, type);
        if (kind == ParamKind::Null) {
            len = SQL_NULL_DATA;
            // A NULL still gets an 8-byte buffer, so buf.data() points to memory.
            buf.assign(8, 0);
            // SQL Server converts a NULL text to every type but the binary ones.
            const bool binary = type == ftBlob || type == ftGraphic || type == ftBytes;
            cType = binary ? SQL_C_BINARY : SQL_C_CHAR;
            sqlType = binary ? SQL_VARBINARY : SQL_VARCHAR;
            column = 1;
        } else if (kind == ParamKind::DateTimeNumber) {
            // The day number becomes a timestamp struct, milliseconds times 1,000,000 as the
            // fraction in nanoseconds: 250 ms gives 250000000.
            const QDateTime dt = DateTimeToQDateTime(v.toDouble());
            SQL_TIMESTAMP_STRUCT ts{};
            ts.year = SQLSMALLINT(dt.date().year());
            ts.month = SQLUSMALLINT(dt.date().month());
            ts.day = SQLUSMALLINT(dt.date().day());
            ts.hour = SQLUSMALLINT(dt.time().hour());
            ts.minute = SQLUSMALLINT(dt.time().minute());
            ts.second = SQLUSMALLINT(dt.time().second());
            ts.fraction = SQLUINTEGER(dt.time().msec()) * 1000000u;
            store(&ts, sizeof ts);
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            // Size 23 with 3 fraction digits is the width of "yyyy-mm-dd hh:mm:ss.fff".
            column = 23;
            digits = 3;
        } else if (kind == ParamKind::Bcd) {
            // Exact, as text: the server reads the digits into its DECIMAL.
            const TBcd bcd = v.value<TBcd>();
            const QByteArray text = bcd.ToString().toLatin1();
            store(text.constData(), size_t(text.size()));
            // The NUL goes on after len was set, so len leaves it out while the buffer ends as a C
            // string.
            buf.push_back(0);
            cType = SQL_C_CHAR;
            sqlType = SQL_DECIMAL;
            // Declared with 18 digits and the value's own scale.
            column = 18;
            digits = SQLSMALLINT(bcd.Scale());
        } else {
            switch (kind) {
            case ParamKind::Integer: {
                // Every integer kind is bound as a 64-bit value.
                const SQLBIGINT x = v.toLongLong();
                store(&x, sizeof x);
                cType = SQL_C_SBIGINT;
                sqlType = SQL_BIGINT;
                break;
            }
            case ParamKind::Double: {
                const double d = v.toDouble();
                store(&d, sizeof d);
                cType = SQL_C_DOUBLE;
                sqlType = SQL_DOUBLE;
                break;
            }
            case ParamKind::Bytes: {
                const QByteArray b = v.toByteArray();
                store(b.constData(), size_t(b.size()));
                cType = SQL_C_BINARY;
                sqlType = SQL_LONGVARBINARY;
                // The size is at least 1, also for empty bytes.
                column = SQLULEN(qMax<qsizetype>(1, b.size()));
                break;
            }
            default: {
                const QString s = v.toString();
                // The driver ends the value at a NUL: "a\0b" would be stored as "a".
                if (s.contains(QChar(0)))
                    throw EDatabaseError(
                        QStringLiteral("ODBC: the value of parameter %1 holds a NUL character").arg(i + 1), sql_);
                // keptBytes is false: every unpaired surrogate, kept bytes included, is refused
                // here.
                CheckWholeCharacters(s, sql_, false);
                // The length is in bytes, two per unit; the two zero bytes pushed after it end the
                // wide string without counting in len.
                store(s.utf16(), size_t(s.size()) * sizeof(SQLWCHAR));
                buf.push_back(0);
                buf.push_back(0);
                column = SQLULEN(qMax<qsizetype>(1, s.size()));
                // A text of 4001 units is bound as SQL_WLONGVARCHAR, one of 4000 as SQL_WVARCHAR.
                sqlType = s.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            }
            }
        }
        // ODBC numbers parameters from 1.
        if (!SQL_SUCCEEDED(Odbc().SQLBindParameter(stmt_, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, cType, sqlType, column,
                                                   digits, buf.data(), SQLLEN(buf.size()), &len)))
            Raise(SQL_HANDLE_STMT, stmt_, sql_);
    }

    void Describe()
    {
        // Called for each result of a batch; an empty list means the current result has no
        // columns.
        columns_.clear();
        SQLSMALLINT n = 0;
        Odbc().SQLNumResultCols(stmt_, &n);
        for (SQLSMALLINT i = 1; i <= n; ++i) {
            SQLWCHAR name[256] = {0};
            SQLSMALLINT nameLen = 0, sqlType = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            Odbc().SQLDescribeColW(stmt_, i, name, 256, &nameLen, &sqlType, &size, &digits, &nullable);
            ColumnInfo c;
            // nameLen counts characters and may exceed the buffer when the name was cut, so it is
            // bounded to 255.
            c.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(name), qMin<int>(nameLen, 255));
            c.type = TypeOfSql(sqlType, size, digits);
            // When the type is a BCD type, size holds the scale (from digits) and precision the
            // declared digits: DECIMAL(12,2) gives size 2 and precision 12; for strings size is
            // the length.
            c.size = c.type == ftString ? int(size) : (IsBcdType(c.type) ? digits : 0);
            c.precision = IsBcdType(c.type) ? int(size) : 0;
            // Only SQL_NO_NULLS makes the field required; an unknown nullability does not.
            c.required = nullable == SQL_NO_NULLS;
            SQLWCHAR table[256] = {0}, base[256] = {0};
            SQLSMALLINT tl = 0, bl = 0;
            if (SQL_SUCCEEDED(
                    Odbc().SQLColAttributeW(stmt_, i, SQL_DESC_BASE_TABLE_NAME, table, sizeof table, &tl, nullptr)))
                c.table = QString::fromUtf16(reinterpret_cast<const char16_t*>(table), qMin<int>(tl / 2, 255));
            if (SQL_SUCCEEDED(
                    Odbc().SQLColAttributeW(stmt_, i, SQL_DESC_BASE_COLUMN_NAME, base, sizeof base, &bl, nullptr)))
                c.column = QString::fromUtf16(reinterpret_cast<const char16_t*>(base), qMin<int>(bl / 2, 255));
            // A column without a base column name, such as an expression, takes its result name.
            if (c.column.isEmpty())
                c.column = c.name;
            // Only a column of a known table that was not already described as a scaled number
            // asks the catalog.
            if (!IsBcdType(c.type) && !c.table.isEmpty())
                ScaleFromCatalog(i, c);
            columns_ << c;
        }
    }

    // Some drivers (SQLite's) describe a NUMERIC(p,s) column as a double or a text while its type
    // name says NUMERIC: the catalog's declared type gives the digits and the scale.
    void ScaleFromCatalog(SQLSMALLINT i, ColumnInfo& c)
    {
        SQLWCHAR typeName[128] = {0};
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(
                Odbc().SQLColAttributeW(stmt_, i, SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &len, nullptr)))
            return;
        const QString declared =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(typeName), qMin<int>(len / 2, 127));
        // Only a declared NUMERIC or DECIMAL type goes on to the catalog query.
        if (!declared.startsWith(QLatin1String("NUMERIC"), Qt::CaseInsensitive) &&
            !declared.startsWith(QLatin1String("DECIMAL"), Qt::CaseInsensitive))
            return;
        SQLHSTMT catalog = nullptr;
        if (!SQL_SUCCEEDED(Odbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &catalog)))
            return;
        // The table and column names come from the result description; no catalog or schema is
        // given.
        std::vector<SQLWCHAR> table = Wide(c.table), column = Wide(c.column);
        QString full;
        if (SQL_SUCCEEDED(
                Odbc().SQLColumnsW(catalog, nullptr, 0, nullptr, 0, table.data(), SQL_NTS, column.data(), SQL_NTS)) &&
            SQL_SUCCEEDED(Odbc().SQLFetch(catalog))) {
            SQLWCHAR text[128] = {0};
            SQLLEN ind = 0;
            // Column 6 of SQLColumns' result is TYPE_NAME, the declared type, such as
            // "NUMERIC(10,2)".
            if (SQL_SUCCEEDED(Odbc().SQLGetData(catalog, 6, SQL_C_WCHAR, text, sizeof text, &ind)) && ind > 0)
                full = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), qMin<int>(int(ind / 2), 127));
        }
        Odbc().SQLFreeHandle(SQL_HANDLE_STMT, catalog);
        // Captures the precision and an optional scale in parentheses: "NUMERIC(10, 2)" gives 10
        // and 2, "NUMERIC(8)" gives scale 0; a type without parentheses keeps the driver's
        // description.
        static const QRegularExpression digits(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
        const auto m = digits.match(full);
        if (!m.hasMatch())
            return;
        const int precision = m.captured(1).toInt();
        // The scale is bounded to 0..TBcd::MaxScale.
        const int scale = qBound(0, m.captured(2).toInt(), TBcd::MaxScale);
        c.type = ScaledNumberType(precision, scale);
        c.size = IsBcdType(c.type) ? scale : 0;
        c.precision = IsBcdType(c.type) ? precision : 0;
    }

    QVariant Read(int i)
    {
        const SQLUSMALLINT col = SQLUSMALLINT(i + 1);
        const TFieldType t = columns_.at(i).type;
        SQLLEN ind = 0;
        switch (t) {
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
        case ftBoolean: {
            SQLBIGINT x = 0;
            if (!SQL_SUCCEEDED(Odbc().SQLGetData(stmt_, col, SQL_C_SBIGINT, &x, sizeof x, &ind)))
                Raise(SQL_HANDLE_STMT, stmt_, sql_);
            if (ind == SQL_NULL_DATA)
                return QVariant();
            // A boolean is read as an integer; any nonzero value is true.
            return t == ftBoolean ? QVariant(x != 0) : QVariant(qlonglong(x));
        }
        case ftFMTBcd:
        case ftBCD: {
            // As text, so that no digit passes through a double.
            const QVariant text = ReadLong(col, SQL_C_WCHAR);
            if (text.isNull())
                return QVariant();
            TBcd bcd;
            if (!TBcd::TryParse(text.toString(), bcd))
                throw EDatabaseError(QStringLiteral("'%1' is not a number").arg(text.toString()), sql_);
            // Rescaled to the column's scale, which BCD columns keep in size.
            return QVariant::fromValue(bcd.Rescaled(columns_.at(i).size));
        }
        case ftFloat: {
            double d = 0;
            if (!SQL_SUCCEEDED(Odbc().SQLGetData(stmt_, col, SQL_C_DOUBLE, &d, sizeof d, &ind)))
                Raise(SQL_HANDLE_STMT, stmt_, sql_);
            return ind == SQL_NULL_DATA ? QVariant() : QVariant(d);
        }
        case ftTime: {
            // Read as text: ODBC's conversion of a time to a timestamp sets the fraction to zero.
            const QVariant text = ReadLong(col, SQL_C_WCHAR);
            if (text.isNull())
                return QVariant();
            // E.g. "1900-01-01 12:30:00.250" keeps "12:30:00.250", the part after the last space
            // or T.
            QString t = text.toString().trimmed();
            const qsizetype gap = t.lastIndexOf(QRegularExpression(QStringLiteral("[ T]")));
            if (gap >= 0)
                t = t.mid(gap + 1);  // a time kept with a date
            const QTime time = QTime::fromString(t, Qt::ISODateWithMs);
            if (!time.isValid())
                throw EDatabaseError(QStringLiteral("'%1' is not a valid time").arg(text.toString()), sql_);
            // The time as a fraction of a day: 12:00:00 gives 0.5.
            return time.msecsSinceStartOfDay() / double(kMSecsPerDay);
        }
        case ftDate:
        case ftDateTime:
        case ftTimeStamp: {
            SQL_TIMESTAMP_STRUCT ts{};
            if (!SQL_SUCCEEDED(Odbc().SQLGetData(stmt_, col, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind)))
                Raise(SQL_HANDLE_STMT, stmt_, sql_);
            if (ind == SQL_NULL_DATA)
                return QVariant();
            const QDateTime dt(QDate(ts.year, ts.month, ts.day),
                               QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000u)));
            return QDateTimeToDateTime(dt);
        }
        case ftBlob:
        case ftBytes:
            return ReadLong(col, SQL_C_BINARY);
        default:
            return ReadLong(col, SQL_C_WCHAR);
        }
    }

    QVariant ReadLong(SQLUSMALLINT col, SQLSMALLINT cType)
    {
        QByteArray bytes;
        char chunk[8192];
        // A wide chunk ends with a two-byte terminator that is not data; binary chunks have none.
        const int terminator = cType == SQL_C_WCHAR ? 2 : 0;
        for (;;) {
            SQLLEN ind = 0;
            const SQLRETURN rc = Odbc().SQLGetData(stmt_, col, cType, chunk, sizeof chunk, &ind);
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                Raise(SQL_HANDLE_STMT, stmt_, sql_);
            if (ind == SQL_NULL_DATA)
                return QVariant();
            // When the value does not fit, the driver fills the chunk and reports what remains (or
            // SQL_NO_TOTAL); only the filled part less the terminator is data. 20000 bytes of text
            // come as 8190, 8190 and 3620.
            const qsizetype got = (ind == SQL_NO_TOTAL || ind > SQLLEN(sizeof chunk) - terminator)
                                      ? qsizetype(sizeof chunk) - terminator
                                      : ind;
            bytes.append(chunk, got);
            // SQL_SUCCESS means the last part was read; SQL_SUCCESS_WITH_INFO means more remains.
            if (rc == SQL_SUCCESS)
                break;
        }
        // Binary data goes back as a QByteArray.
        if (cType == SQL_C_BINARY)
            return bytes;
        // As the units came: QString::fromUtf16 would drop a U+FEFF at the start of the text.
        return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    }

    SQLHDBC dbc_;
    SQLHSTMT stmt_ = nullptr;
    QString sql_;
    std::shared_ptr<OdbcSchema> schema_;
    quint64 preparedAt_ = 0;  // the session's schema changes when the text was prepared
    qint64 versionAt_ = 0;    // and the database's schema version
    bool changesSchema_ = false;
    bool noResultAtPrepare_ = false;
    int paramCount_ = 0;
    std::vector<std::vector<char>> buffers_;
    std::vector<SQLLEN> lengths_;
    QVector<ColumnInfo> columns_;
    qint64 rowsAffected_ = 0;
};

// A value of a connection string: in braces, with "}" doubled, when it holds what would end or open
// one (";", braces or blanks at its edges), so that it can never end early or add attributes.
QString ConnectionStringValue(const QString& value)
{
    // Plain values pass unchanged; "a;b" becomes "{a;b}" and "x}y" becomes "{x}}y}".
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
                       !value.contains(QLatin1Char('}')) && value.trimmed() == value;
    if (plain)
        return value;
    QString braced = value;
    braced.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + braced + QLatin1Char('}');
}

class OdbcSession : public Session {
public:
    // defaultDriver_ names the driver when neither ConnectionString nor ODBCDriver is given.
    explicit OdbcSession(const QString& defaultDriver) : defaultDriver_(defaultDriver) {}
    ~OdbcSession() override { Close(); }

    void Open(const QStringList& params) override
    {
        // A ConnectionString is used as it is, and the other parameters are then ignored.
        QString connect = ParamValue(params, QStringLiteral("ConnectionString"));
        if (connect.isEmpty()) {
            // Built from the usual parameters; ODBCDriver names the driver ("SQLite3", "FreeTDS").
            QStringList parts;
            auto add = [&](const char* key, const QString& value) {
                // Empty values are left out: Server "srv" and Database "db" give
                // "DRIVER=...;SERVER=srv;DATABASE=db".
                if (!value.isEmpty())
                    parts << QString::fromLatin1(key) + QLatin1Char('=') + ConnectionStringValue(value);
            };
            const QString driver = ParamValue(params, QStringLiteral("ODBCDriver"));
            add("DRIVER", driver.isEmpty() ? defaultDriver_ : driver);
            add("SERVER", ParamValue(params, QStringLiteral("Server")));
            add("DATABASE", ParamValue(params, QStringLiteral("Database")));
            add("UID", ParamValue(params, QStringLiteral("User_Name")));
            add("PWD", ParamValue(params, QStringLiteral("Password")));
            connect = parts.join(QLatin1Char(';'));
        }
        Odbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        // ODBC 3 behaviour is set on the environment before the connection handle is made from it.
        Odbc().SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        Odbc().SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        // A server that does not answer ends the login after LoginTimeout seconds.
        const SQLULEN timeout = SQLULEN(LoginTimeoutSeconds(params));
        // The same seconds bound the login and later requests on the connection.
        Odbc().SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), 0);
        Odbc().SQLSetConnectAttr(dbc_, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(timeout), 0);
        std::vector<SQLWCHAR> text = Wide(connect);
        SQLWCHAR out[1024];
        SQLSMALLINT outLen = 0;
        const SQLRETURN rc =
            Odbc().SQLDriverConnectW(dbc_, nullptr, text.data(), SQL_NTS, out, 1024, &outLen, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc)) {
            // The diagnostics are read before Close frees the handle they belong to.
            const Diagnostic d = Diagnose(SQL_HANDLE_DBC, dbc_);
            Close();
            throw EDatabaseError(d.message, QString(), d.native);
        }
        connected_ = true;
        // Statements reach the connection through the shared schema object for the version query
        // and the reload.
        schema_->dbc = dbc_;
        SQLWCHAR dbms[64] = {0};
        SQLSMALLINT dbmsLen = 0;
        if (SQL_SUCCEEDED(Odbc().SQLGetInfoW(dbc_, SQL_DBMS_NAME, dbms, sizeof dbms, &dbmsLen))) {
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(dbms), qMin<int>(dbmsLen / 2, 63));
            // Only SQLite's driver counts as describing at prepare; the same name picks the write
            // dialect, and when SQLGetInfoW fails both keep their defaults.
            schema_->describedAtPrepare = name.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive);
            dialect_.server = schema_->describedAtPrepare ? WriteDialect::SQLite
                              : name.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive)
                                  ? WriteDialect::SqlServer
                                  : WriteDialect::Other;
        }
    }

    void Close() override
    {
        // Frees the kept version query while its connection handle is still valid.
        schema_->Release();
        if (connected_) {
            // A transaction still open is rolled back before disconnecting.
            if (inTransaction_)
                Odbc().SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
            Odbc().SQLDisconnect(dbc_);
        }
        if (dbc_)
            Odbc().SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        if (env_)
            Odbc().SQLFreeHandle(SQL_HANDLE_ENV, env_);
        // Every handle is cleared, so a second Close, as the destructor makes after an explicit
        // one, finds nothing to free.
        dbc_ = env_ = nullptr;
        connected_ = inTransaction_ = false;
    }

    bool InTransaction() const override { return inTransaction_; }

    void StartTransaction() override
    {
        // Turning autocommit off starts the transaction; End turns it on again.
        if (!SQL_SUCCEEDED(Odbc().SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                                    reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
            Raise(SQL_HANDLE_DBC, dbc_, QString());
        inTransaction_ = true;
    }

    void Commit(bool retaining) override { End(SQL_COMMIT, retaining); }
    void Rollback(bool retaining) override { End(SQL_ROLLBACK, retaining); }

    std::unique_ptr<Statement> Prepare(const QString& sql) override
    {
        // Each statement shares the session's schema object.
        return std::make_unique<OdbcStatement>(dbc_, sql, schema_);
    }

    // SQL Server without MARS keeps one pending result per connection.
    bool ConcurrentCursors() const override { return false; }
    WriteDialect Dialect() const override { return dialect_; }

    QStringList PrimaryKey(const QString& table) override
    {
        SQLHSTMT stmt = nullptr;
        Odbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt);
        std::vector<SQLWCHAR> name = Wide(table);
        QMap<int, QString> ordered;
        // Only the table name is given, without catalog or schema.
        if (SQL_SUCCEEDED(Odbc().SQLPrimaryKeysW(stmt, nullptr, 0, nullptr, 0, name.data(), SQL_NTS))) {
            while (SQL_SUCCEEDED(Odbc().SQLFetch(stmt))) {
                SQLWCHAR column[256] = {0};
                SQLLEN ind = 0;
                SQLSMALLINT seq = 0;
                SQLLEN seqInd = 0;
                Odbc().SQLGetData(stmt, 4, SQL_C_WCHAR, column, sizeof column, &ind);
                // In SQLPrimaryKeys' result column 4 is COLUMN_NAME and column 5 KEY_SEQ; the map
                // orders the key columns by KEY_SEQ.
                Odbc().SQLGetData(stmt, 5, SQL_C_SSHORT, &seq, sizeof seq, &seqInd);
                if (ind > 0)
                    ordered.insert(
                        seq, QString::fromUtf16(reinterpret_cast<const char16_t*>(column), qMin<int>(ind / 2, 255)));
            }
        }
        Odbc().SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        // A table without a key, or a failed call, gives an empty list.
        return ordered.values();
    }

private:
    void End(SQLSMALLINT kind, bool retaining)
    {
        if (!SQL_SUCCEEDED(Odbc().SQLEndTran(SQL_HANDLE_DBC, dbc_, kind)))
            Raise(SQL_HANDLE_DBC, dbc_, QString());
        // With retaining, autocommit stays off, so a new transaction goes on at once on the same
        // connection.
        if (!retaining) {
            Odbc().SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
            inTransaction_ = false;
        }
    }

    QString defaultDriver_;
    // One schema object per session, made with it and shared with every statement it prepares.
    std::shared_ptr<OdbcSchema> schema_ = std::make_shared<OdbcSchema>();
    SQLHENV env_ = nullptr;
    SQLHDBC dbc_ = nullptr;
    bool connected_ = false;
    bool inTransaction_ = false;
    WriteDialect dialect_;
};

}  // namespace

std::unique_ptr<Session> CreateOdbcSession(const QString& defaultDriver)
{
    // The session does not connect until Open is called.
    return std::make_unique<OdbcSession>(defaultDriver);
}

}  // namespace platform::db
