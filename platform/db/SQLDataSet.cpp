#include "platform/db/SQLDataSet.h"

#include "platform/db/TableAliases.h"

using namespace platform::db;

namespace {

// Firebird's "multiple rows in singleton select": a change with RETURNING that would change more
// than one row, refused and undone by the server.
constexpr qint64 kSingletonError = 335544652;

}  // namespace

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
            if (statement->ReturnsNoRows())
                throw EDatabaseError(ErrorText(QStringLiteral("The statement returns no result set")), lastSql_);
            statement->Execute(values, types);
            statement->DescribeReferences();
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

namespace {

// Table and column names compare without letter case.
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The one reference that reads the table: its index, -1 when none does, -2 when several do.
int OnlyReferenceTo(const QList<TableReference>& refs, const QString& table)
{
    int k = -1;
    for (int r = 0; r < refs.size(); ++r)
        if (SameName(refs.at(r).table, table))
            k = k == -1 ? r : -2;
    return k;
}

struct ColumnSource {
    int reference = -1;  // in the FROM clause; -1 for an expression or a column that cannot be placed
    QString name;        // the column's name in that reference
};

// Where each column of the result was read, from the statement's own column list: the backend names
// only the base table, which a self-join, a view or a derived table reads under another name. Empty
// when the list cannot be matched with the columns.
QVector<ColumnSource> ColumnsFromSelectList(const QString& sql, const QList<TableReference>& refs,
                                            const QVector<ColumnInfo>& columns)
{
    const QList<SelectItem> items = SelectListItems(sql);
    const int n = int(columns.size());
    QVector<ColumnSource> sources(n);
    // The columns a star of reference k covers from column c on, where more follow: a table's columns
    // have distinct names.
    auto starRun = [&](int k, int c) {
        if (k < 0 || refs.at(k).table.isEmpty() || c >= n || !SameName(columns.at(c).table, refs.at(k).table))
            return -1;
        QStringList seen;
        int end = c;
        while (end < n && SameName(columns.at(end).table, refs.at(k).table) &&
               !seen.contains(columns.at(end).column, Qt::CaseInsensitive))
            seen << columns.at(end++).column;
        return end - c;
    };
    int c = 0;
    for (int it = 0; it < items.size(); ++it) {
        const SelectItem& item = items.at(it);
        if (item.kind != SelectItem::Star) {
            if (c >= n)
                return {};
            const ColumnInfo& col = columns.at(c);
            if (item.kind == SelectItem::Column && !col.table.isEmpty()) {
                int k = -1;
                if (!item.qualifier.isEmpty()) {
                    k = ReferenceNamed(refs, item.qualifier);
                } else {
                    k = OnlyReferenceTo(refs, col.table);
                    if (k == -1 && refs.size() == 1)
                        k = 0;
                }
                // A column of a table read under its own name must be that column (some ODBC
                // drivers give the column's label as its base name).
                if (k >= 0 && SameName(refs.at(k).table, col.table) && !SameName(item.column, col.column) &&
                    !SameName(col.column, col.name))
                    return {};
                sources[c] = {qMax(k, -1), item.column};
            }
            ++c;
            continue;
        }
        QList<int> covered;
        if (item.qualifier.isEmpty())
            for (int r = 0; r < refs.size(); ++r)
                covered << r;
        else
            covered << ReferenceNamed(refs, item.qualifier);
        // The last star takes what the single columns after it leave; one before another takes its
        // table's run.
        int after = 0;
        bool starFollows = false;
        for (int rest = it + 1; rest < items.size(); ++rest) {
            starFollows = starFollows || items.at(rest).kind == SelectItem::Star;
            ++after;
        }
        for (int k : covered) {
            const int count = !starFollows && k == covered.last() ? n - c - after : starRun(k, c);
            if (count < 0 || c + count > n)
                return {};
            for (int e = c; e < c + count; ++e)
                sources[e] = {k, columns.at(e).name};
            c += count;
        }
    }
    return c == n ? sources : QVector<ColumnSource>();
}

}  // namespace

void TSQLDataSet::MarkUpdatable(const QVector<ColumnInfo>& columns)
{
    // Origins name the reference a column was read under (its alias), so that text built from them
    // (sort lines, filters) fits the statement; a column that no reference of the statement holds
    // (a derived table's, a WITH query's, an expression) has none. Changes are written only to the
    // reference of the update table: the same table read under another alias is another row.
    // Only a plain column of the statement's own column list has a source: the backend names a
    // table (and Firebird its alias) for a subselect's column too.
    const QList<TableReference> references = FromClauseTables(lastSql_);
    const int n = int(columns.size());
    QVector<ColumnSource> sources(n);
    QVector<ColumnSource> fromList;
    bool listRead = false;
    for (int i = 0; i < n; ++i) {
        const ColumnInfo& col = columns.at(i);
        if (col.table.isEmpty())
            continue;
        if (!listRead) {
            fromList = ColumnsFromSelectList(lastSql_, references, columns);
            listRead = true;
        }
        if (!fromList.isEmpty()) {
            sources[i] = fromList.at(i);
            continue;
        }
        // The column list could not be read: the alias the backend names, or a table read by one
        // reference only, is still known.
        if (!col.reference.isEmpty())
            sources[i] = {ReferenceNamed(references, col.reference), col.column};
        else
            sources[i] = {qMax(OnlyReferenceTo(references, col.table), -1), col.column};
    }
    const QStringList withQueries = CommonTableNames(lastSql_);
    const bool compound = IsCompoundSelect(lastSql_);
    // By column: the table and column a change would write, and the reference it was read under.
    QVector<QString> tables(n), names(n);
    QVector<int> readUnder(n, -1);
    QVector<bool> viaView(n, false);
    for (int i = 0; i < n; ++i) {
        const ColumnInfo& col = columns.at(i);
        Fields(i)->Origin.clear();
        if (col.table.isEmpty())
            continue;
        if (references.isEmpty()) {
            // No FROM clause the scanner can read: as the backend names it.
            tables[i] = col.table;
            names[i] = col.column;
            Fields(i)->Origin = col.table + QLatin1Char('.') + col.column;
            continue;
        }
        const int k = sources.at(i).reference;
        if (k < 0 || references.at(k).table.isEmpty())
            continue;
        const TableReference& ref = references.at(k);
        if (SameName(ref.table, col.table)) {
            names[i] = sources.at(i).name.isEmpty() ? col.column : sources.at(i).name;
        } else if (col.reference.isEmpty() && !withQueries.contains(ref.table, Qt::CaseInsensitive)) {
            names[i] = sources.at(i).name;  // a view, which the backend names by its base table
            viaView[i] = true;
        } else {
            continue;
        }
        tables[i] = ref.table;
        readUnder[i] = k;
        if (!compound)
            Fields(i)->Origin = (ref.alias.isEmpty() ? ref.table : ref.alias) + QLatin1Char('.') + names[i];
    }

    // Rows joined from several SELECTs belong to no single table.
    updateTable_ = compound ? QString() : UpdateOptions.UpdateTableName;
    updateIsView_ = false;
    noUpdateTable_ = compound ? QStringLiteral("they are joined from several SELECTs") : QStringLiteral("no table");
    int updateRef = -1;
    for (int i = 0; i < n && !compound; ++i)
        if (!tables.at(i).isEmpty() && (updateTable_.isEmpty() || SameName(tables.at(i), updateTable_))) {
            if (updateTable_.isEmpty())
                updateTable_ = tables.at(i);
            updateRef = readUnder.at(i);
            updateIsView_ = viaView.at(i);
            break;
        }
    QStringList keys;
    if (!UpdateOptions.KeyFields.isEmpty()) {
        keys = UpdateOptions.KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    } else if (!updateTable_.isEmpty()) {
        keys = CheckConnection()->PrimaryKey(updateTable_);
    }
    updateColumns_.fill(QString(), n);
    readElsewhere_.fill(false, n);
    updateReference_.clear();
    if (updateRef >= 0)
        updateReference_ =
            references.at(updateRef).alias.isEmpty() ? references.at(updateRef).table : references.at(updateRef).alias;
    for (int i = 0; i < n; ++i) {
        TField* f = Fields(i);
        const bool ours = !tables.at(i).isEmpty() && !names.at(i).isEmpty() && SameName(tables.at(i), updateTable_) &&
                          readUnder.at(i) == updateRef;
        if (ours)
            updateColumns_[i] = names.at(i);
        f->ProviderFlags = ours ? (pfInUpdate | pfInWhere) : 0;
        if (ours && keys.contains(names.at(i), Qt::CaseInsensitive))
            f->ProviderFlags |= pfInKey;
        // A column of another table, or of the same table read again, cannot be written here.
        readElsewhere_[i] = !ours && !columns.at(i).table.isEmpty() && !updateTable_.isEmpty();
        if (readElsewhere_[i] && GeneratesUpdates())
            f->ReadOnly = true;
    }
}

QString TSQLDataSet::ReadOnlyReason(const TField* field) const
{
    const int index = field->Index();
    if (!GeneratesUpdates() || index < 0 || index >= readElsewhere_.size() || !readElsewhere_[index])
        return {};
    const QString origin = field->Origin.section(QLatin1Char('.'), 0, 0);
    return origin.isEmpty() ? QStringLiteral("it is not a column of %1").arg(updateReference_)
                            : QStringLiteral("it is read through %1, and only the columns of %2 are written")
                                  .arg(origin, updateReference_);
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

QVector<WriteColumn> TSQLDataSet::WriteColumns(const QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                                               const QVector<bool>& assigned) const
{
    QVector<WriteColumn> columns;
    for (int i = 0; i < FieldCount(); ++i) {
        const TField* f = Fields(i);
        if (!IsUpdateColumn(f))
            continue;
        columns.append({UpdateColumn(f), f->DataType(), (f->ProviderFlags & pfInKey) != 0,
                        (f->ProviderFlags & pfInUpdate) && assigned.value(i), values.value(i), oldValues.value(i),
                        (f->ProviderFlags & pfInWhere) != 0});
    }
    return columns;
}

void TSQLDataSet::ApplyChange(UpdateKind kind, QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                              const QVector<bool>& assigned)
{
    if (updateTable_.isEmpty())
        throw EDatabaseError(ErrorText(QStringLiteral("The rows cannot be updated: %1").arg(noUpdateTable_)), lastSql_);
    // A change to a column read through another reference would be lost, or written to another row.
    if (kind != UpdateKind::Delete)
        for (int i = 0; i < FieldCount(); ++i)
            if (assigned.value(i) && !ReadOnlyReason(Fields(i)).isEmpty())
                throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified: %2")
                                         .arg(Fields(i)->FieldName(), ReadOnlyReason(Fields(i))),
                                     lastSql_);
    TADConnection* c = CheckConnection();
    c->EnsureConnected();
    const WriteKind write = kind == UpdateKind::Insert   ? WriteKind::Insert
                            : kind == UpdateKind::Modify ? WriteKind::Modify
                                                         : WriteKind::Delete;
    const WriteTable table{updateTable_, !UpdateOptions.UpdateTableName.isEmpty(), updateIsView_};
    const WriteDialect dialect = c->Session().Dialect();
    try {
        // Outside the program's transaction the write's own transaction is rolled back on a failure;
        // inside it, the write must undo itself.
        const QVector<WriteColumn> columns = WriteColumns(values, oldValues, assigned);
        const WriteText text = BuildWrite(write, table, columns, dialect, c->InTransaction());
        if (text.sql.isEmpty())
            return;
        const WriteText back = text.returnsRow ? WriteText() : BuildReadBack(write, table, columns, dialect);
        c->RunInTransaction([&] { RunWrite(c->Session(), text, back, write, values); });
    } catch (const EDatabaseError& e) {
        // Cached updates report their failures through ApplyFailed.
        if (!CachedUpdates())
            ReportError(e);
        throw;
    }
}

void TSQLDataSet::RunWrite(Session& session, const WriteText& text, const WriteText& readBack, WriteKind kind,
                           QVector<QVariant>& values)
{
    auto refuse = [&](const QString& rows, const QString& sql) {
        return EDatabaseError(ErrorText(QStringLiteral("Update command updated [%1] instead of [1] record").arg(rows)),
                              sql);
    };
    auto run = [&](const QString& sql) { session.Prepare(sql)->Execute({}, {}); };
    // A server that does not count the rows a view's triggers write: counted before anything runs.
    if (!text.countFirst.isEmpty()) {
        auto count = session.Prepare(text.countFirst);
        count->Execute(text.countArgs, text.countTypes);
        QVector<QVariant> row;
        const qint64 rows = count->Fetch(row) ? row.value(0).toLongLong() : 0;
        while (count->Fetch(row)) {}
        if (rows != 1)
            throw refuse(QString::number(rows), text.countFirst);
    }
    if (!text.savepoint.isEmpty())
        run(text.savepoint);
    try {
        auto statement = session.Prepare(text.sql);
        try {
            statement->Execute(text.args, text.types);
        } catch (const EDatabaseError& e) {
            if (text.singleRow && e.ErrorCode() == kSingletonError)
                throw refuse(QStringLiteral("more than 1"), text.sql);
            throw;
        }
        if (kind != WriteKind::Insert && text.countFirst.isEmpty()) {
            const qint64 rows = statement->RowsAffected();
            if (rows != 1)
                throw refuse(QString::number(rows), text.sql);
        }
        if (text.returnsRow) {
            QVector<QVariant> row;
            if (statement->Fetch(row))
                StoreRow(UpdateFields(), row, values);
            while (statement->Fetch(row)) {}
        }
        ReadBack(readBack, values);
    } catch (...) {
        if (!text.undo.isEmpty()) {
            try {
                run(text.undo);
                if (!text.release.isEmpty())
                    run(text.release);
            } catch (const EDatabaseError&) {}
        }
        throw;
    }
    if (!text.release.isEmpty())
        run(text.release);
}

QVector<TField*> TSQLDataSet::UpdateFields() const
{
    QVector<TField*> fields;
    for (int i = 0; i < FieldCount(); ++i)
        if (IsUpdateColumn(Fields(i)))
            fields << Fields(i);
    return fields;
}

// The row as stored, where the statement did not return it.
void TSQLDataSet::ReadBack(const WriteText& text, QVector<QVariant>& values)
{
    if (text.sql.isEmpty())
        return;
    auto statement = CheckConnection()->Session().Prepare(text.sql);
    statement->Execute(text.args, text.types);
    QVector<QVariant> row;
    if (statement->Fetch(row))
        StoreRow(UpdateFields(), row, values);
    while (statement->Fetch(row)) {}
}
