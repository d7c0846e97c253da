// SQL execution: statement runners, scripts, commits and rollbacks, query creation, counts and sums,
// generators, row locks, work tables and the developer's dumps. The SQL texts come from SqlText.h.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>
#include <optional>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "general/KvGenelU.h"
#include "platform/core/StringList.h"
#include "platform/db/IBDataSet.h"
#include "platform/db/IBSQL.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"
#include "platform/ui/ScreenCursors.h"

namespace {

constexpr int kBusyCursor = 1;

bool IsLost(const platform::Exception& e)
{
    const auto* db = dynamic_cast<const EDatabaseError*>(&e);
    return db && db->IsConnectionLost();
}

// The error again, of its own kind, so that callers can still tell a lost connection by its type.
[[noreturn]] void Raise(const EDatabaseError& e)
{
    if (e.IsConnectionLost())
        throw EDBConnectionLost(e.Message(), e.SQL(), e.ErrorCode());
    throw EDatabaseError(e.Message(), e.SQL(), e.ErrorCode());
}

// Opens the dataset fetching only its first row (unless it asks for every row anyway); the caller's
// rowset size applies to every later fetch.
void OpenFirstRow(TSQLDataSet* dataSet)
{
    const int rowset = dataSet->FetchOptions.RowsetSize;
    dataSet->FetchOptions.RowsetSize = 1;
    struct Restore {
        TSQLDataSet* ds;
        int rowset;
        ~Restore() { ds->FetchOptions.RowsetSize = rowset; }
    } restore{dataSet, rowset};
    dataSet->Open();
}

TADTransaction* TransactionOf(TADConnection* connection) { return connection ? connection->Transaction() : nullptr; }

// Rolls the connection's transaction back (not retaining); an error of its own is not the caller's.
void RollBackQuietly(TADConnection* connection)
{
    try {
        if (TADTransaction* t = TransactionOf(connection); t && t->Active())
            t->Rollback();
    } catch (const platform::Exception&) {}
}

// The datasets' change logs forgotten once their changes are committed.
void CommitUpdates(const QList<TDataSet*>& dataSets)
{
    for (TDataSet* ds : dataSets)
        if (ds && ds->Active())
            ds->CommitUpdates();
}

}  // namespace

// ---- Statement runners --------------------------------------------------------------------------------

void TKvGenelCmp::BaglantiHazirla(TADConnection* connection)
{
    if (!connection)
        throw EDatabaseError(QStringLiteral("No connection given"));
    if (!connection->Connected())
        connection->Open();
    if (TADTransaction* t = TransactionOf(connection); t && !t->Active())
        t->StartTransaction();
}

QVariant TKvGenelCmp::IlkDeger(TADConnection* connection, const QString& sql)
{
    TKvAdQuery query;
    query.SetConnection(connection);
    query.SQL.SetText(sql);
    if (!kv::SQLSatirDondurur(sql)) {
        query.ExecSQL();
        return QVariant();
    }
    OpenFirstRow(&query);
    QVariant value;
    if (query.FieldCount() > 0 && !query.IsEmpty())
        value = query.Fields(0)->Value();
    query.Close();
    return value;
}

QVariant TKvGenelCmp::SQLDegerAl(TADConnection* connection, const QString& sql, const QVariant& varsayilan)
{
    BaglantiHazirla(connection);
    const QVariant value = IlkDeger(connection, sql);
    TrsCommit(connection);
    return value.isValid() && !value.isNull() ? value : varsayilan;
}

QVariant TKvGenelCmp::SQLCalistir1(TADConnection* connection, const QString& sql, const QVariant& varsayilan)
{
    FSQLHatasi.clear();
    BaglantiHazirla(connection);
    QVariant value;
    try {
        value = IlkDeger(connection, sql);
    } catch (const platform::Exception& e) {
        if (IsLost(e))
            throw;
        // The statement failed: nothing else the caller has pending is committed for it.
        FSQLHatasi = e.Message();
        return varsayilan;
    }
    TrsCommit(connection);
    return value.isValid() && !value.isNull() ? value : varsayilan;
}

bool TKvGenelCmp::SQLCalistir2(TADQuery* query, const QString& sql)
{
    if (TADTransaction* t = query->Transaction(); t && !t->Active())
        t->StartTransaction();
    query->Close();
    query->SQL.SetText(sql);
    OpenFirstRow(query);
    return !query->IsEmpty();
}

QVariant TKvGenelCmp::SQLCalistirIB1(TIBSQL* statement, const QString& sql, const QVariant& varsayilan, bool kapat,
                                     bool commit)
{
    FSQLHatasi.clear();
    TADConnection* database = statement->Database();
    if (!database && statement->Transaction())
        database = statement->Transaction()->Connection();
    if (!database)
        throw EDatabaseError(QStringLiteral("%1: Database not assigned").arg(statement->objectName()));
    if (!database->Connected())
        database->Open();
    TADTransaction* transaction = statement->Transaction() ? statement->Transaction() : database->Transaction();
    if (transaction && !transaction->Active())
        transaction->StartTransaction();
    statement->Close();
    statement->SQL.SetText(sql);
    QVariant result = varsayilan;
    try {
        statement->ExecQuery();
        if (statement->FieldCount() > 0 && !statement->Fields(0).IsNull())
            result = statement->Fields(0).AsVariant();
        if (commit)
            TrsCommitIB(transaction);
    } catch (const platform::Exception& e) {
        if (kapat)
            statement->Close();
        if (IsLost(e))
            throw;
        FSQLHatasi = e.Message();
        return varsayilan;
    }
    if (kapat)
        statement->Close();
    return result;
}

bool TKvGenelCmp::SQLCalistirIB2(TIBQuery* query, const QString& sql)
{
    if (TADConnection* database = query->Connection(); database && !database->Connected())
        database->Open();
    return SQLCalistir2(query, sql);
}

QVariant TKvGenelCmp::SQLCalistirIB3(TADTransaction* transaction, const QString& sql, const QVariant& varsayilan,
                                     bool commit)
{
    TIBSQL statement;
    statement.SetDatabase(transaction->Connection());
    statement.SetTransaction(transaction);
    return SQLCalistirIB1(&statement, sql, varsayilan, true, commit);
}

// ---- Scripts -------------------------------------------------------------------------------------------

void TKvGenelCmp::SkriptDokumu(const QStringList& lines) const
{
    try {
        const QDir markerFolder(KvSqlDumpFolder());
        if (!QFile::exists(markerFolder.filePath(QStringLiteral("sqldebug.txt"))))
            return;
        const QByteArray bytes = kv::SifreleriGizle(platform::JoinLinesCrLf(lines)).toUtf8();
        try {
            platform::SaveBytesToFile(markerFolder.filePath(QStringLiteral("sqlquery2.txt")), bytes);
        } catch (const platform::Exception&) {
            // The program's folder takes no file: the user's own temporary folder does.
            platform::SaveBytesToFile(TempDizini() + QStringLiteral("sqlquery2.txt"), bytes);
        }
    } catch (...) {
        // A developer's aid: the script runs without it.
    }
}

bool TKvGenelCmp::SQLCalistirScr(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                                 const QString& terminator, bool busyCursor)
{
    if (!SkriptCalistir(connection, lists, commit, terminator, busyCursor))
        return false;
    // Only a script that ran empties the caller's lists: a failed one can be corrected and run again.
    ListeleriBosalt(lists);
    return true;
}

bool TKvGenelCmp::SkriptCalistir(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                                 const QString& terminator, bool busyCursor)
{
    if (!connection || !connection->Connected() || lists.isEmpty())
        return false;
    std::optional<platform::ScopedScreenCursor> cursor;
    if (busyCursor)
        cursor.emplace(kBusyCursor);
    if (TADTransaction* t = TransactionOf(connection); t && !t->Active())
        t->StartTransaction();

    QList<const platform::TStringList*> sources;
    for (const platform::TStringList* list : lists)
        sources << list;
    const QStringList lines = kv::SkriptSatirlari(sources, terminator, connection->DriverName(), FDatabaseType);

    TADScript script;
    script.SetConnection(connection);
    script.ScriptOptions.EchoCommands = ecAll;
    script.ScriptOptions.BreakOnError = true;
    std::optional<EDatabaseError> failure;
    script.OnError = [&](QObject*, QObject*, EDatabaseError& error) {
        FScriptHatasi = error.Message();
        failure.emplace(error);
    };
    script.SQLScripts.Add()->SQL.AddStrings(lines);
    FScriptHatasi.clear();
    SkriptDokumu(lines);
    script.ExecuteAll();
    if (failure) {
        if (failure->IsConnectionLost())
            throw EDBConnectionLost(failure->Message(), failure->SQL(), failure->ErrorCode());
        throw EDatabaseError(failure->Message(), failure->SQL(), failure->ErrorCode());
    }
    if (commit && TransactionOf(connection))
        TrsCommit(connection);
    return true;
}

void TKvGenelCmp::ListeleriBosalt(const QList<platform::TStringList*>& lists)
{
    for (platform::TStringList* list : lists)
        if (list)
            list->Clear();
}

// ---- Transactions --------------------------------------------------------------------------------------

void TKvGenelCmp::TrsCommit(TADConnection* connection)
{
    TADTransaction* t = TransactionOf(connection);
    if (!t || !t->Active())
        return;
    if (FDatabaseType == TDatabaseType::dbtSQLServer)
        t->Commit();
    else
        t->CommitRetaining();
}

void TKvGenelCmp::TrsRollBack(TADConnection* connection)
{
    if (TADTransaction* t = TransactionOf(connection); t && t->Active())
        t->RollbackRetaining();
}

void TKvGenelCmp::TrsCommitIB(TADTransaction* transaction)
{
    if (transaction && transaction->Active())
        transaction->CommitRetaining();
}

void TKvGenelCmp::TrsUygula(TADConnection* connection, const QList<TDataSet*>& dataSets,
                            const QList<platform::TStringList*>& lists)
{
    try {
        BaglantiHazirla(connection);
        for (TDataSet* ds : dataSets) {
            if (!ds || !ds->Active() || !ds->UpdatesPending())
                continue;
            const int failed = ds->ApplyUpdates(-1);
            if (failed <= 0)
                continue;
            const auto* query = qobject_cast<TKvAdQuery*>(ds);
            const EDatabaseError* copy = query ? query->ErrorCopy() : nullptr;
            const QString message = copy ? copy->Message()
                                         : EDatabaseError::Prefixed(
                                               ds->Name(), _(QStringLiteral("%d değişiklik kaydedilemedi."))
                                                               .replace(QStringLiteral("%d"), QString::number(failed)));
            QString sql = copy ? copy->SQL() : QString();
            sql.replace(QLatin1String("\r\n"), QLatin1String(" "));
            AddError(message + QStringLiteral(" -  SQL Code : ") + sql + QStringLiteral("  - Component Name :") +
                     ds->Name());
            throw EDatabaseError(message, copy ? copy->SQL() : QString(), copy ? copy->ErrorCode() : 0);
        }
        SkriptCalistir(connection, lists, false, QStringLiteral(";"), false);
    } catch (const platform::Exception&) {
        RollBackQuietly(connection);
        // The user can correct the record that would not save.
        if (TDataSet* first = dataSets.value(0); first && first->Active() && first->UpdatesPending()) {
            try {
                first->Edit();
            } catch (const platform::Exception&) {}
        }
        throw;
    }
}

void TKvGenelCmp::TrsCommitA(TADConnection* connection, const QList<TDataSet*>& dataSets,
                             const QList<platform::TStringList*>& lists, bool busyCursor, bool commit)
{
    std::optional<platform::ScopedScreenCursor> cursor;
    if (busyCursor)
        cursor.emplace(kBusyCursor);
    TrsUygula(connection, dataSets, lists);
    if (commit)
        CommitOrRollBack(connection);
    CommitUpdates(dataSets);
    ListeleriBosalt(lists);
}

void TKvGenelCmp::TrsCommitB(TADConnection* connection, const QList<TDataSet*>& dataSets,
                             const QList<platform::TStringList*>& lists, TADConnection* second,
                             platform::TStringList* secondList)
{
    const platform::ScopedScreenCursor cursor(kBusyCursor);
    TrsUygula(connection, dataSets, lists);
    try {
        BaglantiGerekli(second, secondList);
        if (second && second->Connected())
            TrsUygula(second, {}, {secondList});
        TrsCommit(connection);
    } catch (const platform::Exception&) {
        RollBackQuietly(second);
        RollBackQuietly(connection);
        throw;
    }
    // The datasets' changes and the first scripts are on the server now; the second connection's
    // commit may still fail.
    CommitUpdates(dataSets);
    ListeleriBosalt(lists);
    if (second)
        CommitOrRollBack(second);
    ListeleriBosalt({secondList});
}

void TKvGenelCmp::CommitOrRollBack(TADConnection* connection)
{
    try {
        TrsCommit(connection);
    } catch (const platform::Exception&) {
        RollBackQuietly(connection);
        throw;
    }
}

void TKvGenelCmp::BaglantiGerekli(TADConnection* connection, const platform::TStringList* script)
{
    if (connection && script && !script->IsEmpty() && !connection->Connected())
        throw EDatabaseError(
            EDatabaseError::Prefixed(connection->objectName(), QStringLiteral("Connection is not active")));
}

void TKvGenelCmp::TrsRollbackA(const QList<TDataSet*>& dataSets)
{
    for (TDataSet* ds : dataSets)
        if (ds && ds->Active())
            ds->CancelUpdates();
}

void TKvGenelCmp::ExecProc(TADQuery* query)
{
    query->ExecSQL();
    if (FDatabaseType == TDatabaseType::dbtSQLServer)
        TrsCommit(query->Connection());
}

// ---- Queries, counts and sums --------------------------------------------------------------------------

TKvAdQuery* TKvGenelCmp::QueryCreate(TADConnection* connection, const QString& sql, bool unidirectional)
{
    auto query = std::make_unique<TKvAdQuery>(QCoreApplication::instance());
    query->SQL.SetText(sql);
    query->FetchOptions.Unidirectional = unidirectional;
    if (unidirectional)
        query->FetchOptions.Mode = fmAll;
    query->SetConnection(connection);
    if (!sql.trimmed().isEmpty())
        query->Open();
    return query.release();
}

TKvIBQuery* TKvGenelCmp::QueryCreateIB(TIBDatabase* database, const QString& sql, bool unidirectional)
{
    auto query = std::make_unique<TKvIBQuery>(QCoreApplication::instance());
    query->SQL.SetText(sql);
    query->SetUniDirectional(unidirectional);
    query->SetDatabase(database);
    query->SetTransaction(database ? database->DefaultTransaction() : nullptr);
    if (!sql.trimmed().isEmpty())
        query->Open();
    return query.release();
}

void TKvGenelCmp::QueryMathAyarla(TADQuery* query) const { query->SQL.SetText(QueryMathAyarlaBase(query->SQL)); }

void TKvGenelCmp::QueryMathAyarlaIB(TKvIBQuery* query) const { QueryMathAyarla(query); }

qint64 TKvGenelCmp::KayitSayisiAl1(TADQuery* query, const QString& afterFrom, const QString& countExpr)
{
    const std::unique_ptr<TKvAdQuery> count(QueryCreate(query->Connection(), QString(), false));
    count->SQL.AddStrings(query->SQL);
    return Say(count.get(), afterFrom, countExpr, query->Params());
}

qint64 TKvGenelCmp::KayitSayisiAlIB1(TSQLDataSet* dataSet, const QString& afterFrom, const QString& countExpr)
{
    const std::unique_ptr<TKvIBQuery> count(
        QueryCreateIB(qobject_cast<TIBDatabase*>(dataSet->Connection()), QString(), false));
    if (!count->Connection())
        count->SetConnection(dataSet->Connection());
    if (const auto* ibDataSet = qobject_cast<TIBDataSet*>(dataSet))
        count->SQL.AddStrings(ibDataSet->SelectSQL);
    else if (const auto* query = qobject_cast<TADQuery*>(dataSet))
        count->SQL.AddStrings(query->SQL);
    return Say(count.get(), afterFrom, countExpr, dataSet->Params());
}

qint64 TKvGenelCmp::Say(TADQuery* count, const QString& afterFrom, const QString& countExpr, const TParams& params)
{
    FSQLHatasi.clear();
    kv::SayimSQLHazirla(count->SQL, afterFrom, countExpr, FDatabaseType);
    count->Params().Assign(params);
    try {
        count->Open();
        return count->Fields(0)->AsLargeInt();
    } catch (const platform::Exception& e) {
        if (IsLost(e))
            throw;
        FSQLHatasi = e.Message();
        return -1;
    }
}

qint64 TKvGenelCmp::KayitSayisiAl2(TADConnection* connection, const QString& table, const QString& countExpr,
                                   const QString& condition, qint64 varsayilan)
{
    return SQLCalistir1(connection, kv::KayitSayisiSQL(table, countExpr, condition), varsayilan).toLongLong();
}

qint64 TKvGenelCmp::KayitSayisiAlIB2(TIBSQL* statement, const QString& table, const QString& countExpr,
                                     const QString& condition, qint64 varsayilan)
{
    return SQLCalistirIB1(statement, kv::KayitSayisiSQL(table, countExpr, condition), varsayilan, true, false)
        .toLongLong();
}

void TKvGenelCmp::SQLSUM(TADQuery* target, TADQuery* source, const QString& firstLine, const QString& extraLine)
{
    target->Close();
    platform::TStringList lines;
    lines.SetText(source->SQL.Text());
    kv::ToplamSQLHazirla(lines, firstLine, extraLine, FDatabaseType);
    target->SQL.SetText(lines.Text());
    target->Params().Assign(source->Params());
    target->Open();
}

void TKvGenelCmp::SQLSUMIB(TKvIBQuery* target, TIBQuery* source, const QString& firstLine, const QString& extraLine)
{
    SQLSUM(target, source, firstLine, extraLine);
}

// ---- Generators and locks ------------------------------------------------------------------------------

qint64 TKvGenelCmp::NewKodu(TADConnection* connection, const QString& generator, qint64 increment)
{
    if (FDatabaseType == TDatabaseType::dbtSQLServer)
        return NewKoduMSSQL(connection, increment, generator);
    return NewKoduFB(connection, increment, generator);
}

qint64 TKvGenelCmp::NewKoduFB(TADConnection* connection, qint64 increment, const QString& generator)
{
    return Cek(connection, increment, generator, TDatabaseType::dbtFirebird);
}

qint64 TKvGenelCmp::NewKoduMSSQL(TADConnection* connection, qint64 increment, const QString& generator)
{
    return Cek(connection, increment, generator, TDatabaseType::dbtSQLServer);
}

qint64 TKvGenelCmp::Cek(TADConnection* connection, qint64 increment, const QString& generator, TDatabaseType dialect)
{
    const QString sql = kv::NewKoduSQL(generator, increment, dialect);
    const QVariant value = SQLDegerAl(connection, sql);
    if (!value.isValid())
        throw EDatabaseError(QStringLiteral("Generator %1 gave no value").arg(generator), sql);
    return value.toLongLong();
}

qint64 TKvGenelCmp::NewKoduFBIB(TIBDatabase* database, TADTransaction* transaction, qint64 increment,
                                const QString& generator)
{
    const QString sql = kv::NewKoduSQL(generator, increment, TDatabaseType::dbtFirebird);
    if (!database->Connected())
        database->Open();
    const bool wasActive = transaction->Active();
    if (!wasActive)
        transaction->StartTransaction();
    struct EndOwn {
        TADTransaction* t;
        bool own;
        ~EndOwn()
        {
            if (own && t->Active()) {
                try {
                    t->Commit();
                } catch (const platform::Exception&) {}
            }
        }
    } endOwn{transaction, !wasActive};
    TIBSQL statement;
    statement.SetDatabase(database);
    statement.SetTransaction(transaction);
    statement.SQL.SetText(sql);
    statement.ExecQuery();
    if (statement.FieldCount() == 0 || statement.Fields(0).IsNull())
        throw EDatabaseError(QStringLiteral("Generator %1 gave no value").arg(generator), sql);
    return statement.Fields(0).AsInt64();
}

void TKvGenelCmp::NewKoduField(TADConnection* connection, TField* field, const QString& generator)
{
    if (field->IsNull())
        field->SetAsLargeInt(NewKodu(connection, generator, 1));
}

bool TKvGenelCmp::KayitKilitle(const QString& table, const QString& field, const QString& keyField, qint64 keyValue,
                               TADConnection* connection)
{
    const QString sql = kv::KayitKilitSQL(table, field, keyField, keyValue, FDatabaseType);
    // The lock lasts as long as the transaction: no commit here.
    BaglantiHazirla(connection);
    TKvAdQuery query;
    query.SetConnection(connection);
    query.SQL.SetText(sql);
    OpenFirstRow(&query);
    const bool found = !query.IsEmpty();
    query.Close();
    return found;
}

void TKvGenelCmp::EmptyTempTable(TADConnection* connection, const QString& table, qint64 user)
{
    if (user <= 0)
        return;
    SQLCalistir1(connection, kv::EmptyTempTableSQL(table, user, FDatabaseType), 0);
}

QString TKvGenelCmp::EnDeCryptDB(TADConnection* connection, const QString& text, int number)
{
    const QString sql = kv::EnDeCryptSQL(text, number, FDatabaseType);
    const QVariant value = SQLDegerAl(connection, sql);
    if (!value.isValid())
        throw EDatabaseError(QStringLiteral("ENDECRYPT gave no value"), sql);
    return value.toString();
}

// ---- Parameters, aliases and dumps ---------------------------------------------------------------------

TParam* TKvGenelCmp::ParamByName(TSQLDataSet* query, const QString& name) const
{
    if (FDatabaseType == TDatabaseType::dbtSQLServer)
        if (TParam* p = query->Params().FindParam(QLatin1Char('@') + name))
            return p;
    return query->ParamByName(name);
}

void TKvGenelCmp::AliasReplace(TDataSet* query, const QStringList& oldAliases, const QStringList& newAliases) const
{
    auto* adQuery = qobject_cast<TKvAdQuery*>(query);
    auto* ibQuery = qobject_cast<TKvIBQuery*>(query);
    platform::TStringList* sql = adQuery ? &adQuery->SQL : ibQuery ? &ibQuery->SQL : nullptr;
    if (sql)
        sql->SetText(AliasReplaceStr(sql->Text(), oldAliases, newAliases));
}

void TKvGenelCmp::DsSaveSQL(TADQuery* query) const
{
    try {
        const QString text = kv::ParametreDegerleriyle(query->SQL.Text(), query->Params());
        platform::SaveBytesToFile(TempDizini() + QStringLiteral("deneme.txt"), text.toUtf8());
    } catch (...) {
        // A developer's aid only.
    }
}
