// The database environment: second connections, a lost connection, SQL Server instances, the Firebird
// client, server, services and function libraries, index statistics and the server clock.
#include <QApplication>
#include <QTimer>

#include "general/Connections.h"
#include "general/DbEnvironment.h"
#include "general/FiltreBeklemesi.h"
#include "general/FirebirdServer.h"
#include "general/KvGenelU.h"
#include "general/OsHelpers.h"
#include "general/ServerClock.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseServices.h"
#include "platform/ui/MessageBoxes.h"

namespace {

// The component's translation and messages, for what an installation asks and tells.
kv::Kullanici KullaniciOf(TKvGenelCmp& cmp)
{
    // Gives installation helpers a translation, a yes/no question and an information message. Any
    // result other than IDNO counts as yes, because the answer is compared against IDNO only.
    return {[&cmp](const QString& text) { return cmp._(text); },
            [&cmp](const QString& question) {
                return cmp.MesajYESNO(question, 0, platform::MB_ICONQUESTION) != platform::IDNO;
            },
            [&cmp](const QString& text) { cmp.MesajBilgi(text, cmp.MesajTipi()); }};
}

}  // namespace

void TKvGenelCmp::ConnectDatabase(TADConnection* source, TADConnection* target, const QString& database, bool connect)
{
    kv::ConnectDatabase(source, target, database, connect);
}

bool TKvGenelCmp::ConnectionLost(QObject*, const std::exception& error)
{
    // Returns true only when the error is recognised as a lost connection; in that case the
    // program is ended. For any other error it returns false and nothing else runs.
    return kv::BaglantiKoptuHatasi(error) && ProgramiBaglantiKoptuguIcinBitir();
}

bool TKvGenelCmp::ConnectionLost(QObject*, const QString& errorText)
{
    // Applies the same rule, judged on the error's text instead of on an exception.
    return kv::BaglantiKoptuMetni(errorText) && ProgramiBaglantiKoptuguIcinBitir();
}

bool TKvGenelCmp::ProgramiBaglantiKoptuguIcinBitir()
{
    // The user is told first, in translation, and only then is the helper handed the component's
    // database to end the program.
    MesajBilgi(_(QStringLiteral("Dikkat : Veritabanı bağlantısı koptu!.^MŞimdi program kapatılacaktır.")), 1);
    kv::BaglantiKoptuguIcinBitir(FVeritabani);
    // Always returns true, so both ConnectionLost overloads report true whenever the
    // lost-connection path ran.
    return true;
}

void TKvGenelCmp::FindSQLServers(platform::TStringList& list, const QString& host, quint16 port, int waitMs)
{
    kv::FindSQLServers(list, host, port, waitMs);
}

// Checks the client that is loaded now; the other overload takes any client and checks it together
// with the program folder.
bool TKvGenelCmp::FirebirdSurumKontrol() { return FirebirdSurumKontrol(kv::YukluFirebirdIstemcisi()); }

bool TKvGenelCmp::FirebirdSurumKontrol(const platform::db::FirebirdClient& client)
{
    return kv::FirebirdSurumKontrol(client, ProgramDizini());
}

void TKvGenelCmp::FirebirdUDFKopyala(const QStringList& files, const QString& password)
{
    // The server's Firebird folder is looked up with the password and used as the base for the
    // install.
    FirebirdUDFKur(files, GetFirebirdPath(password));
}

void TKvGenelCmp::FirebirdUDFKur(const QStringList& files, const QString& base)
{
    kv::FirebirdUDFKur(files, base, KullaniciOf(*this));
}

QString TKvGenelCmp::GetFirebirdPath(const QString& password, const QString& server)
{
    return kv::FirebirdKlasoru(password, server);
}

bool TKvGenelCmp::WaitForFirebird(const QString& password, int tries, int delayMs, bool raise, const QString& server)
{
    // Held on the active window for the whole wait and released when the function returns,
    // whatever the result.
    const TFiltreBeklemesi wait(*this, QApplication::activeWindow());
    return kv::FirebirdBekle(password, tries, delayMs, raise, server, kv::KvDelay);
}

bool TKvGenelCmp::ReBuildIndexInFB(TADConnection* connection)
{
    // Returns false without any work when the database is not Firebird or no connection is given.
    // The index refresh runs its queries through IlkDeger.
    return FDatabaseType == TDatabaseType::dbtFirebird && connection &&
           kv::FirebirdIndeksleriYenile(connection,
                                        [this](TADConnection* c, const QString& sql) { return IlkDeger(c, sql); });
}

void TKvGenelCmp::ServerTarihCreate()
{
    // The timer is made only once and is owned by the component; later calls just restart it.
    if (!FSunucuTimer) {
        FSunucuTimer = new QTimer(this);
        connect(FSunucuTimer, &QTimer::timeout, this, &TKvGenelCmp::ServerTarihTimer);
    }
    // Stops before starting so that the one-second cycle counts from this call.
    FSunucuTimer->stop();
    FSunucuTimer->setInterval(1000);
    FSunucuTimer->start();
    // The tick is taken just before the first read, so that read measures from this moment.
    FSonTick = platform::Clock::Current().TickCount();
    ServerTarihTimer();  // no time has passed: the server is read
}

void TKvGenelCmp::ServerTarihTimer()
{
    if (!FVeritabani)
        return;
    // An IBX database is a connection too, so it is asked about first.
    kv::SunucuSaatiIlerle(FSunucuTarihi, FSonTick, [this]() -> platform::TDateTime {
        if (auto* ib = qobject_cast<TIBDatabase*>(FVeritabani))
            return GetServerDateIB(ib);
        if (auto* connection = qobject_cast<TADConnection*>(FVeritabani))
            return GetServerDate(connection);
        // With neither kind of database, the reader yields 0.
        return 0;
    });
}

platform::TDateTime TKvGenelCmp::GetServerDate(TADConnection* connection)
{
    // The helper picks the statement for the database dialect and runs it through SQLCalistir1 on
    // the given connection.
    return kv::SunucuTarihi(FDatabaseType, [&](const QString& sql) { return SQLCalistir1(connection, sql, 0); });
}

platform::TDateTime TKvGenelCmp::GetServerDateIB(TIBDatabase* database)
{
    return kv::SunucuTarihiIB(database, [this](TIBSQL* statement, const QString& sql) {
        return SQLCalistirIB1(statement, sql, 0, true, false);
    });
}
