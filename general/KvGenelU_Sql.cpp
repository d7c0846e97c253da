// SQL execution of the component: each member hands its work to kv::SqlRunner with the component's
// dialect, error strings, translation, error log and temporary folder.
#include "components/KvIBQuery.h"
#include "general/KvGenelU.h"
#include "general/SqlRunner.h"

// Builds a new kv::SqlRunner on every call, so each member works with the component's current
// dialect, translation and folders. The const_cast lets const members build one too.
kv::SqlRunner TKvGenelCmp::Sql() const
{
    // The const members write no error: the strings are the component's own all the same.
    auto* self = const_cast<TKvGenelCmp*>(this);
    // The error log and temp folder are passed as lambdas capturing this, so they are evaluated
    // when the runner calls them. Ceviri() is evaluated here, when the runner is built, so a
    // runner must not outlive the component.
    return kv::SqlRunner(FDatabaseType, self->FSQLHatasi, self->FScriptHatasi,
                         {Ceviri(), [this](const QString& text) { AddError(text); }, [this] { return TempDizini(); }});
}

// ---- Statement runners --------------------------------------------------------------------------------

QVariant TKvGenelCmp::IlkDeger(TADConnection* connection, const QString& sql)
{
    // Members that go through Sql() need the component's dialect, error strings or callbacks.
    // Those calling static kv::SqlRunner members use none of these.
    return Sql().IlkDeger(connection, sql);
}

QVariant TKvGenelCmp::SQLDegerAl(TADConnection* connection, const QString& sql, const QVariant& varsayilan)
{
    return Sql().SQLDegerAl(connection, sql, varsayilan);
}

QVariant TKvGenelCmp::SQLCalistir1(TADConnection* connection, const QString& sql, const QVariant& varsayilan)
{
    return Sql().SQLCalistir1(connection, sql, varsayilan);
}

bool TKvGenelCmp::SQLCalistir2(TADQuery* query, const QString& sql) { return Sql().SQLCalistir2(query, sql); }

QVariant TKvGenelCmp::SQLCalistirIB1(TIBSQL* statement, const QString& sql, const QVariant& varsayilan, bool kapat,
                                     bool commit)
{
    return Sql().SQLCalistirIB1(statement, sql, varsayilan, kapat, commit);
}

bool TKvGenelCmp::SQLCalistirIB2(TIBQuery* query, const QString& sql) { return Sql().SQLCalistirIB2(query, sql); }

QVariant TKvGenelCmp::SQLCalistirIB3(TADTransaction* transaction, const QString& sql, const QVariant& varsayilan,
                                     bool commit)
{
    return Sql().SQLCalistirIB3(transaction, sql, varsayilan, commit);
}

// ---- Scripts -------------------------------------------------------------------------------------------

bool TKvGenelCmp::SQLCalistirScr(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                                 const QString& terminator, bool busyCursor)
{
    return Sql().SQLCalistirScr(connection, lists, commit, terminator, busyCursor);
}

bool TKvGenelCmp::SkriptCalistir(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                                 const QString& terminator, bool busyCursor)
{
    return Sql().SkriptCalistir(connection, lists, commit, terminator, busyCursor);
}

// Static call: emptying the lists needs no component state.
void TKvGenelCmp::ListeleriBosalt(const QList<platform::TStringList*>& lists) { kv::SqlRunner::ListeleriBosalt(lists); }

// ---- Transactions --------------------------------------------------------------------------------------

void TKvGenelCmp::TrsCommit(TADConnection* connection) { Sql().TrsCommit(connection); }

// Rollback goes through the static runner member, while TrsCommit above builds a runner with the
// component's state.
void TKvGenelCmp::TrsRollBack(TADConnection* connection) { kv::SqlRunner::TrsRollBack(connection); }

void TKvGenelCmp::TrsCommitIB(TADTransaction* transaction) { kv::SqlRunner::TrsCommitIB(transaction); }

void TKvGenelCmp::TrsCommitA(TADConnection* connection, const QList<TDataSet*>& dataSets,
                             const QList<platform::TStringList*>& lists, bool busyCursor, bool commit)
{
    Sql().TrsCommitA(connection, dataSets, lists, busyCursor, commit);
}

void TKvGenelCmp::TrsCommitB(TADConnection* connection, const QList<TDataSet*>& dataSets,
                             const QList<platform::TStringList*>& lists, TADConnection* second,
                             platform::TStringList* secondList)
{
    Sql().TrsCommitB(connection, dataSets, lists, second, secondList);
}

void TKvGenelCmp::BaglantiGerekli(TADConnection* connection, const platform::TStringList* script)
{
    // Static: only the connection and script are involved.
    kv::SqlRunner::BaglantiGerekli(connection, script);
}

void TKvGenelCmp::TrsRollbackA(const QList<TDataSet*>& dataSets) { kv::SqlRunner::TrsRollbackA(dataSets); }

void TKvGenelCmp::ExecProc(TADQuery* query) { Sql().ExecProc(query); }

// ---- Queries, counts and sums --------------------------------------------------------------------------

TKvAdQuery* TKvGenelCmp::QueryCreate(TADConnection* connection, const QString& sql, bool unidirectional)
{
    // Both query factories are static, so the new query gets no dialect or error handling from the
    // component.
    return kv::SqlRunner::QueryCreate(connection, sql, unidirectional);
}

TKvIBQuery* TKvGenelCmp::QueryCreateIB(TIBDatabase* database, const QString& sql, bool unidirectional)
{
    return kv::SqlRunner::QueryCreateIB(database, sql, unidirectional);
}

void TKvGenelCmp::QueryMathAyarla(TADQuery* query) const { Sql().QueryMathAyarla(query); }

// Calls the same QueryMathAyarla name as the non-IB variant, with a TKvIBQuery argument.
void TKvGenelCmp::QueryMathAyarlaIB(TKvIBQuery* query) const { Sql().QueryMathAyarla(query); }

qint64 TKvGenelCmp::KayitSayisiAl1(TADQuery* query, const QString& afterFrom, const QString& countExpr)
{
    return Sql().KayitSayisiAl1(query, afterFrom, countExpr);
}

qint64 TKvGenelCmp::KayitSayisiAlIB1(TSQLDataSet* dataSet, const QString& afterFrom, const QString& countExpr)
{
    return Sql().KayitSayisiAlIB1(dataSet, afterFrom, countExpr);
}

qint64 TKvGenelCmp::KayitSayisiAl2(TADConnection* connection, const QString& table, const QString& countExpr,
                                   const QString& condition, qint64 varsayilan)
{
    return Sql().KayitSayisiAl2(connection, table, countExpr, condition, varsayilan);
}

qint64 TKvGenelCmp::KayitSayisiAlIB2(TIBSQL* statement, const QString& table, const QString& countExpr,
                                     const QString& condition, qint64 varsayilan)
{
    return Sql().KayitSayisiAlIB2(statement, table, countExpr, condition, varsayilan);
}

void TKvGenelCmp::SQLSUM(TADQuery* target, TADQuery* source, const QString& firstLine, const QString& extraLine)
{
    Sql().SQLSUM(target, source, firstLine, extraLine);
}

void TKvGenelCmp::SQLSUMIB(TKvIBQuery* target, TIBQuery* source, const QString& firstLine, const QString& extraLine)
{
    // Uses the same SQLSUM name as SQLSUM above, here with IB query types.
    Sql().SQLSUM(target, source, firstLine, extraLine);
}

// ---- Generators and locks ------------------------------------------------------------------------------

qint64 TKvGenelCmp::NewKodu(TADConnection* connection, const QString& generator, qint64 increment)
{
    // The dialect here comes from the runner's FDatabaseType. The FB and MSSQL variants below fix
    // it themselves, and take increment before generator.
    return Sql().NewKodu(connection, generator, increment);
}

qint64 TKvGenelCmp::NewKoduFB(TADConnection* connection, qint64 increment, const QString& generator)
{
    // Always uses the Firebird dialect, whatever FDatabaseType holds.
    return Sql().Cek(connection, increment, generator, TDatabaseType::dbtFirebird);
}

qint64 TKvGenelCmp::NewKoduMSSQL(TADConnection* connection, qint64 increment, const QString& generator)
{
    // Always uses the SQL Server dialect, whatever FDatabaseType holds.
    return Sql().Cek(connection, increment, generator, TDatabaseType::dbtSQLServer);
}

qint64 TKvGenelCmp::NewKoduFBIB(TIBDatabase* database, TADTransaction* transaction, qint64 increment,
                                const QString& generator)
{
    // Static: works on the IB database and transaction given, with no component dialect.
    return kv::SqlRunner::NewKoduFBIB(database, transaction, increment, generator);
}

void TKvGenelCmp::NewKoduField(TADConnection* connection, TField* field, const QString& generator)
{
    Sql().NewKoduField(connection, field, generator);
}

bool TKvGenelCmp::KayitKilitle(const QString& table, const QString& field, const QString& keyField, qint64 keyValue,
                               TADConnection* connection)
{
    // The connection comes last here, unlike most members, which take it first.
    return Sql().KayitKilitle(table, field, keyField, keyValue, connection);
}

void TKvGenelCmp::EmptyTempTable(TADConnection* connection, const QString& table, qint64 user)
{
    Sql().EmptyTempTable(connection, table, user);
}

QString TKvGenelCmp::EnDeCryptDB(TADConnection* connection, const QString& text, int number)
{
    return Sql().EnDeCryptDB(connection, text, number);
}

// ---- Parameters, aliases and dumps ---------------------------------------------------------------------

TParam* TKvGenelCmp::ParamByName(TSQLDataSet* query, const QString& name) const
{
    // Const member; it still builds a runner through the const_cast in Sql().
    return Sql().ParamByName(query, name);
}

void TKvGenelCmp::AliasReplace(TDataSet* query, const QStringList& oldAliases, const QStringList& newAliases) const
{
    Sql().AliasReplace(query, oldAliases, newAliases);
}

// Goes through a runner built with the component's temp-folder callback.
void TKvGenelCmp::DsSaveSQL(TADQuery* query) const { Sql().DsSaveSQL(query); }
