/*
 * Runs the program's own insert, modify, delete and refresh statements for the dataset's posted
 * changes. ApplyChange picks the statement by kind and runs it, then RefreshSQL, in one
 * RunInTransaction call through RunWithFields. RunWithFields binds each named parameter to a
 * posted value, an old value or a SelectSQL parameter, and copies a returned first row back into
 * the record by field name. InternalRefresh runs RefreshSQL alone for the current record, and
 * hands over to TSQLDataSet's refresh when there is no RefreshSQL or no current record.
 */
#include "platform/db/IBDataSet.h"

using namespace platform::db;

const platform::TStringList& TIBDataSet::StatementOf(UpdateKind kind) const
{
    // Any kind that is neither Insert nor Modify gets DeleteSQL.
    return kind == UpdateKind::Insert ? InsertSQL : (kind == UpdateKind::Modify ? ModifySQL : DeleteSQL);
}

// Text of blanks alone counts as no statement, so that change is refused.
bool TIBDataSet::CanApply(UpdateKind kind) const { return !StatementOf(kind).Text().trimmed().isEmpty(); }

void TIBDataSet::RunWithFields(Session& session, const QString& text, QVector<QVariant>& values,
                               const QVector<QVariant>& oldValues)
{
    const ParsedSql parsed = ParseParams(text);
    QVector<QVariant> args;
    QVector<TFieldType> types;
    for (const QString& name : parsed.names) {
        const QString prefix = name.left(4).toUpper();
        TField* field = nullptr;
        // When values is empty, plain names and NEW_ names read oldValues instead of the posted
        // values.
        const QVector<QVariant>* source = values.isEmpty() ? &oldValues : &values;
        // OLD_PRICE binds field PRICE's old value; when no field PRICE exists, the whole name
        // OLD_PRICE is tried as a field and then as a SelectSQL parameter.
        if ((prefix == QLatin1String("OLD_") || prefix == QLatin1String("NEW_")) && (field = FindField(name.mid(4))))
            source = prefix == QLatin1String("OLD_") ? &oldValues : source;
        else
            field = FindField(name);
        if (field) {
            args << source->value(field->Index());
            types << field->DataType();
        } else if (const TParam* p = Params().FindParam(name)) {
            args << p->Value();
            types << p->BindType();
        } else {
            // An unknown name fails here, before anything is prepared or sent to the server.
            throw EDatabaseError(ErrorText(QStringLiteral("Field '%1' not found").arg(name)), text);
        }
    }
    auto statement = session.Prepare(parsed.sql);
    statement->Execute(args, types);
    QVector<QVariant> row;
    // Nothing is read back when values is empty or the statement returns no row.
    if (values.isEmpty() || !statement->Fetch(row))
        return;
    const QVector<ColumnInfo>& columns = statement->Columns();
    // Returned columns are matched to fields by name; a column without a field is skipped, and
    // each value passes through its field's Convert.
    for (int i = 0; i < columns.size() && i < row.size(); ++i)
        if (TField* f = FindField(columns.at(i).name))
            values[f->Index()] = f->Convert(row.at(i));
    // The rest of the rows are fetched and dropped; only the first is used.
    while (statement->Fetch(row)) {}
}

void TIBDataSet::ApplyChange(UpdateKind kind, QVector<QVariant>& values, const QVector<QVariant>& oldValues,
                             const QVector<bool>&)
{
    TADConnection* c = CheckConnection();
    const QString text = StatementOf(kind).Text();
    try {
        // The change and its reading back run in one RunInTransaction call; a delete leaves no
        // record to read back, so it skips RefreshSQL.
        c->RunInTransaction([&] {
            RunWithFields(c->Session(), text, values, oldValues);
            if (kind != UpdateKind::Delete && !RefreshSQL.Text().trimmed().isEmpty())
                RunWithFields(c->Session(), RefreshSQL.Text(), values, oldValues);
        });
    } catch (const EDatabaseError& e) {
        // Cached updates report their failures through ApplyFailed.
        if (!CachedUpdates())
            ReportError(e);
        // Rethrown in both cases, so the caller always sees the failure.
        throw;
    }
}

void TIBDataSet::InternalRefresh()
{
    if (RefreshSQL.Text().trimmed().isEmpty() || CurrentRecordValues().isEmpty()) {
        TSQLDataSet::InternalRefresh();
        return;
    }
    TADConnection* c = CheckConnection();
    // A copy: the refreshed row is written into it while CurrentRecordValues() still supplies the
    // old values for OLD_ names.
    QVector<QVariant> values = CurrentRecordValues();
    try {
        c->RunInTransaction([&] { RunWithFields(c->Session(), RefreshSQL.Text(), values, CurrentRecordValues()); });
    } catch (const EDatabaseError& e) {
        ReportError(e);
        throw;
    }
    // The record takes the new values only after the statement succeeded; on an error it keeps the
    // old ones.
    SetCurrentRecordValues(values);
}
