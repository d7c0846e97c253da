// Operating-system helpers: computer name, system version, processes, addresses, shell, printing.
#include "general/OsHelpers.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include "platform/core/OsInfo.h"
#include "platform/ui/Shell.h"

namespace kv {

namespace {

// Windows error codes that SpoolFile reports.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorNotSupported = 50;
constexpr int kErrorGenFailure = 31;
// Longest wait for the print command to take the job.
constexpr int kSpoolTimeoutMs = 30000;

// Only a to z are raised, whatever the locale, and every other character keeps its case; for
// example "ab.exe" gives "AB.EXE".
QString AsciiUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// Executable file names of the running processes, from /proc.
QStringList ProcessExeNames()
{
    QStringList names;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList pids = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool isPid = false;
        // Only entries that parse as a nonzero number are process folders. toLongLong gives 0 and
        // sets isPid false for names such as "self".
        if (pid.toLongLong(&isPid) == 0 || !isPid)
            continue;
        QString exe = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
        if (exe.isEmpty()) {
            // Processes of other users hide their exe link: fall back to the first argument.
            QFile cmdline(proc.filePath(pid + QStringLiteral("/cmdline")));
            if (cmdline.open(QIODevice::ReadOnly))
                exe = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
        }
        // The kernel adds " (deleted)" to the exe link when the running binary's file has been
        // removed or replaced, so the marker is cut before the name is compared.
        exe.remove(QStringLiteral(" (deleted)"));
        if (!exe.isEmpty())
            names.append(QFileInfo(exe).fileName());
    }
    return names;
}

bool IsMailAddress(const QString& address)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s<>\"'/\\\\]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    return pattern.match(address.trimmed()).hasMatch();
}

}  // namespace

QString GetMachine() { return platform::MachineName(); }

quint8 GetWinVersion()
{
    using Family = platform::OsVersion::Family;
    const platform::OsVersion v = platform::OsInfo::Current().Version();
    // Trace: family Win9x, major 4, minor 10 with servicePack " A" (second character 'A') gives 3;
    // the same version with an empty servicePack gives 2.
    if (v.family == Family::Win9x && v.major == 4) {
        if (v.minor == 0)
            return 1;
        if (v.minor == 10)
            return v.servicePack.size() >= 2 && v.servicePack.at(1) == QLatin1Char('A') ? 3 : 2;
        if (v.minor == 90)
            return 5;
    }
    if (v.family == Family::WinNT) {
        if (v.major <= 4)
            return 4;
        if (v.major == 5 && v.minor == 0)
            return 6;
        if (v.major == 5 && v.minor == 1)
            return 7;
        if (v.major == 6 && v.minor == 0)
            return 8;
        if (v.major == 6 && v.minor == 1)
            return 9;
    }
    // Every family and version pair not listed above, including a WinNT major of 6 with a minor of
    // 2, gives 0.
    return 0;
}

bool IsOSNT() { return platform::OsInfo::Current().Version().family == platform::OsVersion::Family::WinNT; }

int CalisanProgramSay(const QString& exeAdi)
{
    // An empty name counts nothing, rather than matching processes whose name could not be read.
    if (exeAdi.isEmpty())
        return 0;
    const QString wanted = AsciiUpper(exeAdi);
    int count = 0;
    for (const QString& name : ProcessExeNames())
        if (AsciiUpper(name) == wanted)
            ++count;
    return count;
}

int GetTerServExeCount()
{
    if (!UzakOturum())
        return 0;
    // The count is taken only in a remote session. It compares this program's own file name, so
    // the running copy is counted too.
    return CalisanProgramSay(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString GetLocalIP()
{
    // The interfaces' addresses as the system lists them (without the network library, which the
    // program would otherwise load at start for this alone).
    ifaddrs* list = nullptr;
    // If the interface list cannot be read, the result is an empty string.
    if (getifaddrs(&list) != 0)
        return {};
    QString result;
    QString loopback;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        // Only IPv4 addresses are taken; interfaces without an address and other families are
        // skipped.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) == nullptr)
            continue;
        if ((ntohl(address->sin_addr.s_addr) >> 24) == 127)
            loopback = QString::fromLatin1(text);
        else
            result = QString::fromLatin1(text);  // the last address of the list, as the host lists them
    }
    // The list is freed only after the texts have been copied into QStrings.
    freeifaddrs(list);
    return result.isEmpty() ? loopback : result;
}

bool MailTo(const QString& adres)
{
    if (!IsMailAddress(adres))
        return false;
    return platform::Shell::Current().OpenUrl(QStringLiteral("mailto:") + adres.trimmed());
}

bool WebTo(const QString& adres)
{
    if (!platform::IsWebAddress(adres))
        return false;
    return platform::Shell::Current().OpenUrl(adres.trimmed());
}

bool ShellExec(const QString& dosya, const QString& parametreler)
{
    if (dosya.isEmpty())
        return false;
    platform::Shell& shell = platform::Shell::Current();
    // Web addresses go first. Then an executable file is started; a bare name with no "/" that
    // names no existing file is looked up on PATH (for example "gedit"). Anything else is opened
    // as a document.
    if (platform::IsWebAddress(dosya, true))
        return shell.OpenUrl(dosya.trimmed());
    const QFileInfo info(dosya);
    QString program;
    if (info.isFile() && info.isExecutable())
        program = info.absoluteFilePath();
    else if (!info.exists() && !dosya.contains(QLatin1Char('/')))
        program = QStandardPaths::findExecutable(dosya);
    if (!program.isEmpty())
        return shell.StartProgram(program, QProcess::splitCommand(parametreler));
    // A folder or a missing file gives false.
    return info.isFile() && shell.OpenFile(info.absoluteFilePath());
}

int SpoolFile(const QString& dosya, const QString& yaziciAdi)
{
    if (!QFileInfo(dosya).isFile())
        return kErrorFileNotFound;
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        return kErrorNotSupported;  // no CUPS client on this machine
    QStringList args;
    // Without a printer name, no -d option is given and lp prints to the default printer.
    if (!yaziciAdi.isEmpty())
        args << QStringLiteral("-d") << yaziciAdi;
    // "-o raw" hands the file's bytes to the printer without filtering. "--" stops a file name
    // that begins with "-" from being read as an option.
    args << QStringLiteral("-o") << QStringLiteral("raw") << QStringLiteral("--") << dosya;
    QProcess process;
    process.start(lp, args);
    // If lp has not finished within 30 seconds, it is killed, reaped for up to a second and
    // reported as a general failure.
    if (!process.waitForFinished(kSpoolTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return kErrorGenFailure;
    }
    // A crash or a nonzero exit code from lp is also a general failure; only a normal exit with
    // code 0 gives 0.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? 0 : kErrorGenFailure;
}

void KvDelay(int ms)
{
    // Zero or negative waits return at once, without running a nested event loop.
    if (ms <= 0)
        return;
    // The event loop sleeps until the timer or an event wakes it: timers and clicks run meanwhile.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int ProgramOSControl(quint8 enYuksekKod, const QString& programAdi, const std::function<void(const QString&)>& bildir,
                     const Ceviri& ceviri)
{
    const platform::OsVersion v = platform::OsInfo::Current().Version();
    // The system this build was made for always passes; a Windows version the table does not know
    // (code 0: newer than any listed, or unreadable) is not admitted.
    if (v.family == platform::OsVersion::Family::Native)
        return 1;
    const quint8 code = GetWinVersion();
    // Trace: code 7 with a highest code of 6 is refused; code 0 is always refused here, because
    // Native systems have already returned 1.
    if (code != 0 && code <= enYuksekKod)
        return 1;
    if (bildir)
        bildir(Cevir(ceviri, QStringLiteral("%s kullandığınız işletim sistemini desteklememektedir.^MLütfen KORVANTA "
                                            "yetkili birimleriyle irtibata geçiniz."))
                   .replace(QStringLiteral("%s"), programAdi));
    return 0;
}

QString ChmKonusu(const QObject* nesne, const QStringList& konuHaritasi)
{
    // A null object, or a class with no name, gives no topic.
    const QString className = nesne ? QString::fromLatin1(nesne->metaObject()->className()) : QString();
    if (className.isEmpty())
        return {};
    // The prefix includes "=", so a line "TFooBar=x" does not match a class named TFoo, while
    // "tfoo=x.htm" gives "x.htm".
    const QString prefix = className + QLatin1Char('=');
    for (const QString& line : konuHaritasi)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

bool RunCHMFile(const QString& yardimDosyasi, const QObject* nesne, const QStringList& konuHaritasi,
                const std::function<void(const QString&)>& bildir, const Ceviri& ceviri)
{
    const QString topic = ChmKonusu(nesne, konuHaritasi);
    // Compiled HTML help needs a viewer of its own on this system.
    const QString kchm = QStandardPaths::findExecutable(QStringLiteral("kchmviewer"));
    const QString xchm = QStandardPaths::findExecutable(QStringLiteral("xchm"));
    if (kchm.isEmpty() && xchm.isEmpty()) {
        if (bildir)
            bildir(Cevir(ceviri, QStringLiteral("Yardım dosyasını açabilecek bir CHM görüntüleyici bulunamadı.^M%s"))
                       .replace(QStringLiteral("%s"), yardimDosyasi));
        return false;
    }
    QStringList args;
    // The topic is passed only to kchmviewer, with -showPage. xchm gets the file alone and opens
    // it at its start.
    if (!kchm.isEmpty() && !topic.isEmpty())
        args << QStringLiteral("-showPage") << topic;
    args << yardimDosyasi;
    // kchmviewer is preferred whenever both viewers are installed.
    return platform::Shell::Current().StartProgram(kchm.isEmpty() ? xchm : kchm, args);
}

}  // namespace kv

bool UzakOturum() { return platform::OsInfo::Current().RemoteSession(); }

QString DosyaUrunSurumu(const QString& dosyaAdi)
{
    QFileInfo info(dosyaAdi);
    if (!info.exists())
        return {};
    // The canonical path resolves symbolic links: "libx.so" linking to "libx.so.2.5" gives "2.5",
    // and a name with no numeric ".so." suffix gives an empty string.
    const QString real = info.canonicalFilePath();
    static const QRegularExpression soVersion(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+)*)$"));
    const QRegularExpressionMatch m = soVersion.match(real);
    return m.hasMatch() ? m.captured(1) : QString();
}
