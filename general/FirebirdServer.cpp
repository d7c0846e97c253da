/*
 * Works with the Firebird server through the services and client library registered under the
 * driver name "FB". It checks the loaded client's version, reads the server's root folder, waits
 * for the services manager to accept an attach, installs the UDF libraries and rebuilds index
 * statistics. Each services call opens its own handle, sets the timeout, attaches and detaches, so
 * nothing is kept between calls. FirebirdUDFKur takes the longest path: it compares the first
 * library with the installed one, may stop and restart the service around the copies, checks
 * again, and otherwise reports and aborts.
 */
#include "general/FirebirdServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "general/DbEnvironment.h"
#include "general/OsHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseServices.h"
#include "platform/db/DbTypes.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Shell.h"

namespace kv {

namespace {

// Every services-manager login in FirebirdKlasoru and FirebirdBekle uses this user; only the
// password and server vary.
const QString kServicesUser = QStringLiteral("sysdba");
// The services and client library of the Firebird backend, as the drivers registered them.
const QString kFirebirdDriver = QStringLiteral("FB");

// True only when both files open and hold the same bytes; a file that cannot be opened counts as
// different, so the caller copies rather than keeps it.
bool SameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    // Reads both files in 64 KiB blocks (1 << 16) in step; the sizes were found equal first, so
    // the blocks pair up and both files end together.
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
    // A ".new" left by an earlier failed run is removed first, since QFile::copy does not
    // overwrite an existing file.
    const QString copy = target + QStringLiteral(".new");
    QFile::remove(copy);
    // On any failure the leftover copy is removed and nothing is raised; the caller learns of it
    // only by checking the target again.
    if (!QFile::copy(source, copy) ||
        std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) != 0)
        QFile::remove(copy);
}

// Stops or starts the Firebird service where this user may; nothing otherwise.
void FirebirdServisi(bool start)
{
    // The command runs only when FirebirdServisKomutu gives a program; an empty one leaves the
    // service as it is.
    const Komut command = FirebirdServisKomutu(start);
    if (!command.program.isEmpty())
        platform::Shell::Current().RunAndWait(command.program, command.arguments);
}

}  // namespace

bool FirebirdSurumKontrol(const platform::db::FirebirdClient& client, const QString& programFolder)
{
    // A suitable version shows nothing. Otherwise the message names the loaded client's version,
    // and the notes file in the program folder is opened before false is returned.
    if (FirebirdSurumuUygun(client.version))
        return true;
    platform::MessageBoxes::Current().Show(QStringLiteral("Uyumsuz firebird sürümü : \r\nKullanılan Sürüm : ") +
                                               client.version + QStringLiteral("\r\nGerekli Sürüm : 2.1.xxxx"),
                                           QStringLiteral("Bilgi"), platform::MB_OK);
    ShellExec(programFolder + QStringLiteral("FIREBIRD2KURULUM.TXT"), QString());
    return false;
}

platform::db::FirebirdClient YukluFirebirdIstemcisi() { return platform::db::LoadedClient(kFirebirdDriver); }

QString FirebirdKlasoru(const QString& password, const QString& server, int timeoutSeconds)
{
    // An error at the attach or at the root-folder question propagates to the caller, and the
    // detach is then not reached.
    const auto services = platform::db::OpenServices(kFirebirdDriver, server, kServicesUser, password);
    services->SetTimeout(timeoutSeconds);
    services->Attach();
    // Separators become "/" and a trailing "/" is added, so callers can append "UDF/" directly;
    // e.g. a root of C:\Firebird becomes C:/Firebird/.
    QString path = QDir::fromNativeSeparators(services->RootDirectory());
    services->Detach();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

bool FirebirdBekle(const QString& password, int tries, int delayMs, bool raise, const QString& server,
                   const std::function<void(int)>& delay, int timeoutSeconds)
{
    const auto services = platform::db::OpenServices(kFirebirdDriver, server, kServicesUser, password);
    services->SetTimeout(timeoutSeconds);
    // Each attempt attaches and detaches at once, and the first success returns true. Only a
    // not-ready error before the last try leads to another wait, so tries = 3 gives at most two
    // delays.
    for (int attempt = 1; attempt <= tries; ++attempt) {
        try {
            services->Attach();
            services->Detach();
            return true;
        } catch (const EDatabaseError& e) {
            if (platform::db::IsServerNotReady(kFirebirdDriver, e.ErrorCode()) && attempt < tries) {
                delay(delayMs);
                continue;
            }
            // Any other database error, or a not-ready error on the last try, is rethrown when
            // raise is set and gives false otherwise.
            if (raise)
                throw;
            return false;
        }
    }
    // Reached only when tries is zero or less, since every pass of the loop returns or continues.
    return false;
}

void FirebirdUDFKur(const QStringList& files, const QString& base, const Kullanici& user)
{
    if (files.isEmpty())
        return;
    const QString folder = base + QStringLiteral("UDF/");
    const QString source = files.first();
    // Only the first file decides whether installation is needed; the others are copied along with
    // it.
    const QString target = folder + QFileInfo(source).fileName();
    // The first library decides: there, and the same version (the same bytes when no version tells).
    const auto inPlace = [&] {
        if (!QFileInfo::exists(target))
            return false;
        const QString installed = DosyaUrunSurumu(target);
        // Equal non-empty versions are enough. When both versions are empty the bytes are
        // compared, so two version-less files with different contents count as not in place.
        return installed == DosyaUrunSurumu(source) && (!installed.isEmpty() || SameBytes(target, source));
    };
    if (!inPlace()) {
        // Kept so that only a library that was already installed, and so may be loaded by the
        // server, leads to the question and the service stop; a missing one is copied without
        // asking.
        const bool installed = QFileInfo::exists(target);
        if (installed) {
            const QString question =
                user.cevir(QStringLiteral(
                    "Dikkat : Programı kullanmaya devam edebilmeniz için^MFirebird veritabanının kapatılıp "
                    "yeniden açılması gerekiyor.^MFirebird veritabanına bağlı tüm işlemler "
                    "kapatılacaktır.")) +
                QLatin1Char('\n') + user.cevir(QStringLiteral("Devam etmek istiyor musunuz?"));
            // Refusing aborts before anything is stopped or copied.
            if (!user.evetMi(question))
                platform::Abort();
            FirebirdServisi(false);
        }
        for (const QString& file : files)
            ReplaceFile(file, folder + QFileInfo(file).fileName());
        // The service is started again only when it was stopped above.
        if (installed)
            FirebirdServisi(true);
    }
    // Checked again after copying, since ReplaceFile fails silently; a target still missing or
    // still different ends in the report below.
    if (inPlace())
        return;
    // The text with its "%s" is the key a language file has for it.
    user.bildir(
        user.cevir(QStringLiteral("Dikkat : Programın çalışması için gerekli olan \"%s\" dosyası kopyalanamadı "
                                  "(güvenlik seviyesi yazılımlarından kaynaklanabilir).^MProgramın çalışmaya devam "
                                  "edebilmesi için aşağıdaki dosyayı belirtilen hedefe kopyalayınız."))
            .replace(QStringLiteral("%s"), QFileInfo(source).fileName()) +
        QLatin1Char('\n') + user.cevir(QStringLiteral("Kaynak Dosya")) + QStringLiteral(" : ") + source +
        QLatin1Char('\n') + user.cevir(QStringLiteral("Hedef Klasör")) + QStringLiteral(" : ") + base +
        QStringLiteral("UDF"));
    // Both the target folder and the source's folder are opened so the file can be copied by hand,
    // and then Abort stops the caller's work.
    platform::Shell::Current().OpenFile(folder);
    platform::Shell::Current().OpenFile(QFileInfo(source).absolutePath());
    platform::Abort();
}

bool FirebirdIndeksleriYenile(TADConnection* connection,
                              const std::function<QVariant(TADConnection*, const QString&)>& firstValue)
{
    try {
        // A server without monitoring tables (before 2.1) is taken as dialect 3.
        int dialect = 3;
        try {
            // A failed query or a null value keeps dialect 3.
            const QVariant value = firstValue(connection, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE"));
            if (value.isValid() && !value.isNull())
                dialect = value.toInt();
        } catch (const platform::Exception&) {
            // no monitoring tables
        }
        // IndeksIstatistikSQL builds the statement for the dialect; any platform error while
        // running it gives false instead of raising.
        connection->ExecSQL(IndeksIstatistikSQL(dialect));
        return true;
    } catch (const platform::Exception&) {
        return false;
    }
}

}  // namespace kv
