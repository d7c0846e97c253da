// SQLite through libsqlite3. Dates are kept as text "yyyy-MM-dd hh:mm:ss.zzz" in columns declared
// DATE, TIME, DATETIME or TIMESTAMP; NUMERIC(p,s) and DECIMAL(p,s) are scaled numbers (SQLite itself
// keeps them as integers or as doubles of 15 digits); other declared types map by SQLite's affinity
// rules.
#include <sqlite3.h>

#include <QDateTime>

#include <cmath>

#include "platform/core/Bcd.h"
#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "platform/db/BuiltInDrivers.h"
#include "platform/db/KeptBytes.h"
#include "platform/db/SQLiteClient.h"

namespace platform::db {
namespace {

// Maps a declared type to a field type, filling size and precision; the order of tests matters
// because later ones use contains(). For "NUMERIC(10,2)" precision becomes 10 and size 2, the
// scale; for "NUMERIC(5)" the missing second argument (-1) bounds to scale 0. DATETIME and
// TIMESTAMP are caught before the DATE and TIME prefixes, BIGINT and SMALLINT before INT, and
// NUMERIC without parentheses falls through to ftFloat.
TFieldType TypeOfDeclared(const QString& declared, int* size, int* precision)
{
    const QString t = declared.toUpper();
    *size = 0;
    *precision = 0;
    int second = -1;
    const qsizetype open = t.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const QString args = t.mid(open + 1, t.indexOf(QLatin1Char(')'), open) - open - 1);
        *size = args.section(QLatin1Char(','), 0, 0).trimmed().toInt();
        if (args.contains(QLatin1Char(',')))
            second = args.section(QLatin1Char(','), 1, 1).trimmed().toInt();
    }
    if (t.startsWith(QLatin1String("BOOL")))
        return ftBoolean;
    if (t.contains(QLatin1String("TIMESTAMP")) || t.contains(QLatin1String("DATETIME")))
        return ftTimeStamp;
    // Only with parentheses: the first argument becomes the precision (1..18) and the second the
    // scale, which callers read back from *size.
    if ((t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL"))) && open >= 0) {
        *precision = qBound(1, *size, 18);
        *size = qBound(0, second, TBcd::MaxScale);
        return ScaledNumberType(*precision, *size);
    }
    if (t.startsWith(QLatin1String("DATE")))
        return ftDate;
    if (t.startsWith(QLatin1String("TIME")))
        return ftTime;
    // The integer type the declared name gives elsewhere (SQLite itself keeps 64 bits in each).
    if (t.contains(QLatin1String("BIGINT")) || t.contains(QLatin1String("INT8")))
        return ftLargeint;
    if (t.contains(QLatin1String("SMALLINT")) || t.contains(QLatin1String("TINYINT")) ||
        t.contains(QLatin1String("INT2")))
        return ftSmallint;
    if (t.contains(QLatin1String("INT")))
        return ftInteger;
    // A character type with a length, as VARCHAR(40), is a sized string; without one, or a CLOB,
    // it is a memo.
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")))
        return *size > 0 ? ftString : ftMemo;
    if (t.contains(QLatin1String("TEXT")))
        return ftMemo;
    // No declared type at all (an expression, or a column declared without one) is ftUnknown and
    // is typed later from its first value.
    if (t.contains(QLatin1String("BLOB")) || t.isEmpty())
        return t.isEmpty() ? ftUnknown : ftBlob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")) ||
        t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")))
        return ftFloat;
    // Any other name, such as a custom type, reads as a string.
    return ftString;
}

// The text a date column keeps: "yyyy-MM-dd", "hh:mm:ss.zzz" or both; empty for no valid date.
QByteArray DateTimeText(double value, TFieldType type)
{
    // A date outside years 0..9999 or a failed conversion gives empty text, which Execute binds as
    // empty text and DateTimeFromText later reads as 0.
    const QDate date = DateTimeToQDate(value);
    const QTime time = DateTimeToQTime(value);
    if (!date.isValid() || !time.isValid() || date.year() < 0 || date.year() > 9999)
        return QByteArray();
    // The longest form, "yyyy-MM-dd hh:mm:ss.zzz", is 23 characters; the four-digit year limit
    // above keeps it there.
    char buffer[24];
    char* p = buffer;
    // Writes value as count zero-padded digits from the right, then advances p; month 3 with count
    // 2 gives "03".
    auto digits = [&p](int value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10)
            p[i] = char('0' + value % 10);
        p += count;
    };
    // ftDate writes the date only, ftTime the time only, any other type both, separated by a
    // blank.
    if (type != ftTime) {
        digits(date.year(), 4), *p++ = '-', digits(date.month(), 2), *p++ = '-', digits(date.day(), 2);
        if (type != ftDate)
            *p++ = ' ';
    }
    if (type != ftDate)
        digits(time.hour(), 2), *p++ = ':', digits(time.minute(), 2), *p++ = ':', digits(time.second(), 2), *p++ = '.',
                                digits(time.msec(), 3);
    return QByteArray(buffer, int(p - buffer));
}

// Reads "hh:mm", "hh:mm:ss" and "hh:mm:ss.f" (any number of fraction digits, rounded to the
// millisecond) at p; false for anything else.
bool ParseTime(const char* p, const char* end, qint64& msecs)
{
    // Reads two digits; the unsigned subtraction rejects any byte below '0' or above '9' with one
    // comparison.
    auto two = [&](int& v) {
        if (end - p < 2 || unsigned(p[0] - '0') > 9 || unsigned(p[1] - '0') > 9)
            return false;
        v = (p[0] - '0') * 10 + (p[1] - '0');
        p += 2;
        return true;
    };
    int h = 0, m = 0, sec = 0;
    // Hours and minutes are required and range-checked; seconds and the fraction are optional.
    if (!two(h) || p == end || *p++ != ':' || !two(m) || h > 23 || m > 59)
        return false;
    double fraction = 0;
    if (p != end) {
        if (*p++ != ':' || !two(sec) || sec > 59)
            return false;
        if (p != end) {
            // A dot must be followed by at least one digit, so "12:00:00." is refused.
            if (*p++ != '.' || p == end)
                return false;
            double scale = 0.1;
            for (; p != end; ++p, scale /= 10) {
                if (unsigned(*p - '0') > 9)
                    return false;
                fraction += (*p - '0') * scale;
            }
        }
    }
    // Example: "23:59:59.9996" gives 86399000 + qRound(999.6) = 86400000, clamped to kMSecsPerDay
    // - 1 so a time never rolls into the next day.
    msecs = qMin<qint64>(((h * 60 + m) * 60 + sec) * 1000 + qRound(fraction * 1000), kMSecsPerDay - 1);
    return true;
}

// Reads "yyyy-MM-dd", optionally followed by a blank or "T" and a time; false for anything else.
bool ParseDateTime(const char* p, const char* end, double& value)
{
    // Fixed positions: a four-digit year and dashes at offsets 4 and 7; the loop collects the
    // eight digits around the dashes.
    if (end - p < 10 || p[4] != '-' || p[7] != '-')
        return false;
    int digits[8];
    for (int i = 0, k = 0; i < 10; ++i) {
        if (i == 4 || i == 7)
            continue;
        if (unsigned(p[i] - '0') > 9)
            return false;
        digits[k++] = p[i] - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const QDate date(year, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
    // QDate refuses a day past the month's end, such as February 30.
    if (!date.isValid())
        return false;
    const double days = QDateToDateTime(date);
    p += 10;
    if (p == end) {
        value = days;
        return true;
    }
    qint64 msecs = 0;
    // The separator may be a blank or ISO's "T"; whatever follows it must be a complete time.
    if ((*p != ' ' && *p != 'T') || !ParseTime(p + 1, end, msecs))
        return false;
    const double time = double(msecs) / double(kMSecsPerDay);
    // A negative day count carries its time negatively too, so the fraction adds to the magnitude:
    // days -2 with time 0.25 gives -2.25.
    value = days >= 0 ? days + time : days - time;
    return true;
}

// The text forms the layer writes and other writers use; a number kept as text is a TDateTime; other
// text reads as 0 (no date).
double DateTimeFromText(const char* text, int size, TFieldType type)
{
    const char* end = text + size;
    double value = 0;
    qint64 msecs = 0;
    // The form that fits the column's type is tried first, then the other: a time column holding a
    // full date and time keeps the whole value, and a date column holding only a time gets that
    // fraction of a day.
    if (type == ftTime ? ParseTime(text, end, msecs) : ParseDateTime(text, end, value))
        return type == ftTime ? double(msecs) / double(kMSecsPerDay) : value;
    if (type == ftTime ? ParseDateTime(text, end, value) : ParseTime(text, end, msecs))
        return type == ftTime ? value : double(msecs) / double(kMSecsPerDay);
    // fromRawData wraps the bytes without copying them; text that is no number converts to 0.
    const double number = QByteArray::fromRawData(text, size).toDouble();
    return IsValidDateTime(number) ? number : 0.0;
}

// A scaled number that its field cannot hold stays the double SQLite has: the row still reads, and
// the field raises only when asked for the exact value.
QVariant ScaledOrDouble(double value, int scale)
{
    // Most values lie well inside a double's exact range and away from a rounding tie: their units
    // are the nearest whole number (what the exact decimal text would round to as well).
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // scale indexes kPowers, so it must lie in 0..18. Example: 12.34 at scale 2 gives units of
    // about 1234, within 1e-3 of 1234, so TBcd(1234, 2) results without FromDouble.
    const double units = value * kPowers[scale];
    // Below 2^40 a double still resolves about 2.4e-4 of a unit, finer than the 1e-3 tie test.
    if (std::fabs(units) < 0x1p40) {
        const double whole = std::nearbyint(units);
        if (std::fabs(units - whole) < 1e-3)
            return QVariant::fromValue(TBcd(qint64(whole), scale));
    }
    // Otherwise FromDouble converts while the value times 10^scale stays under 9.2e18; when it
    // throws EConvertError, the double is returned.
    if (std::isfinite(value) && std::fabs(value) < 9.2e18 / std::pow(10.0, scale))
        try {
            return QVariant::fromValue(TBcd::FromDouble(value, scale));
        } catch (const EConvertError&) {}
    return value;
}

// Brings an exact value to the column's scale; when that throws EConvertError the row still reads,
// holding asDouble instead.
QVariant Rescaled(const TBcd& value, int scale, double asDouble)
{
    try {
        return QVariant::fromValue(value.Rescaled(scale));
    } catch (const EConvertError&) {
        return asDouble;
    }
}

// Owns one prepared sqlite3_stmt: Execute binds and takes the first step, Fetch hands out the row
// the last step reached and then steps again, so hasRow_ tells whether a row is waiting. A null
// stmt_ stands for text holding no statement.
class SQLiteStatement : public Statement {
public:
    SQLiteStatement(sqlite3* db, const QString& sql) : db_(db), sql_(sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        // SQLite ends the text at a NUL, whatever length it is given: the rest would go unseen.
        if (utf8.contains('\0'))
            throw EDatabaseError(QStringLiteral("SQLite: the text holds a NUL character"), sql_);
        const char* tail = nullptr;
        // On failure SQLite leaves stmt_ null, so Fail throws with nothing to finalize; text of
        // only blanks or comments succeeds with a null stmt_.
        if (Sqlite().sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, &tail) != SQLITE_OK)
            Fail();
        // tail points just past the first statement; everything after it must prepare to nothing.
        RefuseFurtherStatements(tail, utf8.constData() + utf8.size());
        Describe();
    }
    // Finalizing a null statement does nothing in SQLite, so an empty statement needs no check
    // here.
    ~SQLiteStatement() override { Sqlite().sqlite3_finalize(stmt_); }

    // The result's columns as the statement now runs: SQLite prepares a kept statement again by itself
    // when the schema changed (a column added, a table or view made again), and its columns with it.
    void Describe()
    {
        // Both are cleared: a statement prepared again may have other columns, and expression
        // types must be taken again from the next row.
        columns_.clear();
        typed_ = false;
        const int n = stmt_ ? Sqlite().sqlite3_column_count(stmt_) : 0;
        for (int i = 0; i < n; ++i) {
            ColumnInfo c;
            c.name = QString::fromUtf8(Sqlite().sqlite3_column_name(stmt_, i));
            const char* decl = Sqlite().sqlite3_column_decltype(stmt_, i);
            c.type = TypeOfDeclared(decl ? QString::fromUtf8(decl) : QString(), &c.size, &c.precision);
            // Only a column read straight from a table has a table name; for expressions, table,
            // column and required stay empty.
            if (const char* table = Sqlite().sqlite3_column_table_name(stmt_, i)) {
                c.table = QString::fromUtf8(table);
                c.column = QString::fromUtf8(Sqlite().sqlite3_column_origin_name(stmt_, i));
                int notNull = 0, pk = 0, autoinc = 0;
                // Only the NOT NULL flag is used; the result code is not checked, so if the call
                // fails, notNull stays 0 and the column counts as optional.
                Sqlite().sqlite3_table_column_metadata(db_, Sqlite().sqlite3_column_database_name(stmt_, i), table,
                                                       Sqlite().sqlite3_column_origin_name(stmt_, i), nullptr, nullptr,
                                                       &notNull, &pk, &autoinc);
                c.required = notNull != 0;
            }
            columns_ << c;
        }
        // Remembers SQLite's reprepare counter so Execute can tell when a schema change made
        // SQLite prepare the statement again.
        reprepares_ = stmt_ ? Sqlite().sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
    }

    // SQLite prepares the first statement of a text only: the rest would be dropped unrun while
    // the whole was reported done. What follows may only be blanks, semicolons and comments.
    void RefuseFurtherStatements(const char* tail, const char* end)
    {
        sqlite3_stmt* next = nullptr;
        // A tail of only blanks, semicolons or comments prepares with SQLITE_OK and leaves next
        // null; a further statement sets next, and a tail that fails to prepare gives an error
        // code: both are refused.
        const int rc =
            tail && tail < end ? Sqlite().sqlite3_prepare_v2(db_, tail, int(end - tail), &next, nullptr) : SQLITE_OK;
        Sqlite().sqlite3_finalize(next);
        if (rc == SQLITE_OK && !next)
            return;
        // The constructor throws from here, so no destructor runs: stmt_ is finalized and nulled
        // now.
        Sqlite().sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw EDatabaseError(QStringLiteral("SQLite: the text holds more than one statement"), sql_);
    }

    int ParamCount() const override { return stmt_ ? Sqlite().sqlite3_bind_parameter_count(stmt_) : 0; }

    void Execute(const QVector<QVariant>& values, const QVector<TFieldType>& types) override
    {
        if (!stmt_)
            return;  // an empty statement
        // Reset and clear first, so unread rows and bindings of an earlier run never carry into
        // this one.
        Sqlite().sqlite3_reset(stmt_);
        Sqlite().sqlite3_clear_bindings(stmt_);
        CheckParamCount(ParamCount(), values.size(), sql_);
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            // SQLite numbers parameters from 1, hence i + 1 below; a missing type is ftUnknown and
            // KindOfParam decides from the value alone.
            const TFieldType t = types.value(i, ftUnknown);
            const ParamKind kind = KindOfParam(v, t);
            int rc;
            if (kind == ParamKind::Null) {
                rc = Sqlite().sqlite3_bind_null(stmt_, i + 1);
            } else if (kind == ParamKind::DateTimeNumber) {
                // A date held as a number is stored as the text DateTimeText writes, the form
                // DateTimeFromText reads back.
                const QByteArray text = DateTimeText(v.toDouble(), t);
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is destroyed at the end
                // of this block.
                rc = Sqlite().sqlite3_bind_text(stmt_, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else if (kind == ParamKind::Bcd) {
                // A whole number as an integer; else the exact text, which the column's affinity
                // turns into what SQLite keeps.
                const TBcd bcd = v.value<TBcd>().Normalized();
                // After Normalized, a value with scale 0 binds as int64 units; one with a scale
                // binds as its decimal text, which a NUMERIC column turns into an integer or a
                // double.
                if (bcd.Scale() == 0) {
                    rc = Sqlite().sqlite3_bind_int64(stmt_, i + 1, bcd.Units());
                } else {
                    const QByteArray text = bcd.ToString().toLatin1();
                    rc = Sqlite().sqlite3_bind_text(stmt_, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                }
            } else {
                switch (kind) {
                case ParamKind::Integer:
                case ParamKind::Unsigned:
                    rc = Sqlite().sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
                    break;
                case ParamKind::Double:
                    rc = Sqlite().sqlite3_bind_double(stmt_, i + 1, v.toDouble());
                    break;
                case ParamKind::Bytes: {
                    const QByteArray b = v.toByteArray();
                    rc = Sqlite().sqlite3_bind_blob64(stmt_, i + 1, b.constData(), sqlite3_uint64(b.size()),
                                                      SQLITE_TRANSIENT);
                    break;
                }
                case ParamKind::DateTime: {
                    // A QDateTime is written in the same text form as a numeric date, milliseconds
                    // included.
                    const QByteArray text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8();
                    rc = Sqlite().sqlite3_bind_text(stmt_, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QString value = v.toString();
                    CheckWholeCharacters(value, sql_);
                    const QByteArray text = EncodeUtf8Keeping(value);
                    rc = Sqlite().sqlite3_bind_text(stmt_, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                }
                }
            }
            if (rc != SQLITE_OK)
                Fail();
        }
        // For a SELECT this lands on the first row; any other statement runs to completion here.
        Step();
        // Only the first step after a reset prepares again, so one look here is enough.
        if (Sqlite().sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0) != reprepares_) {
            // Step typed the expressions against the old columns and Describe dropped those types,
            // so the row already reached types them again.
            Describe();
            if (hasRow_)
                TypeExpressions();
        }
        // sqlite3_changes reports the connection's last INSERT, UPDATE or DELETE, so it is taken
        // only for a statement without result columns; a SELECT reports 0.
        rowsAffected_ = columns_.isEmpty() ? Sqlite().sqlite3_changes(db_) : 0;
    }

    const QVector<ColumnInfo>& Columns() const override { return columns_; }
    bool ReturnsNoRows() const override { return columns_.isEmpty(); }

    bool Fetch(QVector<QVariant>& row) override
    {
        if (!hasRow_)
            return false;
        // Copies the current row, then steps ahead: SQLITE_DONE makes the next call return false,
        // and a failing step throws after row is filled.
        row.resize(columns_.size());
        for (int i = 0; i < columns_.size(); ++i)
            row[i] = Value(i);
        Step();
        return true;
    }

    qint64 RowsAffected() const override { return rowsAffected_; }

    // Reset ends the run but keeps the statement prepared; with hasRow_ false, Fetch returns false
    // until the next Execute.
    void CloseCursor() override
    {
        if (stmt_)
            Sqlite().sqlite3_reset(stmt_);
        hasRow_ = false;
    }

private:
    QVariant Value(int i)
    {
        // The storage class of this value; NULL gives an invalid QVariant whatever the column's
        // declared type.
        const int st = Sqlite().sqlite3_column_type(stmt_, i);
        if (st == SQLITE_NULL)
            return QVariant();
        const TFieldType t = columns_.at(i).type;
        auto text = [&] {
            return DecodeUtf8Keeping(
                QByteArrayView(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(stmt_, i)),
                               Sqlite().sqlite3_column_bytes(stmt_, i)));
        };
        switch (t) {
        case ftLargeint:
        case ftInteger:
        case ftSmallint:
            return qlonglong(Sqlite().sqlite3_column_int64(stmt_, i));
        case ftBoolean:
            return Sqlite().sqlite3_column_int64(stmt_, i) != 0;
        case ftFloat:
            return Sqlite().sqlite3_column_double(stmt_, i);
        case ftBCD:
        case ftFMTBcd: {
            // TypeOfDeclared left the scale in size. Example: NUMERIC(10,2) holding the integer 7
            // reads as 7.00; holding the text "3.5", it parses exactly and rescales to 3.50; text
            // that is no number at all stays text.
            const int scale = columns_.at(i).size;
            TBcd bcd;
            if (st == SQLITE_INTEGER) {
                const qint64 whole = Sqlite().sqlite3_column_int64(stmt_, i);
                return Rescaled(TBcd::FromInt(whole), scale, double(whole));
            }
            if (st == SQLITE_FLOAT)
                return ScaledOrDouble(Sqlite().sqlite3_column_double(stmt_, i), scale);
            if (TBcd::TryParse(text(), bcd))
                return Rescaled(bcd, scale, bcd.ToDouble());
            bool number = false;
            const QString kept = text();
            const double d = kept.toDouble(&number);
            // Not a number: the text itself, read as text; asked for a number, the field raises.
            return number ? ScaledOrDouble(d, scale) : QVariant(kept);
        }
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp:
            if (st == SQLITE_INTEGER || st == SQLITE_FLOAT) {
                // A number that is no date (infinite, beyond year 9999) is no date at all.
                const double d = Sqlite().sqlite3_column_double(stmt_, i);
                return IsValidDateTime(d) ? d : 0.0;
            }
            // Text dates go through DateTimeFromText with the column's type, so unreadable text
            // becomes 0.
            return DateTimeFromText(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(stmt_, i)),
                                    Sqlite().sqlite3_column_bytes(stmt_, i), t);
        case ftBlob:
            return QByteArray(static_cast<const char*>(Sqlite().sqlite3_column_blob(stmt_, i)),
                              Sqlite().sqlite3_column_bytes(stmt_, i));
        case ftUnknown:
            // An expression: the value's own type decides.
            if (st == SQLITE_INTEGER)
                return qlonglong(Sqlite().sqlite3_column_int64(stmt_, i));
            if (st == SQLITE_FLOAT)
                return Sqlite().sqlite3_column_double(stmt_, i);
            if (st == SQLITE_BLOB)
                return QByteArray(static_cast<const char*>(Sqlite().sqlite3_column_blob(stmt_, i)),
                                  Sqlite().sqlite3_column_bytes(stmt_, i));
            return text();
        // Strings, memos and declared types not handled above read as text whatever SQLite stored;
        // an integer 42 in a VARCHAR column reads as "42".
        default:
            return text();
        }
    }

    void Step()
    {
        // sqlite3_step gives SQLITE_ROW with a row ready, SQLITE_DONE at the end, and any other
        // code for an error.
        const int rc = Sqlite().sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            hasRow_ = true;
            if (!typed_)
                TypeExpressions();
        } else if (rc == SQLITE_DONE) {
            hasRow_ = false;
        } else {
            // hasRow_ is cleared before Fail throws, so a later Fetch returns false instead of
            // reading a failed row.
            hasRow_ = false;
            Fail();
        }
    }

    // An expression column takes the type of its first value.
    void TypeExpressions()
    {
        // Set once per description: later rows never change a type already taken. Example:
        // count(*) gets ftLargeint from its first value.
        typed_ = true;
        for (int i = 0; i < columns_.size(); ++i) {
            if (columns_[i].type != ftUnknown)
                continue;
            switch (Sqlite().sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                columns_[i].type = ftLargeint;
                break;
            case SQLITE_FLOAT:
                columns_[i].type = ftFloat;
                break;
            case SQLITE_BLOB:
                columns_[i].type = ftBlob;
                break;
            // A NULL or text first value makes the column a memo.
            default:
                columns_[i].type = ftMemo;
                break;
            }
        }
    }

    [[noreturn]] void Fail()
    {
        // sqlite3_errmsg and the extended code describe the connection's latest failure, so Fail
        // must follow the failing call directly.
        throw EDatabaseError(QString::fromUtf8(Sqlite().sqlite3_errmsg(db_)), sql_,
                             Sqlite().sqlite3_extended_errcode(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    QVector<ColumnInfo> columns_;
    bool hasRow_ = false;
    bool typed_ = false;
    int reprepares_ = 0;  // times SQLite had prepared the statement again when it was described
    qint64 rowsAffected_ = 0;
};

// One sqlite3 connection: Open comes before any other call, and Close or the destructor ends it.
// Transactions are explicit BEGIN, COMMIT and ROLLBACK run through Exec, and inTransaction_
// mirrors them.
class SQLiteSession : public Session {
public:
    ~SQLiteSession() override { Close(); }

    void Open(const QStringList& params) override
    {
        const QByteArray path = ParamValue(params, QStringLiteral("Database")).toUtf8();
        if (path.isEmpty())
            throw EDatabaseError(QStringLiteral("SQLite: no Database given"));
        // READWRITE with CREATE opens the file or makes it, and URI also accepts "file:" names. A
        // failed open can still hand back a handle, which is closed here before throwing.
        if (Sqlite().sqlite3_open_v2(path.constData(), &db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                                     nullptr) != SQLITE_OK) {
            const QString message = QString::fromUtf8(Sqlite().sqlite3_errmsg(db_));
            Sqlite().sqlite3_close(db_);
            db_ = nullptr;
            throw EDatabaseError(
                QStringLiteral("SQLite: cannot open \"%1\": %2").arg(QString::fromUtf8(path), message));
        }
        // A call meeting a database locked by another connection waits up to 5000 ms before
        // failing with SQLITE_BUSY.
        Sqlite().sqlite3_busy_timeout(db_, 5000);
    }

    void Close() override
    {
        // close_v2 defers the close until statements still alive are finalized, where
        // sqlite3_close would fail.
        if (db_)
            Sqlite().sqlite3_close_v2(db_);
        db_ = nullptr;
        inTransaction_ = false;
    }

    bool InTransaction() const override { return inTransaction_; }

    void StartTransaction() override
    {
        Exec("BEGIN");
        inTransaction_ = true;
    }

    void Commit(bool retaining) override
    {
        // Exec throws before the flag changes, so a failed COMMIT leaves inTransaction_ true.
        Exec("COMMIT");
        inTransaction_ = false;
        // Retaining starts a new transaction at once, so InTransaction stays true.
        if (retaining)
            StartTransaction();
    }

    void Rollback(bool retaining) override
    {
        Exec("ROLLBACK");
        inTransaction_ = false;
        if (retaining)
            StartTransaction();
    }

    std::unique_ptr<Statement> Prepare(const QString& sql) override
    {
        return std::make_unique<SQLiteStatement>(db_, sql);
    }

    WriteDialect Dialect() const override { return {WriteDialect::SQLite}; }

    QStringList PrimaryKey(const QString& table) override
    {
        QStringList keys;
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        SQLiteStatement info(db_, QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
        info.Execute({}, {});
        QVector<QVariant> row;
        QMap<qlonglong, QString> ordered;
        while (info.Fetch(row))
            if (row.value(5).toLongLong() > 0)
                ordered.insert(row.value(5).toLongLong(), row.value(1).toString());
        for (const QString& k : ordered)
            keys << k;
        return keys;
    }

private:
    void Exec(const char* sql)
    {
        // sqlite3_exec allocates the message, which must be released with sqlite3_free.
        char* error = nullptr;
        if (Sqlite().sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const QString message = QString::fromUtf8(error ? error : "SQLite error");
            Sqlite().sqlite3_free(error);
            throw EDatabaseError(message, QString::fromLatin1(sql));
        }
    }

    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace

// The session starts without a connection; Open must run before any other call.
std::unique_ptr<Session> CreateSQLiteSession() { return std::make_unique<SQLiteSession>(); }

}  // namespace platform::db
