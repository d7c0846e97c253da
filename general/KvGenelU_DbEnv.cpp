// The database environment: second connections, a lost connection, SQL Server instances, the Firebird
// client, server, services and function libraries, index statistics and the server clock.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "general/DbEnvironment.h"
#include "general/FiltreBeklemesi.h"
#include "general/KvGenelU.h"
#include "general/OsHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/db/DatabaseServices.h"
#include "platform/db/IBSQL.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/Shell.h"

namespace {

const QString kServicesUser = QStringLiteral("sysdba");
// The services and client library of the Firebird backend, as the drivers registered them.
const QString kFirebirdDriver = QStringLiteral("FB");

// A statement's value as a date-time: a timestamp as it comes, a number as days.
platform::TDateTime AsDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return platform::QDateTimeToDateTime(value.toDateTime());
    return value.toDouble();
}

// The connections of the program: those owned by the application or by one of its windows.
QList<QPointer<TADConnection>> ProgramConnections(QObject* known)
{
    QSet<TADConnection*> found;
    if (auto* c = qobject_cast<TADConnection*>(known))
        found.insert(c);
    if (QCoreApplication::instance())
        for (TADConnection* c : QCoreApplication::instance()->findChildren<TADConnection*>())
            found.insert(c);
    for (QWidget* window : QApplication::topLevelWidgets())
        for (TADConnection* c : window->findChildren<TADConnection*>())
            found.insert(c);
    QList<QPointer<TADConnection>> list;
    for (TADConnection* c : found)
        list << c;
    return list;
}

bool SameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    return true;
}

// Copies the file beside the target, then puts the copy in its place in one step: a copy that cannot
// be made leaves the installed file as it was, and the new file is a new one, so that a running
// server keeps the library it has loaded.
void ReplaceFile(const QString& source, const QString& target)
{
    const QString copy = target + QStringLiteral(".new");
    QFile::remove(copy);
    if (!QFile::copy(source, copy) ||
        std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) != 0)
        QFile::remove(copy);
}

// Stops or starts the Firebird service where this user may; nothing otherwise.
void FirebirdServisi(bool start)
{
    const kv::Komut command = kv::FirebirdServisKomutu(start);
    if (!command.program.isEmpty())
        platform::Shell::Current().RunAndWait(command.program, command.arguments);
}

}  // namespace

void TKvGenelCmp::ConnectDatabase(TADConnection* source, TADConnection* target, const QString& database, bool connect)
{
    target->Close();
    target->Params = source->Params;
    target->SetParamValue(QStringLiteral("Database"), database);
    target->SetDriverName(source->DriverName());
    if (!connect)
        return;
    target->Open();
    if (TADTransaction* t = target->Transaction(); t && !t->Active())
        t->StartTransaction();
}

namespace {

QString ErrorText(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const platform::Exception*>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

}  // namespace

bool TKvGenelCmp::ConnectionLost(QObject* sender, const std::exception& error)
{
    const auto* dbError = dynamic_cast<const EDatabaseError*>(&error);
    if (dbError && dbError->IsConnectionLost())
        return ProgramiBaglantiKoptuguIcinBitir();
    return ConnectionLost(sender, ErrorText(error));
}

bool TKvGenelCmp::ConnectionLost(QObject*, const QString& errorText)
{
    return kv::BaglantiKoptuMetni(errorText) && ProgramiBaglantiKoptuguIcinBitir();
}

bool TKvGenelCmp::ProgramiBaglantiKoptuguIcinBitir()
{
    MesajBilgi(_(QStringLiteral("Dikkat : Veritabanı bağlantısı koptu!.^MŞimdi program kapatılacaktır.")), 1);
    // The windows close as the user would close them, so that they offer what is not saved yet.
    QApplication::closeAllWindows();
    for (const QPointer<TADConnection>& c : ProgramConnections(FVeritabani)) {
        try {
            if (c && c->InTransaction())
                c->Rollback();
        } catch (const platform::Exception&) {
            // that connection may be gone as well
        }
    }
    platform::ProgramEnd::Current().Exit(1);
    return true;
}

void TKvGenelCmp::FindSQLServers(platform::TStringList& list, const QString& host, quint16 port, int waitMs)
{
    list.Clear();
    list.AddStrings(kv::SQLServerSorgula(host.isEmpty() ? GetLocalIP() : host, port, waitMs));
}

bool TKvGenelCmp::FirebirdSurumKontrol() { return FirebirdSurumKontrol(platform::db::LoadedClient(kFirebirdDriver)); }

bool TKvGenelCmp::FirebirdSurumKontrol(const platform::db::FirebirdClient& client)
{
    if (kv::FirebirdSurumuUygun(client.version))
        return true;
    platform::MessageBoxes::Current().Show(QStringLiteral("Uyumsuz firebird sürümü : \r\nKullanılan Sürüm : ") +
                                               client.version + QStringLiteral("\r\nGerekli Sürüm : 2.1.xxxx"),
                                           QStringLiteral("Bilgi"), platform::MB_OK);
    ShellExec(ProgramDizini() + QStringLiteral("FIREBIRD2KURULUM.TXT"), QString());
    return false;
}

void TKvGenelCmp::FirebirdUDFKopyala(const QStringList& files, const QString& password)
{
    FirebirdUDFKur(files, GetFirebirdPath(password));
}

void TKvGenelCmp::FirebirdUDFKur(const QStringList& files, const QString& base)
{
    if (files.isEmpty())
        return;
    const QString folder = base + QStringLiteral("UDF/");
    const QString source = files.first();
    const QString target = folder + QFileInfo(source).fileName();
    // The first library decides: there, and the same version (the same bytes when no version tells).
    const auto inPlace = [&] {
        if (!QFileInfo::exists(target))
            return false;
        const QString installed = DosyaUrunSurumu(target);
        return installed == DosyaUrunSurumu(source) && (!installed.isEmpty() || SameBytes(target, source));
    };
    if (!inPlace()) {
        const bool installed = QFileInfo::exists(target);
        if (installed) {
            const QString question =
                _(QStringLiteral(
                    "Dikkat : Programı kullanmaya devam edebilmeniz için^MFirebird veritabanının kapatılıp "
                    "yeniden açılması gerekiyor.^MFirebird veritabanına bağlı tüm işlemler "
                    "kapatılacaktır.")) +
                QLatin1Char('\n') + _(QStringLiteral("Devam etmek istiyor musunuz?"));
            if (MesajYESNO(question, 0, platform::MB_ICONQUESTION) == platform::IDNO)
                platform::Abort();
            FirebirdServisi(false);
        }
        for (const QString& file : files)
            ReplaceFile(file, folder + QFileInfo(file).fileName());
        if (installed)
            FirebirdServisi(true);
    }
    if (inPlace())
        return;
    // The text with its "%s" is the key a language file has for it.
    MesajBilgi(_(QStringLiteral("Dikkat : Programın çalışması için gerekli olan \"%s\" dosyası kopyalanamadı "
                                "(güvenlik seviyesi yazılımlarından kaynaklanabilir).^MProgramın çalışmaya devam "
                                "edebilmesi için aşağıdaki dosyayı belirtilen hedefe kopyalayınız."))
                       .replace(QStringLiteral("%s"), QFileInfo(source).fileName()) +
                   QLatin1Char('\n') + _(QStringLiteral("Kaynak Dosya")) + QStringLiteral(" : ") + source +
                   QLatin1Char('\n') + _(QStringLiteral("Hedef Klasör")) + QStringLiteral(" : ") + base +
                   QStringLiteral("UDF"),
               FMesajTipi);
    platform::Shell::Current().OpenFile(folder);
    platform::Shell::Current().OpenFile(QFileInfo(source).absolutePath());
    platform::Abort();
}

QString TKvGenelCmp::GetFirebirdPath(const QString& password, const QString& server)
{
    const auto services = platform::db::OpenServices(kFirebirdDriver, server, kServicesUser, password);
    services->Attach();
    QString path = QDir::fromNativeSeparators(services->RootDirectory());
    services->Detach();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

bool TKvGenelCmp::WaitForFirebird(const QString& password, int tries, int delayMs, bool raise, const QString& server)
{
    const TFiltreBeklemesi wait(*this, QApplication::activeWindow());
    const auto services = platform::db::OpenServices(kFirebirdDriver, server, kServicesUser, password);
    for (int attempt = 1; attempt <= tries; ++attempt) {
        try {
            services->Attach();
            services->Detach();
            return true;
        } catch (const EDatabaseError& e) {
            if (platform::db::IsServerNotReady(kFirebirdDriver, e.ErrorCode()) && attempt < tries) {
                KvDelay(delayMs);
                continue;
            }
            if (raise)
                throw;
            return false;
        }
    }
    return false;
}

bool TKvGenelCmp::ReBuildIndexInFB(TADConnection* connection)
{
    if (FDatabaseType != TDatabaseType::dbtFirebird || !connection)
        return false;
    try {
        // A server without monitoring tables (before 2.1) is taken as dialect 3.
        int dialect = 3;
        try {
            const QVariant value = IlkDeger(connection, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE"));
            if (value.isValid() && !value.isNull())
                dialect = value.toInt();
        } catch (const platform::Exception&) {
            // no monitoring tables
        }
        connection->ExecSQL(kv::IndeksIstatistikSQL(dialect));
        return true;
    } catch (const platform::Exception&) {
        return false;
    }
}

void TKvGenelCmp::ServerTarihCreate()
{
    if (!FSunucuTimer) {
        FSunucuTimer = new QTimer(this);
        connect(FSunucuTimer, &QTimer::timeout, this, &TKvGenelCmp::ServerTarihTimer);
    }
    FSunucuTimer->stop();
    FSunucuTimer->setInterval(1000);
    FSunucuTimer->start();
    FSonTick = platform::Clock::Current().TickCount();
    ServerTarihTimer();  // no time has passed: the server is read
}

void TKvGenelCmp::ServerTarihTimer()
{
    if (!FVeritabani)
        return;
    const quint32 now = platform::Clock::Current().TickCount();
    if (now > FSonTick) {
        FSunucuTarihi += double(now - FSonTick) / platform::kMSecsPerDay;
        FSonTick = now;
        return;
    }
    // No time passed, or the tick count wrapped: the server tells. An IBX database is a connection
    // too, so it is asked about first.
    platform::TDateTime read = 0;
    if (auto* ib = qobject_cast<TIBDatabase*>(FVeritabani))
        read = GetServerDateIB(ib);
    else if (auto* connection = qobject_cast<TADConnection*>(FVeritabani))
        read = GetServerDate(connection);
    if (read > 0)  // a server that did not answer leaves the clock as it was
        FSunucuTarihi = read;
    FSonTick = platform::Clock::Current().TickCount();
}

platform::TDateTime TKvGenelCmp::GetServerDate(TADConnection* connection)
{
    QString sql = QStringLiteral("SELECT CURRENT_TIMESTAMP");
    if (FDatabaseType == TDatabaseType::dbtFirebird)
        sql += QStringLiteral(" FROM RDB$DATABASE");
    return AsDateTime(SQLCalistir1(connection, sql, 0));
}

platform::TDateTime TKvGenelCmp::GetServerDateIB(TIBDatabase* database)
{
    TIBSQL statement(this);
    statement.SetDatabase(database);
    statement.SetTransaction(database->DefaultTransaction());
    return AsDateTime(
        SQLCalistirIB1(&statement, QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"), 0, true, false));
}
