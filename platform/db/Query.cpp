#include "platform/db/Query.h"

using namespace platform::db;

TADQuery::TADQuery(QObject* owner) : TSQLDataSet(owner) {}

TADQuery::~TADQuery() = default;

void TADQuery::ExecSQL()
{
    if (BeforeExecute)
        BeforeExecute(this);
    const ParsedSql& parsed = ParsedSelect();
    QVector<QVariant> values;
    QVector<TFieldType> types;
    Params().BindValues(parsed.names, values, types);
    SetLastSQL(SQL.Text());
    Run(parsed.sql, values, types, [&](Statement& statement) {
        rowsAffected_ = statement.RowsAffected();
        // A result a batch gave (or a SELECT run this way) is read to its end, so that an error of a
        // later statement of the batch is raised here.
        QVector<QVariant> row;
        while (statement.Fetch(row)) {
        }
    });
    if (AfterExecute)
        AfterExecute(this);
}
