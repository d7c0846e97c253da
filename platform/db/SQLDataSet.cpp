#include "platform/db/SQLDataSet.h"

#include "platform/db/TableAliases.h"

using namespace platform::db;

TSQLDataSet::TSQLDataSet(QObject* owner) : TDataSet(owner) {}

TSQLDataSet::~TSQLDataSet()
{
    try {
        ReleaseCursor();  // may commit the cursors' own transaction
    } catch (const EDatabaseError&) {}
    Unprepare();
}

void TSQLDataSet::SetConnection(TADConnection* connection)
{
    if (connection == connection_)
        return;
    CheckInactive();
    Unprepare();
    connection_ = connection;
}

bool TSQLDataSet::Prepared()
{
    TADConnection* c = connection_ ? connection_.data() : transaction_ ? transaction_->Connection() : nullptr;
    return prepared_ && preparedConnection_ && preparedConnection_ == c && preparedSql_ == ParsedSelect().sql;
}

void TSQLDataSet::Prepare()
{
    const QString sql = ParsedSelect().sql;
    TADConnection* c = CheckConnection();
    try {
        c->RunInTransaction([&] {
            std::unique_ptr<Statement> oneOff;
            StatementFor(c, sql, oneOff, false);
        });
    } catch (const EDatabaseError& e) {
        ReportError(e);
        throw;
    }
}

void TSQLDataSet::KeepRowsAffected(Statement& statement)
{
    rowsFrom_ = nullptr;
    countError_ = nullptr;
    if (&statement == prepared_.get())
        rowsFrom_ = &statement;
    else
        rowsAffected_ = statement.RowsAffected();
}

void TSQLDataSet::KeepPendingCount() const
{
    if (!rowsFrom_)
        return;
    Statement* statement = std::exchange(rowsFrom_, nullptr);
    try {
        rowsAffected_ = statement->RowsAffected();
    } catch (const EDatabaseError&) {
        countError_ = std::current_exception();
    }
}

qint64 TSQLDataSet::KeptRowsAffected() const
{
    const bool asked = rowsFrom_ != nullptr;
    KeepPendingCount();
    if (countError_) {
        // A count the server could not give stays unknown; a connection lost while asking closes.
        try {
            std::rethrow_exception(countError_);
        } catch (const EDatabaseError& e) {
            if (asked && preparedConnection_)
                preparedConnection_->CheckLost(e);
            throw;
        }
    }
    return rowsAffected_;
}

void TSQLDataSet::Unprepare()
{
    KeepPendingCount();
    // An open cursor keeps its statement until its rows are read.
    if (cursor_ && cursor_ == prepared_.get())
        cursorOwned_ = std::move(prepared_);
    prepared_.reset();
    preparedSql_.clear();
    if (TADConnection* c = std::exchange(preparedConnection_, nullptr))
        c->RemovePrepared(this);
}

Statement& TSQLDataSet::StatementFor(TADConnection* c, const QString& sql, std::unique_ptr<Statement>& oneOff,
                                     bool countReplaced)
{
    if (countReplaced)
        rowsFrom_ = nullptr;
    else
        KeepPendingCount();
    if (prepared_ && preparedConnection_ == c && preparedSql_ == sql) {
        if (cursor_ != prepared_.get())
            return *prepared_;
        oneOff = c->Session().Prepare(sql);
        return *oneOff;
    }
    Unprepare();
    prepared_ = c->Session().Prepare(sql);
    preparedSql_ = sql;
    preparedConnection_ = c;
    c->AddPrepared(this);
    return *prepared_;
}

const ParsedSql& TSQLDataSet::ParsedSelect()
{
    const QString text = SelectText();
    if (!parsed_ || text != parsedText_) {
        parsedSql_ = ParseParams(text);
        params_.SetNames(parsedSql_.names);
        parsedText_ = text;
        parsed_ = true;
    }
    return parsedSql_;
}

TParams& TSQLDataSet::Params()
{
    ParsedSelect();
    return params_;
}

TADConnection* TSQLDataSet::CheckConnection()
{
    TADConnection* c = connection_;
    if (!c && transaction_)
        c = transaction_->Connection();
    if (!c)
        throw EDatabaseError(ErrorText(QStringLiteral("Connection is not defined")));
    return c;
}

void TSQLDataSet::ReportError(const EDatabaseError& error)
{
    if (OnExecuteError)
        OnExecuteError(this, error);
}

void TSQLDataSet::Run(const QString& sql, const QVector<QVariant>& values, const QVector<TFieldType>& types,
                      const std::function<void(Statement&)>& after)
{
    TADConnection* c = CheckConnection();
    try {
        c->RunInTransaction([&] {
            std::unique_ptr<Statement> oneOff;
            Statement& statement = StatementFor(c, sql, oneOff, true);
            statement.Execute(values, types);
            after(statement);
        });
    } catch (const EDatabaseError& e) {
        ReportError(e);
        throw;
    }
}

TFetchMode TSQLDataSet::FetchMode() const
{
    // Without concurrent cursors the next statement on the connection would need the rows anyway.
    return concurrentCursors_ ? FetchOptions.Mode : fmAll;
}

// ---- Opening and fetching ----------------------------------------------------------------------------

void TSQLDataSet::InternalOpen()
{
    const ParsedSql& parsed = ParsedSelect();
    QVector<QVariant> values;
    QVector<TFieldType> types;
    params_.BindValues(parsed.names, values, types);
    lastSql_ = parsedText_;
    TADConnection* c = CheckConnection();
    try {
        c->RunForCursor([&] {
            std::unique_ptr<Statement> oneOff;
            Statement* statement = &StatementFor(c, parsed.sql, oneOff, false);
            statement->Execute(values, types);
            const QVector<ColumnInfo>& columns = statement->Columns();
            if (columns.isEmpty())
                throw EDatabaseError(ErrorText(QStringLiteral("The statement returns no result set")), lastSql_);
            FieldDefs().clear();
            QStringList used;
            for (const ColumnInfo& col : columns) {
                // Duplicate column names get a suffix, as they must be found by name.
                QString name = col.name;
                for (int n = 1; used.contains(name, Qt::CaseInsensitive); ++n)
                    name = col.name + QLatin1Char('_') + QString::number(n);
                used << name;
                TFieldDef def{name, col.type, col.size, col.required};
                def.Precision = col.precision;
                FieldDefs().append(def);
            }
            CreateFields();
            MarkUpdatable(columns);
            concurrentCursors_ = c->Session().ConcurrentCursors();
            cursorOwned_ = std::move(oneOff);
            cursor_ = statement;
            cursorConnection_ = c;
            c->AddCursor(this);
        });
    } catch (const EDatabaseError& e) {
        ReleaseCursor();
        ReportError(e);
        throw;
    }
}

bool TSQLDataSet::InternalFetch(int count)
{
    if (!cursor_)
        return false;
    QVector<QVariant> row;
    try {
        for (int i = 0; i < count; ++i) {
            if (!cursor_->Fetch(row)) {
                ReleaseCursor();
                return false;
            }
            AppendRow(std::move(row));
        }
    } catch (const EDatabaseError& e) {
        TADConnection* c = cursorConnection_;
        ReleaseCursor();
        if (c)
            c->CheckLost(e);
        ReportError(e);
        throw;
    }
    return true;
}

void TSQLDataSet::AbandonCursor()
{
    cursor_ = nullptr;
    cursorOwned_.reset();
}

void TSQLDataSet::DropPrepared()
{
    KeepPendingCount();
    if (cursor_ == prepared_.get())
        cursor_ = nullptr;
    prepared_.reset();
    preparedSql_.clear();
    preparedConnection_ = nullptr;
}

void TSQLDataSet::ReleaseCursor()
{
    const bool had = cursor_ != nullptr;
    if (cursor_)
        cursor_->CloseCursor();
    cursor_ = nullptr;
    cursorOwned_.reset();
    if (TADConnection* c = cursorConnection_) {
        cursorConnection_ = nullptr;
        if (had)
            c->CursorDone(this);
    }
}

void TSQLDataSet::InternalClose() { ReleaseCursor(); }

// ---- Writing back ------------------------------------------------------------------------------------

void TSQLDataSet::MarkUpdatable(const QVector<ColumnInfo>& columns)
{
    updateTable_ = UpdateOptions.UpdateTableName;
    if (updateTable_.isEmpty())
        for (const ColumnInfo& col : columns)
            if (!col.table.isEmpty()) {
                updateTable_ = col.table;
                break;
            }
    QStringList keys;
    if (!UpdateOptions.KeyFields.isEmpty()) {
        keys = UpdateOptions.KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    } else if (!updateTable_.isEmpty()) {
        keys = CheckConnection()->PrimaryKey(updateTable_);
    }
    // Origins name a table by the alias the statement reads it under, so that text built from them
    // (sort lines, filters) can be added to the statement.
    const QList<TableReference> references = FromClauseTables(lastSql_);
    updateColumns_.fill(QString(), columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        TField* f = Fields(i);
        const ColumnInfo& col = columns.at(i);
        f->Origin =
            col.table.isEmpty() ? QString() : QualifierOf(references, col.table) + QLatin1Char('.') + col.column;
        const bool ours = !col.table.isEmpty() && col.table.compare(updateTable_, Qt::CaseInsensitive) == 0;
        if (ours && !col.column.isEmpty())
            updateColumns_[i] = col.column;
        f->ProviderFlags = ours ? (pfInUpdate | pfInWhere) : 0;
        if (ours && keys.contains(col.column, Qt::CaseInsensitive))
            f->ProviderFlags |= pfInKey;
    }
}

QString TSQLDataSet::UpdateColumn(const TField* field) const
{
    const int index = field->Index();
    return index >= 0 && index < updateColumns_.size() ? updateColumns_[index] : QString();
}

bool TSQLDataSet::IsUpdateColumn(const TField* field) const
{
    return !updateTable_.isEmpty() && !UpdateColumn(field).isEmpty();
}

void TSQLDataSet::StoreRow(const QVector<TField*>& fields, const QVector<QVariant>& row, QVector<QVariant>& values)
{
    for (int i = 0; i < fields.size() && i < row.size(); ++i)
        values[fields[i]->Index()] = fields[i]->Convert(row.at(i));
}

void TSQLDataSet::ApplyFailed(const EDatabaseError& error) { ReportError(error); }

void TSQLDataSet::ApplyChange(UpdateKind kind, QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                              const QVector<bool>& assigned)
{
    if (updateTable_.isEmpty())
        throw EDatabaseError(ErrorText(QStringLiteral("The rows cannot be updated: no table")), lastSql_);
    TADConnection* c = CheckConnection();
    c->EnsureConnected();
    Session& session = c->Session();
    auto column = [&](const TField* f) { return session.QuoteIdentifier(UpdateColumn(f)); };
    const QString table =
        UpdateOptions.UpdateTableName.isEmpty() ? session.QuoteIdentifier(updateTable_) : updateTable_;

    QVector<TField*> tableFields;
    for (int i = 0; i < FieldCount(); ++i)
        if (IsUpdateColumn(Fields(i)))
            tableFields << Fields(i);
    QStringList returned;
    for (const TField* f : tableFields)
        returned << column(f);
    const bool returning = kind != UpdateKind::Delete && session.SupportsReturning() && !tableFields.isEmpty();

    QVector<QVariant> args;
    QVector<TFieldType> types;
    // WHERE by the key fields, or by every comparable column when there is no key.
    auto where = [&]() {
        QList<TField*> keys;
        for (int i = 0; i < FieldCount(); ++i)
            if (Fields(i)->ProviderFlags & pfInKey)
                keys << Fields(i);
        if (keys.isEmpty())
            for (int i = 0; i < FieldCount(); ++i)
                if ((Fields(i)->ProviderFlags & pfInWhere) && !Fields(i)->IsBlob())
                    keys << Fields(i);
        QStringList conds;
        for (TField* f : keys) {
            const QVariant& v = oldValues.at(f->Index());
            if (!v.isValid() || v.isNull()) {
                conds << column(f) + QStringLiteral(" IS NULL");
            } else {
                conds << column(f) + QStringLiteral(" = ?");
                args << v;
                types << f->DataType();
            }
        }
        return conds.join(QStringLiteral(" AND "));
    };

    QString sql;
    if (kind == UpdateKind::Insert) {
        // Columns the program did not set are left out, so that the server's DEFAULT applies.
        QStringList cols, marks;
        for (int i = 0; i < FieldCount(); ++i) {
            TField* f = Fields(i);
            if (!(f->ProviderFlags & pfInUpdate) || !assigned.value(i))
                continue;
            cols << column(f);
            marks << QStringLiteral("?");
            args << values.at(i);
            types << f->DataType();
        }
        sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else if (kind == UpdateKind::Modify) {
        QStringList parts;
        for (int i = 0; i < FieldCount(); ++i) {
            TField* f = Fields(i);
            if (!(f->ProviderFlags & pfInUpdate) || !assigned.value(i))
                continue;
            parts << column(f) + QStringLiteral(" = ?");
            args << values.at(i);
            types << f->DataType();
        }
        if (parts.isEmpty())
            return;
        sql = QStringLiteral("UPDATE %1 SET %2").arg(table, parts.join(QStringLiteral(", ")));
        sql += QStringLiteral(" WHERE ") + where();
    } else {
        sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(table) + where();
    }
    if (returning)
        sql += QStringLiteral(" RETURNING ") + returned.join(QStringLiteral(", "));
    // Checked inside the transaction, so that a statement that hit no row or several rows of a
    // table without key is rolled back with its own transaction.
    try {
        c->RunInTransaction([&] {
            auto statement = session.Prepare(sql);
            statement->Execute(args, types);
            const qint64 rows = statement->RowsAffected();
            if (kind != UpdateKind::Insert && rows != 1)
                throw EDatabaseError(
                    ErrorText(QStringLiteral("Update command updated [%1] instead of [1] record").arg(rows)), sql);
            if (returning) {
                QVector<QVariant> row;
                if (statement->Fetch(row))
                    StoreRow(tableFields, row, values);
            } else if (kind != UpdateKind::Delete) {
                ReadBack(kind, table, values);
            }
        });
    } catch (const EDatabaseError& e) {
        // Cached updates report their failures through ApplyFailed.
        if (!CachedUpdates())
            ReportError(e);
        throw;
    }
}

// The row as stored, where the server gives no RETURNING: by the row id an insert got, else by key.
void TSQLDataSet::ReadBack(UpdateKind kind, const QString& table, QVector<QVariant>& values)
{
    Session& session = CheckConnection()->Session();
    QVector<TField*> tableFields;
    QStringList cols;
    for (int i = 0; i < FieldCount(); ++i)
        if (IsUpdateColumn(Fields(i))) {
            tableFields << Fields(i);
            cols << session.QuoteIdentifier(UpdateColumn(Fields(i)));
        }
    if (tableFields.isEmpty())
        return;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(cols.join(QStringLiteral(", ")), table);
    QVector<QVariant> args;
    QVector<TFieldType> types;
    if (kind == UpdateKind::Insert && !session.LastInsertRowId().isEmpty()) {
        sql += session.RowIdColumn() + QStringLiteral(" = ") + session.LastInsertRowId();
    } else {
        QStringList conds;
        for (int i = 0; i < FieldCount(); ++i) {
            TField* f = Fields(i);
            if (!(f->ProviderFlags & pfInKey))
                continue;
            const QVariant& v = values.at(i);
            if (!v.isValid() || v.isNull())
                return;  // a key the server will give is not known here
            conds << session.QuoteIdentifier(UpdateColumn(f)) + QStringLiteral(" = ?");
            args << v;
            types << f->DataType();
        }
        if (conds.isEmpty())
            return;
        sql += conds.join(QStringLiteral(" AND "));
    }
    auto statement = session.Prepare(sql);
    statement->Execute(args, types);
    QVector<QVariant> row;
    if (statement->Fetch(row))
        StoreRow(tableFields, row, values);
    while (statement->Fetch(row)) {}
}
