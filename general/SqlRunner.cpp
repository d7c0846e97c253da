// SQL execution for the service component and for code that has no component: the runners, scripts,
// transactions, counts, sums and generators with the dialect and error strings they are given.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>
#include <optional>

#include "components/KvAdQuery.h"
#include "components/KvIBQuery.h"
#include "general/SqlRunner.h"
#include "platform/core/StringList.h"
#include "platform/db/DataSet.h"
#include "platform/db/IBDataSet.h"
#include "platform/db/IBSQL.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"
#include "platform/ui/ScreenCursors.h"
#include "text/SqlText.h"

namespace {

// This is the cursor id given to ScopedScreenCursor while scripts and commits run.
constexpr int kBusyCursor = 1;

bool IsLost(const platform::Exception& e)
{
    // Only database errors can report a lost connection. Every other exception counts as not lost,
    // so the runners that keep errors in sqlError_ still rethrow a lost connection.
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
    // The Restore guard puts the caller's rowset size back even when Open raises.
    const int rowset = dataSet->FetchOptions.RowsetSize;
    dataSet->FetchOptions.RowsetSize = 1;
    struct Restore {
        TSQLDataSet* ds;
        int rowset;
        ~Restore() { ds->FetchOptions.RowsetSize = rowset; }
    } restore{dataSet, rowset};
    dataSet->Open();
}

// A null connection gives a null transaction, and every caller checks for that.
TADTransaction* TransactionOf(TADConnection* connection) { return connection ? connection->Transaction() : nullptr; }

// Rolls the connection's transaction back (not retaining); an error of its own is not the caller's.
void RollBackQuietly(TADConnection* connection)
{
    try {
        // This rollback is full, not retaining. Only platform exceptions are swallowed.
        if (TADTransaction* t = TransactionOf(connection); t && t->Active())
            t->Rollback();
    } catch (const platform::Exception&) {}
}

// The datasets' change logs forgotten once their changes are committed.
void CommitUpdates(const QList<TDataSet*>& dataSets)
{
    // Null and closed datasets are skipped.
    for (TDataSet* ds : dataSets)
        if (ds && ds->Active())
            ds->CommitUpdates();
}

}  // namespace

namespace kv {

// The dialect chosen here decides the commit style, the generator SQL and the parameter lookup in
// the methods below.
SqlRunner::SqlRunner(TDatabaseType dialect, QString& sqlError, QString& scriptError, Seams seams)
    : dialect_(dialect), sqlError_(sqlError), scriptError_(scriptError), seams_(std::move(seams))
{}

// ---- Statement runners --------------------------------------------------------------------------------

void SqlRunner::BaglantiHazirla(TADConnection* connection)
{
    // This is the precondition of every runner that uses a connection: the connection is open and,
    // when it has a transaction, that transaction is active.
    if (!connection)
        throw EDatabaseError(QStringLiteral("No connection given"));
    if (!connection->Connected())
        connection->Open();
    if (TADTransaction* t = TransactionOf(connection); t && !t->Active())
        t->StartTransaction();
}

// A statement that returns no rows is only executed and gives an invalid value. Otherwise the
// result is the first column of the first row, and an empty result also gives an invalid value.
QVariant SqlRunner::IlkDeger(TADConnection* connection, const QString& sql)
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

// Errors are not caught here, so they reach the caller without a commit. A null or invalid value
// gives the default; for example, MAX over an empty table yields null and returns varsayilan.
QVariant SqlRunner::SQLDegerAl(TADConnection* connection, const QString& sql, const QVariant& varsayilan)
{
    BaglantiHazirla(connection);
    const QVariant value = IlkDeger(connection, sql);
    TrsCommit(connection);
    return value.isValid() && !value.isNull() ? value : varsayilan;
}

QVariant SqlRunner::SQLCalistir1(TADConnection* connection, const QString& sql, const QVariant& varsayilan)
{
    // The message is cleared first so a caller never sees the text of an earlier failure.
    sqlError_.clear();
    // This sits outside the try, so a missing or unopenable connection always raises.
    BaglantiHazirla(connection);
    QVariant value;
    try {
        value = IlkDeger(connection, sql);
    } catch (const platform::Exception& e) {
        if (IsLost(e))
            throw;
        // The statement failed: nothing else the caller has pending is committed for it.
        sqlError_ = e.Message();
        return varsayilan;
    }
    TrsCommit(connection);
    return value.isValid() && !value.isNull() ? value : varsayilan;
}

// The query is left open on its first row with no commit. The result tells whether it returned any
// row.
bool SqlRunner::SQLCalistir2(TADQuery* query, const QString& sql)
{
    if (TADTransaction* t = query->Transaction(); t && !t->Active())
        t->StartTransaction();
    query->Close();
    query->SQL.SetText(sql);
    OpenFirstRow(query);
    return !query->IsEmpty();
}

QVariant SqlRunner::SQLCalistirIB1(TIBSQL* statement, const QString& sql, const QVariant& varsayilan, bool kapat,
                                   bool commit)
{
    sqlError_.clear();
    // The connection is taken from the statement, or else from its transaction. The transaction is
    // taken from the statement, or else from that connection.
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
        // Only a successful statement is committed, and with retaining. A failed commit is handled
        // like a failed statement.
        if (commit)
            TrsCommitIB(transaction);
    } catch (const platform::Exception& e) {
        if (kapat)
            statement->Close();
        if (IsLost(e))
            throw;
        sqlError_ = e.Message();
        return varsayilan;
    }
    if (kapat)
        statement->Close();
    return result;
}

// The connection is opened first because SQLCalistir2 only starts the transaction and does not
// open the connection.
bool SqlRunner::SQLCalistirIB2(TIBQuery* query, const QString& sql)
{
    if (TADConnection* database = query->Connection(); database && !database->Connected())
        database->Open();
    return SQLCalistir2(query, sql);
}

QVariant SqlRunner::SQLCalistirIB3(TADTransaction* transaction, const QString& sql, const QVariant& varsayilan,
                                   bool commit)
{
    // The temporary statement is always closed by SQLCalistirIB1, because kapat is true here.
    TIBSQL statement;
    statement.SetDatabase(transaction->Connection());
    statement.SetTransaction(transaction);
    return SQLCalistirIB1(&statement, sql, varsayilan, true, commit);
}

// ---- Scripts -------------------------------------------------------------------------------------------

void SqlRunner::SkriptDokumu(const QStringList& lines) const
{
    try {
        // A dump is written only when the marker file "sqldebug.txt" exists in the dump folder.
        // The lines are passed through SifreleriGizle before writing.
        const QDir markerFolder(KvSqlDumpFolder());
        if (!QFile::exists(markerFolder.filePath(QStringLiteral("sqldebug.txt"))))
            return;
        const QByteArray bytes = kv::SifreleriGizle(platform::JoinLinesCrLf(lines)).toUtf8();
        try {
            platform::SaveBytesToFile(markerFolder.filePath(QStringLiteral("sqlquery2.txt")), bytes);
        } catch (const platform::Exception&) {
            // The program's folder takes no file: the user's own temporary folder does.
            platform::SaveBytesToFile(seams_.tempFolder() + QStringLiteral("sqlquery2.txt"), bytes);
        }
    } catch (...) {
        // A developer's aid: the script runs without it.
    }
}

bool SqlRunner::SQLCalistirScr(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                               const QString& terminator, bool busyCursor)
{
    if (!SkriptCalistir(connection, lists, commit, terminator, busyCursor))
        return false;
    // Only a script that ran empties the caller's lists: a failed one can be corrected and run again.
    ListeleriBosalt(lists);
    return true;
}

bool SqlRunner::SkriptCalistir(TADConnection* connection, const QList<platform::TStringList*>& lists, bool commit,
                               const QString& terminator, bool busyCursor)
{
    // Unlike BaglantiHazirla, this does not open a closed connection; it just reports false. Lists
    // given to a false run are left as they were.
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
    // All the lists are joined into one script, split by the terminator according to the driver
    // and the dialect.
    const QStringList lines = kv::SkriptSatirlari(sources, terminator, connection->DriverName(), dialect_);

    TADScript script;
    script.SetConnection(connection);
    script.ScriptOptions.EchoCommands = ecAll;
    // The run stops at the first failing statement. OnError keeps a copy so that Raise can throw
    // it once ExecuteAll has returned.
    script.ScriptOptions.BreakOnError = true;
    std::optional<EDatabaseError> failure;
    script.OnError = [&](QObject*, QObject*, EDatabaseError& error) {
        scriptError_ = error.Message();
        failure.emplace(error);
    };
    script.SQLScripts.Add()->SQL.AddStrings(lines);
    scriptError_.clear();
    // The dump is written before the run, so it exists even when the script fails.
    SkriptDokumu(lines);
    script.ExecuteAll();
    if (failure)
        Raise(*failure);
    // Without a transaction there is nothing to commit. The commit follows the dialect's style in
    // TrsCommit.
    if (commit && TransactionOf(connection))
        TrsCommit(connection);
    return true;
}

void SqlRunner::ListeleriBosalt(const QList<platform::TStringList*>& lists)
{
    for (platform::TStringList* list : lists)
        if (list)
            list->Clear();
}

// ---- Transactions --------------------------------------------------------------------------------------

void SqlRunner::TrsCommit(TADConnection* connection)
{
    // On SQL Server the transaction is ended with a full commit. Every other dialect commits with
    // retaining, which keeps the transaction open.
    TADTransaction* t = TransactionOf(connection);
    if (!t || !t->Active())
        return;
    if (dialect_ == TDatabaseType::dbtSQLServer)
        t->Commit();
    else
        t->CommitRetaining();
}

void SqlRunner::TrsRollBack(TADConnection* connection)
{
    // Unlike RollBackQuietly, this rollback is retaining and lets its own errors through.
    if (TADTransaction* t = TransactionOf(connection); t && t->Active())
        t->RollbackRetaining();
}

void SqlRunner::TrsCommitIB(TADTransaction* transaction)
{
    if (transaction && transaction->Active())
        transaction->CommitRetaining();
}

// Steps run in order: the connection is prepared, each active dataset with pending changes is
// applied, and then the scripts run uncommitted with ";". The first dataset with failures stops
// the run.
void SqlRunner::TrsUygula(TADConnection* connection, const QList<TDataSet*>& dataSets,
                          const QList<platform::TStringList*>& lists)
{
    try {
        BaglantiHazirla(connection);
        for (TDataSet* ds : dataSets) {
            if (!ds || !ds->Active() || !ds->UpdatesPending())
                continue;
            // The result is the number of changes that failed; zero means all were applied.
            const int failed = ds->ApplyUpdates(-1);
            if (failed <= 0)
                continue;
            const auto* query = qobject_cast<TKvAdQuery*>(ds);
            const EDatabaseError* copy = query ? query->ErrorCopy() : nullptr;
            // Without the query's error copy, the message is the translated count text with "%d"
            // replaced; for example, 3 failures put "3" in its place.
            const QString message =
                copy ? copy->Message()
                     : EDatabaseError::Prefixed(ds->Name(),
                                                seams_.translate(QStringLiteral("%d değişiklik kaydedilemedi."))
                                                    .replace(QStringLiteral("%d"), QString::number(failed)));
            QString sql = copy ? copy->SQL() : QString();
            sql.replace(QLatin1String("\r\n"), QLatin1String(" "));
            seams_.logError(message + QStringLiteral(" -  SQL Code : ") + sql + QStringLiteral("  - Component Name :") +
                            ds->Name());
            throw EDatabaseError(message, copy ? copy->SQL() : QString(), copy ? copy->ErrorCode() : 0);
        }
        SkriptCalistir(connection, lists, false, QStringLiteral(";"), false);
    } catch (const platform::Exception&) {
        // Any failure, from a dataset or a script, rolls the whole transaction back before the
        // error is rethrown.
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

void SqlRunner::TrsCommitA(TADConnection* connection, const QList<TDataSet*>& dataSets,
                           const QList<platform::TStringList*>& lists, bool busyCursor, bool commit)
{
    // The busy cursor lasts until the method returns, including when it raises.
    std::optional<platform::ScopedScreenCursor> cursor;
    if (busyCursor)
        cursor.emplace(kBusyCursor);
    TrsUygula(connection, dataSets, lists);
    if (commit)
        CommitOrRollBack(connection);
    // Change logs and lists are cleared only after the apply and the requested commit succeed. A
    // raised error leaves them for another try. Without commit they are still cleared.
    CommitUpdates(dataSets);
    ListeleriBosalt(lists);
}

void SqlRunner::TrsCommitB(TADConnection* connection, const QList<TDataSet*>& dataSets,
                           const QList<platform::TStringList*>& lists, TADConnection* second,
                           platform::TStringList* secondList)
{
    // Both connections' work is applied before the first connection commits, and any failure up to
    // that commit rolls both back.
    const platform::ScopedScreenCursor cursor(kBusyCursor);
    TrsUygula(connection, dataSets, lists);
    try {
        // A closed second connection is an error only when it has script text to run. Without text
        // it is skipped.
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
    // This runs only when the second commit succeeded, so a second script that failed to commit
    // stays for another run.
    ListeleriBosalt({secondList});
}

void SqlRunner::CommitOrRollBack(TADConnection* connection)
{
    // A failed commit rolls the transaction back before the error reaches the caller.
    try {
        TrsCommit(connection);
    } catch (const platform::Exception&) {
        RollBackQuietly(connection);
        throw;
    }
}

void SqlRunner::BaglantiGerekli(TADConnection* connection, const platform::TStringList* script)
{
    if (connection && script && !script->IsEmpty() && !connection->Connected())
        throw EDatabaseError(
            EDatabaseError::Prefixed(connection->objectName(), QStringLiteral("Connection is not active")));
}

// Only the datasets' pending changes are dropped. The server transaction is not rolled back.
void SqlRunner::TrsRollbackA(const QList<TDataSet*>& dataSets)
{
    for (TDataSet* ds : dataSets)
        if (ds && ds->Active())
            ds->CancelUpdates();
}

void SqlRunner::ExecProc(TADQuery* query)
{
    query->ExecSQL();
    // On SQL Server the procedure's work is committed right away. Other dialects leave it in the
    // open transaction.
    if (dialect_ == TDatabaseType::dbtSQLServer)
        TrsCommit(query->Connection());
}

// ---- Queries, counts and sums --------------------------------------------------------------------------

TKvAdQuery* SqlRunner::QueryCreate(TADConnection* connection, const QString& sql, bool unidirectional)
{
    // The application object owns the query as its parent. unique_ptr frees it if Open raises, and
    // release hands it to the caller.
    auto query = std::make_unique<TKvAdQuery>(QCoreApplication::instance());
    query->SQL.SetText(sql);
    query->FetchOptions.Unidirectional = unidirectional;
    // A one-way query fetches every row, because it cannot scroll back for more.
    if (unidirectional)
        query->FetchOptions.Mode = fmAll;
    query->SetConnection(connection);
    // Empty SQL leaves the query closed so callers can add the text themselves, as the counts do.
    if (!sql.trimmed().isEmpty())
        query->Open();
    return query.release();
}

TKvIBQuery* SqlRunner::QueryCreateIB(TIBDatabase* database, const QString& sql, bool unidirectional)
{
    auto query = std::make_unique<TKvIBQuery>(QCoreApplication::instance());
    query->SQL.SetText(sql);
    query->SetUniDirectional(unidirectional);
    query->SetDatabase(database);
    // A null database gives a null transaction.
    query->SetTransaction(database ? database->DefaultTransaction() : nullptr);
    if (!sql.trimmed().isEmpty())
        query->Open();
    return query.release();
}

void SqlRunner::QueryMathAyarla(TADQuery* query) const
{
    query->SQL.SetText(kv::QueryMathAyarlaBase(query->SQL, dialect_));
}

qint64 SqlRunner::KayitSayisiAl1(TADQuery* query, const QString& afterFrom, const QString& countExpr)
{
    // The count runs on its own query with a copy of the SQL. unique_ptr frees that query on
    // return and on error.
    const std::unique_ptr<TKvAdQuery> count(QueryCreate(query->Connection(), QString(), false));
    count->SQL.AddStrings(query->SQL);
    return Say(count.get(), afterFrom, countExpr, query->Params());
}

qint64 SqlRunner::KayitSayisiAlIB1(TSQLDataSet* dataSet, const QString& afterFrom, const QString& countExpr)
{
    const std::unique_ptr<TKvIBQuery> count(
        QueryCreateIB(qobject_cast<TIBDatabase*>(dataSet->Connection()), QString(), false));
    // When the connection is not a TIBDatabase, QueryCreateIB gets null, and the count query falls
    // back to the dataset's own connection.
    if (!count->Connection())
        count->SetConnection(dataSet->Connection());
    if (const auto* ibDataSet = qobject_cast<TIBDataSet*>(dataSet))
        count->SQL.AddStrings(ibDataSet->SelectSQL);
    else if (const auto* query = qobject_cast<TADQuery*>(dataSet))
        count->SQL.AddStrings(query->SQL);
    return Say(count.get(), afterFrom, countExpr, dataSet->Params());
}

// The SQL and parameters are rewritten as a count of the source query. Failure gives -1 and the
// message in sqlError_; a lost connection raises instead.
qint64 SqlRunner::Say(TADQuery* count, const QString& afterFrom, const QString& countExpr, const TParams& params)
{
    sqlError_.clear();
    kv::SayimSQLHazirla(count->SQL, afterFrom, countExpr, dialect_);
    count->Params().Assign(params);
    try {
        count->Open();
        return count->Fields(0)->AsLargeInt();
    } catch (const platform::Exception& e) {
        if (IsLost(e))
            throw;
        sqlError_ = e.Message();
        return -1;
    }
}

// A failed count gives varsayilan, not -1 as in Say.
qint64 SqlRunner::KayitSayisiAl2(TADConnection* connection, const QString& table, const QString& countExpr,
                                 const QString& condition, qint64 varsayilan)
{
    return SQLCalistir1(connection, kv::KayitSayisiSQL(table, countExpr, condition), varsayilan).toLongLong();
}

qint64 SqlRunner::KayitSayisiAlIB2(TIBSQL* statement, const QString& table, const QString& countExpr,
                                   const QString& condition, qint64 varsayilan)
{
    return SQLCalistirIB1(statement, kv::KayitSayisiSQL(table, countExpr, condition), varsayilan, true, false)
        .toLongLong();
}

void SqlRunner::SQLSUM(TADQuery* target, TADQuery* source, const QString& firstLine, const QString& extraLine)
{
    target->Close();
    platform::TStringList lines;
    // The source's SQL is copied through a string list, so the source query itself is never
    // changed.
    lines.SetText(source->SQL.Text());
    kv::ToplamSQLHazirla(lines, firstLine, extraLine, dialect_);
    target->SQL.SetText(lines.Text());
    target->Params().Assign(source->Params());
    target->Open();
}

// ---- Generators and locks ------------------------------------------------------------------------------

qint64 SqlRunner::NewKodu(TADConnection* connection, const QString& generator, qint64 increment)
{
    // Every dialect other than SQL Server gets the Firebird generator SQL.
    if (dialect_ == TDatabaseType::dbtSQLServer)
        return Cek(connection, increment, generator, TDatabaseType::dbtSQLServer);
    return Cek(connection, increment, generator, TDatabaseType::dbtFirebird);
}

qint64 SqlRunner::Cek(TADConnection* connection, qint64 increment, const QString& generator, TDatabaseType dialect)
{
    const QString sql = kv::NewKoduSQL(generator, increment, dialect);
    const QVariant value = SQLDegerAl(connection, sql);
    // The check raises when SQLDegerAl hands back an invalid value, so a generator without a value
    // cannot yield 0.
    if (!value.isValid())
        throw EDatabaseError(QStringLiteral("Generator %1 gave no value").arg(generator), sql);
    return value.toLongLong();
}

qint64 SqlRunner::NewKoduFBIB(TIBDatabase* database, TADTransaction* transaction, qint64 increment,
                              const QString& generator)
{
    const QString sql = kv::NewKoduSQL(generator, increment, TDatabaseType::dbtFirebird);
    if (!database->Connected())
        database->Open();
    // A transaction that was already active is left for the caller. One started here is committed
    // by EndOwn on every exit, even when the statement raises, and errors from that commit are
    // swallowed.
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

void SqlRunner::NewKoduField(TADConnection* connection, TField* field, const QString& generator)
{
    // Only a null field gets a new code, so a key already set is kept.
    if (field->IsNull())
        field->SetAsLargeInt(NewKodu(connection, generator, 1));
}

bool SqlRunner::KayitKilitle(const QString& table, const QString& field, const QString& keyField, qint64 keyValue,
                             TADConnection* connection)
{
    const QString sql = kv::KayitKilitSQL(table, field, keyField, keyValue, dialect_);
    // The lock lasts as long as the transaction: no commit here.
    BaglantiHazirla(connection);
    TKvAdQuery query;
    query.SetConnection(connection);
    query.SQL.SetText(sql);
    OpenFirstRow(&query);
    // The result tells whether the row to lock exists. The query is closed, but its transaction
    // stays open.
    const bool found = !query.IsEmpty();
    query.Close();
    return found;
}

void SqlRunner::EmptyTempTable(TADConnection* connection, const QString& table, qint64 user)
{
    // A user number of zero or less empties nothing. Errors go to sqlError_ through SQLCalistir1.
    if (user <= 0)
        return;
    SQLCalistir1(connection, kv::EmptyTempTableSQL(table, user, dialect_), 0);
}

QString SqlRunner::EnDeCryptDB(TADConnection* connection, const QString& text, int number)
{
    const QString sql = kv::EnDeCryptSQL(text, number, dialect_);
    const QVariant value = SQLDegerAl(connection, sql);
    if (!value.isValid())
        throw EDatabaseError(QStringLiteral("ENDECRYPT gave no value"), sql);
    return value.toString();
}

// ---- Parameters, aliases and dumps ---------------------------------------------------------------------

TParam* SqlRunner::ParamByName(TSQLDataSet* query, const QString& name) const
{
    // On SQL Server "@name" is tried first. Otherwise, or when that is missing, the plain name is
    // looked up.
    if (dialect_ == TDatabaseType::dbtSQLServer)
        if (TParam* p = query->Params().FindParam(QLatin1Char('@') + name))
            return p;
    return query->ParamByName(name);
}

void SqlRunner::AliasReplace(TDataSet* query, const QStringList& oldAliases, const QStringList& newAliases) const
{
    auto* adQuery = qobject_cast<TKvAdQuery*>(query);
    auto* ibQuery = qobject_cast<TKvIBQuery*>(query);
    // Datasets that are neither TKvAdQuery nor TKvIBQuery are left untouched.
    platform::TStringList* sql = adQuery ? &adQuery->SQL : ibQuery ? &ibQuery->SQL : nullptr;
    if (sql)
        sql->SetText(kv::AliasReplaceStr(sql->Text(), oldAliases, newAliases, dialect_));
}

void SqlRunner::DsSaveSQL(TADQuery* query) const
{
    try {
        // The SQL is written with its parameter values to "deneme.txt" in the temporary folder.
        // Any error is swallowed.
        const QString text = kv::ParametreDegerleriyle(query->SQL.Text(), query->Params());
        platform::SaveBytesToFile(seams_.tempFolder() + QStringLiteral("deneme.txt"), text.toUtf8());
    } catch (...) {
        // A developer's aid only.
    }
}

}  // namespace kv
