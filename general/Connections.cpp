/*
 * Copies one connection's settings to another, recognizes errors that mean the server connection
 * is gone, ends the program after such an error, and lists SQL Server instances. The shutdown
 * collects connections from the given object, the application object and every top-level window,
 * then rolls back each open transaction before exiting.
 */
#include "general/Connections.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "general/DbEnvironment.h"
#include "general/OsHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/Connection.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/ProgramEnd.h"

namespace kv {

namespace {

// The connections of the program: those owned by the application or by one of its windows.
QList<QPointer<TADConnection>> ProgramConnections(QObject* known)
{
    // A set, so that a connection found both as the known object and as a child is handled once.
    QSet<TADConnection*> found;
    if (auto* c = qobject_cast<TADConnection*>(known))
        found.insert(c);
    if (QCoreApplication::instance())
        for (TADConnection* c : QCoreApplication::instance()->findChildren<TADConnection*>())
            found.insert(c);
    for (QWidget* window : QApplication::topLevelWidgets())
        for (TADConnection* c : window->findChildren<TADConnection*>())
            found.insert(c);
    // QPointer entries turn null if their connection is deleted before use, which the rollback
    // loop checks.
    QList<QPointer<TADConnection>> list;
    for (TADConnection* c : found)
        list << c;
    return list;
}

QString ErrorText(const std::exception& error)
{
    // Platform exceptions give their Message(); any other exception's what() is read as UTF-8.
    if (const auto* e = dynamic_cast<const platform::Exception*>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

}  // namespace

void ConnectDatabase(TADConnection* source, TADConnection* target, const QString& database, bool connect)
{
    target->Close();
    target->Params = source->Params;
    target->SetParamValue(QStringLiteral("Database"), database);
    target->SetDriverName(source->DriverName());
    if (!connect)
        return;
    target->Open();
    // A transaction is started only when the target has one and it is not already active.
    if (TADTransaction* t = target->Transaction(); t && !t->Active())
        t->StartTransaction();
}

bool BaglantiKoptuHatasi(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const EDatabaseError*>(&error);
    return (dbError && dbError->IsConnectionLost()) || BaglantiKoptuMetni(ErrorText(error));
}

void BaglantiKoptuguIcinBitir(QObject* known)
{
    QApplication::closeAllWindows();
    for (const QPointer<TADConnection>& c : ProgramConnections(known)) {
        try {
            if (c && c->InTransaction())
                c->Rollback();
        } catch (const platform::Exception&) {
            // that connection may be gone as well
        }
    }
    // The exit code is 1 whether or not every rollback succeeded, since rollback failures are
    // swallowed above.
    platform::ProgramEnd::Current().Exit(1);
}

void FindSQLServers(platform::TStringList& list, const QString& host, quint16 port, int waitMs)
{
    list.Clear();
    // The list is cleared first, so it holds only this query's results.
    list.AddStrings(SQLServerSorgula(host.isEmpty() ? GetLocalIP() : host, port, waitMs));
}

}  // namespace kv
