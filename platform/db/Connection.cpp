/*
 * Implements the connection's life and its transaction rules. A session from the driver registry
 * exists only while connected. A lost server drops it and sets lost_, which blocks EnsureConnected
 * until Open is called. Datasets that keep a cursor open register with AddCursor. Without a
 * program transaction, RunForCursor starts one flagged by cursorTransaction_, and
 * EndCursorTransactionIfIdle commits it once CursorDone has removed the last cursor.
 * TADTransaction reaches the session only through StartProgramTransaction and EndTransaction.
 */
#include "platform/db/Connection.h"

#include "platform/db/Driver.h"
#include "platform/db/SQLDataSet.h"

#include <utility>

using namespace platform::db;

TADConnection::TADConnection(QObject* owner) : QObject(owner)
{
    // The own transaction is a Qt child of the connection and is freed with it; transaction_
    // starts out pointing at it.
    ownTransaction_ = new TADTransaction(this);
    ownTransaction_->SetConnection(this);
    transaction_ = ownTransaction_;
}

TADConnection::~TADConnection()
{
    // Abandoning first empties cursors_, so Close does not read the remaining rows. Close's errors
    // are swallowed because a destructor must not throw.
    AbandonCursors();
    DropPrepared();
    try {
        Close();
    } catch (...) {}
}

void TADConnection::SetDriverName(const QString& name)
{
    if (name == driverName_)
        return;
    if (Connected())
        throw EDatabaseError(QStringLiteral("Cannot change the driver of an open connection"));
    driverName_ = name;
}

QString TADConnection::ParamValue(const QString& name) const { return platform::db::ParamValue(Params, name); }

void TADConnection::SetParamValue(const QString& name, const QString& value)
{
    for (QString& line : Params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Names match ignoring case and surrounding blanks. The matched line is rewritten with the
        // caller's spelling, so "user_name = a" becomes "User_Name=b".
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            line = name + QLatin1Char('=') + value;
            return;
        }
    }
    Params << name + QLatin1Char('=') + value;
}

void TADConnection::Open()
{
    if (Connected())
        return;
    // The session is stored only after its Open succeeds, so a failed open leaves the connection
    // closed and lost_ unchanged.
    auto session = CreateSession(driverName_);
    session->Open(Params);
    session_ = std::move(session);
    lost_ = false;
    cursorTransaction_ = false;
    emit AfterConnect();
}

void TADConnection::EnsureConnected()
{
    if (session_)
        return;
    if (lost_)
        RaiseLost();
    Open();
}

void TADConnection::RaiseLost() const
{
    throw EDBConnectionLost(EDatabaseError::Prefixed(
        objectName(), QStringLiteral("The connection was lost (connection lost); it must be opened again")));
}

void TADConnection::Close()
{
    if (!session_)
        return;
    try {
        // Rows are read while the session still exists; after this the cursors are only abandoned.
        FetchAllCursors();
    } catch (const EDatabaseError&) {
        // A cursor that cannot be read to its end keeps what it has.
    }
    AbandonCursors();
    DropPrepared();
    // The session is moved out before the rollback, so Connected() is already false during it and
    // in AfterDisconnect. A rollback error does not stop session->Close.
    auto session = std::move(session_);
    primaryKeys_.clear();
    cursorTransaction_ = false;
    try {
        if (session->InTransaction())
            session->Rollback(false);
    } catch (const EDatabaseError&) {}
    session->Close();
    emit AfterDisconnect();
}

Session& TADConnection::Session()
{
    if (!session_)
        throw EDatabaseError(EDatabaseError::Prefixed(objectName(), QStringLiteral("Connection is not active")));
    return *session_;
}

QStringList TADConnection::PrimaryKey(const QString& table)
{
    auto it = primaryKeys_.constFind(table);
    if (it != primaryKeys_.constEnd())
        return *it;
    const QStringList keys = Session().PrimaryKey(table);
    // An empty key list is cached too, so a table without a key is asked about only once. The
    // cache is emptied by Close.
    primaryKeys_.insert(table, keys);
    return keys;
}

// A transaction held only for cursors does not count, so the program's Commit or Rollback does
// nothing in that state.
bool TADConnection::InTransaction() const { return session_ && session_->InTransaction() && !cursorTransaction_; }

void TADConnection::CheckLost(const EDatabaseError& error)
{
    // Errors not marked as a lost connection, or ones arriving after the session is gone, leave
    // the state untouched.
    if (error.IsConnectionLost() && session_) {
        // The server is gone: forget the session so that the program sees a closed connection, and
        // connect again only when it asks to.
        AbandonCursors();
        DropPrepared();
        session_.reset();
        cursorTransaction_ = false;
        lost_ = true;
        emit AfterDisconnect();
    }
}

// ---- Cursors -----------------------------------------------------------------------------------------

void TADConnection::AddCursor(TSQLDataSet* dataSet)
{
    if (!cursors_.contains(dataSet))
        cursors_ << dataSet;
}

void TADConnection::CursorDone(TSQLDataSet* dataSet)
{
    cursors_.removeAll(dataSet);
    // A QPointer to a destroyed dataset turns null. Purging those entries lets the idle check see
    // only live cursors.
    cursors_.removeAll(nullptr);
    EndCursorTransactionIfIdle();
}

void TADConnection::AddPrepared(TSQLDataSet* dataSet)
{
    if (!prepared_.contains(dataSet))
        prepared_ << dataSet;
}

void TADConnection::RemovePrepared(TSQLDataSet* dataSet) { prepared_.removeAll(dataSet); }

void TADConnection::DropPrepared()
{
    // The list is emptied before the calls, so RemovePrepared during the loop does not touch the
    // list being walked.
    for (TSQLDataSet* ds : std::exchange(prepared_, {}))
        ds->DropPrepared();
}

void TADConnection::FetchAllCursors()
{
    // The loop walks a copy, so cursors_ may change during the fetches, for example when
    // CursorDone removes entries.
    const auto open = cursors_;
    for (const QPointer<TSQLDataSet>& ds : open)
        if (ds)
            ds->FetchAll();
}

void TADConnection::AbandonCursors()
{
    const auto open = std::exchange(cursors_, {});
    for (const QPointer<TSQLDataSet>& ds : open)
        if (ds)
            ds->AbandonCursor();
}

void TADConnection::EndCursorTransactionIfIdle()
{
    // The commit happens only when the transaction belongs to the cursors and none is left. The
    // flag is cleared before the commit, so a failed commit is not tried again.
    if (!cursorTransaction_ || !cursors_.isEmpty() || !session_)
        return;
    cursorTransaction_ = false;
    if (!session_->InTransaction())
        return;
    try {
        session_->Commit(false);
    } catch (const EDatabaseError& e) {
        CheckLost(e);
        throw;
    }
}

void TADConnection::RunForCursor(const std::function<void()>& work)
{
    EnsureConnected();
    // When the session cannot keep several cursors open, the pending ones are read to their end
    // first.
    if (!session_->ConcurrentCursors())
        FetchAllCursors();
    const bool start = !session_->InTransaction();
    try {
        if (start) {
            session_->StartTransaction();
            cursorTransaction_ = true;
        }
        work();
    } catch (...) {
        // Only a transaction this call started, and that no cursor has registered in, is rolled
        // back. The inner rethrow lets CheckLost see database errors; other exceptions pass
        // unchanged.
        if (start && cursors_.isEmpty() && session_ && session_->InTransaction()) {
            cursorTransaction_ = false;
            try {
                session_->Rollback(false);
            } catch (const EDatabaseError&) {}
        }
        try {
            throw;
        } catch (const EDatabaseError& e) {
            CheckLost(e);
            throw;
        }
    }
    EndCursorTransactionIfIdle();
}

void TADConnection::RunInTransaction(const std::function<void()>& work)
{
    EnsureConnected();
    if (!session_->ConcurrentCursors())
        FetchAllCursors();
    // Inside the cursors' own transaction a statement commits at once, keeping the cursors open.
    const bool underCursors = cursorTransaction_ && session_->InTransaction();
    // If no transaction is active, one is started and fully committed or rolled back. Under the
    // cursors' transaction, a retaining commit or rollback keeps their cursors open. Under the
    // program's transaction, work runs in it and nothing ends here.
    const bool own = !session_->InTransaction();
    auto undo = [&] {
        if (!session_ || !session_->InTransaction())
            return;
        try {
            if (own)
                session_->Rollback(false);
            else if (underCursors)
                session_->Rollback(true);
        } catch (const EDatabaseError&) {}
    };
    try {
        if (own)
            session_->StartTransaction();
        work();
        if (own)
            session_->Commit(false);
        else if (underCursors)
            session_->Commit(true);
    } catch (const EDatabaseError& e) {
        undo();
        CheckLost(e);
        throw;
    } catch (...) {
        undo();
        throw;
    }
}

void TADConnection::StartProgramTransaction()
{
    EnsureConnected();
    if (cursorTransaction_) {
        // The program takes over the transaction its open cursors read in.
        cursorTransaction_ = false;
        return;
    }
    if (session_->InTransaction())
        throw EDatabaseError(QStringLiteral("Transaction is already active"));
    try {
        session_->StartTransaction();
    } catch (const EDatabaseError& e) {
        CheckLost(e);
        throw;
    }
}

void TADConnection::EndTransaction(bool commit, bool retaining)
{
    // The transaction went with the server: nothing was committed or rolled back here.
    if (lost_)
        RaiseLost();
    // With only a cursor transaction active this returns quietly, and that transaction lives on.
    if (!InTransaction())
        return;
    try {
        // The cursors would be closed with the transaction: their rows are read first.
        if (!retaining)
            FetchAllCursors();
        if (commit)
            session_->Commit(retaining);
        else
            session_->Rollback(retaining);
    } catch (const EDatabaseError& e) {
        CheckLost(e);
        throw;
    }
}

// These act through Transaction(), which may be bound to another connection; the call then reaches
// that connection.
void TADConnection::StartTransaction() { Transaction()->StartTransaction(); }
void TADConnection::Commit() { Transaction()->Commit(); }
void TADConnection::CommitRetaining() { Transaction()->CommitRetaining(); }
void TADConnection::Rollback() { Transaction()->Rollback(); }
void TADConnection::RollbackRetaining() { Transaction()->RollbackRetaining(); }

qint64 TADConnection::ExecSQL(const QString& sql)
{
    qint64 rows = 0;
    RunInTransaction([&] {
        auto statement = session_->Prepare(sql);
        statement->Execute({}, {});
        rows = statement->RowsAffected();
    });
    return rows;
}

qint64 TADConnection::ExecSQL(const QString& sql, const QVariantList& params)
{
    // One value per distinct name, in the order the names first stand; a repeated name reuses it.
    const ParsedSql parsed = ParseParams(sql);
    // For "a=:X or b=:Y or c=:X" with params {1, 2}, X gets 1 and Y gets 2. Extra values are
    // ignored, and names beyond params' size get no value.
    TParams named;
    named.SetNames(parsed.names);
    for (int i = 0; i < named.Count() && i < params.size(); ++i)
        named.Items(i)->SetValue(params.at(i));
    QVector<QVariant> values;
    QVector<TFieldType> types;
    // BindValues turns the named values into the value and type arrays that Execute takes.
    named.BindValues(parsed.names, values, types);
    qint64 rows = 0;
    RunInTransaction([&] {
        auto statement = session_->Prepare(parsed.sql);
        statement->Execute(values, types);
        rows = statement->RowsAffected();
    });
    return rows;
}

// ---- Transaction -------------------------------------------------------------------------------------

TADTransaction::TADTransaction(QObject* owner) : QObject(owner) {}

// This is false while only cursors hold a transaction, because it follows the connection's
// InTransaction.
bool TADTransaction::Active() const { return connection_ && connection_->InTransaction(); }

TADConnection* TADTransaction::CheckConnection() const
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("Transaction has no connection"));
    return connection_;
}

void TADTransaction::StartTransaction() { CheckConnection()->StartProgramTransaction(); }
void TADTransaction::Commit() { CheckConnection()->EndTransaction(true, false); }
void TADTransaction::CommitRetaining() { CheckConnection()->EndTransaction(true, true); }
void TADTransaction::Rollback() { CheckConnection()->EndTransaction(false, false); }
void TADTransaction::RollbackRetaining() { CheckConnection()->EndTransaction(false, true); }
