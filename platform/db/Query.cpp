#include "platform/db/Query.h"

#include "platform/db/Driver.h"

using namespace platform::db;

TADQuery::TADQuery(QObject* owner) : TDataSet(owner) {}

TADQuery::~TADQuery() = default;

void TADQuery::SyncParams()
{
    const QString text = SQL.Text();
    if (parsed_ && text == parsedText_)
        return;
    parsedSql_ = ParseParams(text);
    params_.SetNames(parsedSql_.names);
    parsedText_ = text;
    parsed_ = true;
}

TParams& TADQuery::Params()
{
    SyncParams();
    return params_;
}

TADConnection* TADQuery::CheckConnection()
{
    TADConnection* c = connection_;
    if (!c && transaction_)
        c = transaction_->Connection();
    if (!c)
        throw EDatabaseError(QStringLiteral("%1: Connection is not defined").arg(objectName()));
    return c;
}

void TADQuery::Run(const QString& sql, const QVector<QVariant>& values, const QVector<TFieldType>& types,
                   const std::function<void(Statement&)>& after)
{
    TADConnection* c = CheckConnection();
    try {
        c->RunInTransaction([&] {
            auto statement = c->Session().Prepare(sql);
            statement->Execute(values, types);
            after(*statement);
        });
    } catch (const EDatabaseError& e) {
        if (OnExecuteError)
            OnExecuteError(this, e);
        throw;
    }
}

void TADQuery::InternalOpen()
{
    SyncParams();
    QVector<QVariant> values;
    QVector<TFieldType> types;
    params_.BindValues(parsedSql_.names, values, types);
    lastSql_ = parsedText_;
    Run(parsedSql_.sql, values, types, [&](Statement& statement) {
        const QVector<ColumnInfo>& columns = statement.Columns();
        if (columns.isEmpty())
            throw EDatabaseError(QStringLiteral("%1: The statement returns no result set").arg(objectName()), lastSql_);
        FieldDefs().clear();
        QStringList used;
        for (const ColumnInfo& col : columns) {
            // Duplicate column names get a suffix, as they must be found by name.
            QString name = col.name;
            for (int n = 1; used.contains(name, Qt::CaseInsensitive); ++n)
                name = col.name + QLatin1Char('_') + QString::number(n);
            used << name;
            FieldDefs().append(TFieldDef{name, col.type, col.size, col.required});
        }
        CreateFields();
        MarkUpdatable(columns);
        QVector<QVariant> row;
        while (statement.Fetch(row))
            AppendRow(std::move(row));
    });
}

void TADQuery::MarkUpdatable(const QVector<ColumnInfo>& columns)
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
    for (int i = 0; i < columns.size(); ++i) {
        TField* f = Fields(i);
        const ColumnInfo& col = columns.at(i);
        f->Origin = col.table.isEmpty() ? QString() : col.table + QLatin1Char('.') + col.column;
        const bool ours = !col.table.isEmpty() && col.table.compare(updateTable_, Qt::CaseInsensitive) == 0;
        f->ProviderFlags = ours ? (pfInUpdate | pfInWhere) : 0;
        if (ours && keys.contains(col.column, Qt::CaseInsensitive))
            f->ProviderFlags |= pfInKey;
    }
}

void TADQuery::ExecSQL()
{
    if (BeforeExecute)
        BeforeExecute(this);
    SyncParams();
    QVector<QVariant> values;
    QVector<TFieldType> types;
    params_.BindValues(parsedSql_.names, values, types);
    lastSql_ = parsedText_;
    Run(parsedSql_.sql, values, types, [&](Statement& statement) { rowsAffected_ = statement.RowsAffected(); });
    if (AfterExecute)
        AfterExecute(this);
}

void TADQuery::ApplyFailed(const EDatabaseError& error)
{
    if (OnExecuteError)
        OnExecuteError(this, error);
}

void TADQuery::ApplyChange(UpdateKind kind, const QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                           const QVector<bool>& changed)
{
    if (updateTable_.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: The rows cannot be updated: no table").arg(objectName()), lastSql_);
    TADConnection* c = CheckConnection();
    Session& session = c->Session();
    auto column = [&](TField* f) { return session.QuoteIdentifier(f->Origin.mid(updateTable_.size() + 1)); };
    const QString table = UpdateOptions.UpdateTableName.isEmpty() ? session.QuoteIdentifier(updateTable_) : updateTable_;

    QStringList parts;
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
        QStringList cols, marks;
        for (int i = 0; i < FieldCount(); ++i) {
            TField* f = Fields(i);
            const QVariant& v = values.at(i);
            if (!(f->ProviderFlags & pfInUpdate) || (!changed.value(i) && (!v.isValid() || v.isNull())))
                continue;
            cols << column(f);
            marks << QStringLiteral("?");
            args << v;
            types << f->DataType();
        }
        if (cols.isEmpty())
            return;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")),
                                                                    marks.join(QStringLiteral(", ")));
    } else if (kind == UpdateKind::Modify) {
        for (int i = 0; i < FieldCount(); ++i) {
            TField* f = Fields(i);
            if (!(f->ProviderFlags & pfInUpdate) || !changed.value(i))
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
    // Checked inside the transaction, so that a statement that hit no row or several rows of a
    // table without key is rolled back with its own transaction.
    try {
        c->RunInTransaction([&] {
            auto statement = session.Prepare(sql);
            statement->Execute(args, types);
            const qint64 rows = statement->RowsAffected();
            if (kind != UpdateKind::Insert && rows != 1)
                throw EDatabaseError(QStringLiteral("%1: Update command updated [%2] instead of [1] record")
                                         .arg(objectName())
                                         .arg(rows),
                                     sql);
        });
    } catch (const EDatabaseError& e) {
        // Cached updates report their failures through ApplyFailed.
        if (!CachedUpdates() && OnExecuteError)
            OnExecuteError(this, e);
        throw;
    }
}
