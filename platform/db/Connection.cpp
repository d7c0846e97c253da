#include "platform/db/Connection.h"

#include "platform/db/Driver.h"

using namespace platform::db;

TADConnection::TADConnection(QObject* owner) : QObject(owner)
{
    ownTransaction_ = new TADTransaction(this);
    ownTransaction_->SetConnection(this);
    transaction_ = ownTransaction_;
}

TADConnection::~TADConnection()
{
    try {
        Close();
    } catch (...) {
    }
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
    auto session = CreateSession(driverName_);
    session->Open(Params);
    session_ = std::move(session);
    emit AfterConnect();
}

void TADConnection::Close()
{
    if (!session_)
        return;
    auto session = std::move(session_);
    primaryKeys_.clear();
    try {
        if (session->InTransaction())
            session->Rollback(false);
    } catch (const EDatabaseError&) {
    }
    session->Close();
    emit AfterDisconnect();
}

Session& TADConnection::Session()
{
    if (!session_)
        throw EDatabaseError(QStringLiteral("%1: Connection is not active").arg(objectName()));
    return *session_;
}

QStringList TADConnection::PrimaryKey(const QString& table)
{
    auto it = primaryKeys_.constFind(table);
    if (it != primaryKeys_.constEnd())
        return *it;
    const QStringList keys = Session().PrimaryKey(table);
    primaryKeys_.insert(table, keys);
    return keys;
}

bool TADConnection::InTransaction() const { return session_ && session_->InTransaction(); }

void TADConnection::CheckLost(const EDatabaseError& error)
{
    if (error.IsConnectionLost() && session_) {
        // The server is gone: forget the session so that the program sees a closed connection.
        session_.reset();
        emit AfterDisconnect();
    }
}

void TADConnection::RunInTransaction(const std::function<void()>& work)
{
    Open();
    const bool own = !session_->InTransaction();
    try {
        if (own)
            session_->StartTransaction();
        work();
        if (own)
            session_->Commit(false);
    } catch (const EDatabaseError& e) {
        if (own && session_ && session_->InTransaction()) {
            try {
                session_->Rollback(false);
            } catch (const EDatabaseError&) {
            }
        }
        CheckLost(e);
        throw;
    } catch (...) {
        if (own && session_ && session_->InTransaction()) {
            try {
                session_->Rollback(false);
            } catch (const EDatabaseError&) {
            }
        }
        throw;
    }
}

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
    TParams named;
    named.SetNames(parsed.names);
    for (int i = 0; i < named.Count() && i < params.size(); ++i)
        named.Items(i)->SetValue(params.at(i));
    QVector<QVariant> values;
    QVector<TFieldType> types;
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

bool TADTransaction::Active() const { return connection_ && connection_->InTransaction(); }

namespace {
template <typename F>
void OnSession(TADConnection* connection, F f)
{
    if (!connection)
        throw EDatabaseError(QStringLiteral("Transaction has no connection"));
    try {
        f(connection->Session());
    } catch (const EDatabaseError& e) {
        connection->CheckLost(e);
        throw;
    }
}
}  // namespace

void TADTransaction::StartTransaction()
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("Transaction has no connection"));
    connection_->Open();
    if (Active())
        throw EDatabaseError(QStringLiteral("Transaction is already active"));
    OnSession(connection_, [](Session& s) { s.StartTransaction(); });
}

void TADTransaction::Commit()
{
    if (Active())
        OnSession(connection_, [](Session& s) { s.Commit(false); });
}

void TADTransaction::CommitRetaining()
{
    if (Active())
        OnSession(connection_, [](Session& s) { s.Commit(true); });
}

void TADTransaction::Rollback()
{
    if (Active())
        OnSession(connection_, [](Session& s) { s.Rollback(false); });
}

void TADTransaction::RollbackRetaining()
{
    if (Active())
        OnSession(connection_, [](Session& s) { s.Rollback(true); });
}
