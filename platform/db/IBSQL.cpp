/*
 * Runs one statement and keeps its first row as TIBXSQLVAR values. ExecQuery finds the connection,
 * binds the parameters by name, and in one RunInTransaction call prepares, executes and stores the
 * columns, the row count and the first row; Close forgets them. Params parses the text again only
 * when it changed.
 */
#include "platform/db/IBSQL.h"

#include "platform/core/SysUtils.h"

using namespace platform::db;

QVariant TIBXSQLVAR::AsVariant() const
{
    // Null covers both an invalid QVariant (no row was read) and a database NULL.
    if (IsNull())
        return QVariant();
    // Date and time columns hold a day number as a double, which becomes a QDateTime here.
    if (IsDateTimeType(column_.type))
        return platform::DateTimeToQDateTime(value_.toDouble());
    return value_;
}

QString TIBXSQLVAR::AsString() const
{
    if (IsNull())
        return QString();
    if (IsDateTimeType(column_.type))
        return platform::DateTimeToStr(value_.toDouble());
    // Doubles are formatted by FloatToStr instead of QVariant's own text.
    if (value_.typeId() == QMetaType::Double)
        return platform::FloatToStr(value_.toDouble());
    return value_.toString();
}

TParams& TIBSQL::Params()
{
    const QString text = SQL.Text();
    // Parsed again only when SQL's text changed, so repeated calls do no work.
    if (text != parsedText_) {
        params_.SetNames(ParseParams(text).names);
        parsedText_ = text;
    }
    return params_;
}

void TIBSQL::ExecQuery()
{
    TADConnection* db = database_;
    // Without a database of its own, the transaction's connection is used.
    if (!db && transaction_)
        db = transaction_->Connection();
    if (!db)
        throw EDatabaseError(QStringLiteral("%1: Database not assigned").arg(objectName()));
    Close();
    // Makes params_ hold the names of the current text before its values are bound.
    Params();
    const ParsedSql parsed = ParseParams(SQL.Text());
    QVector<QVariant> values;
    QVector<TFieldType> types;
    params_.BindValues(parsed.names, values, types);
    db->RunInTransaction([&] {
        auto statement = db->Session().Prepare(parsed.sql);
        statement->Execute(values, types);
        columns_ = statement->Columns();
        rowsAffected_ = statement->RowsAffected();
        QVector<QVariant> row;
        // A statement without columns reads no row, so Eof is true after it.
        hasRow_ = !columns_.isEmpty() && statement->Fetch(row);
        for (int i = 0; i < columns_.size(); ++i)
            fields_ << TIBXSQLVAR(columns_.at(i), hasRow_ ? row.value(i) : QVariant());
    });
    open_ = true;
}

void TIBSQL::Close()
{
    columns_.clear();
    fields_.clear();
    open_ = hasRow_ = false;
}

const TIBXSQLVAR& TIBSQL::Fields(int index) const
{
    // Before ExecQuery, or after Close, every index is out of range.
    if (index < 0 || index >= fields_.size())
        throw EDatabaseError(QStringLiteral("Field index out of range (%1)").arg(index));
    return fields_.at(index);
}
