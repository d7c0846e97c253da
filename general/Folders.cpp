/*
 * Builds the program's folder paths, creating them where asked, and appends lines to the error
 * log. ProgramDizini prefers a process-wide override kept in a function-local static, then the
 * running application's folder, then the folder of the executable link under /proc. The folders
 * handed back by the Dizini functions end in "/", so callers append names directly.
 */
#include "general/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace {

QString& ProgramFolderOverride()
{
    // A function-local static, so it is set up on first use and depends on no order among globals.
    static QString folder;
    return folder;
}

QString WithSlash(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

}  // namespace

namespace kv {

void SetProgramDizini(const QString& folder)
{
    // A relative folder is made absolute against the current directory at the time of this call,
    // not when it is later read.
    ProgramFolderOverride() = folder.isEmpty() ? QString() : WithSlash(QDir(folder).absolutePath());
}

QString ProgramDizini()
{
    if (!ProgramFolderOverride().isEmpty())
        return ProgramFolderOverride();
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    // With no application object, the executable's path is read from the /proc/self/exe link,
    // which Linux provides.
    return WithSlash(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

QString ForcedFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // An existing directory is returned as it is; mkpath creates every missing parent.
    if (!info.isDir() && !QDir().mkpath(folder))
        throw platform::Exception(QStringLiteral("Unable to create directory \"%1\"").arg(folder));
    return folder;
}

QString DataDizini(const QString& programDizini) { return ForcedFolder(programDizini + QStringLiteral("Settings/")); }

QString IniDizini(const QString& dataDizini, const QString& kullaniciAdi)
{
    // SafePathLevel is applied so the user name adds just one folder level below "Ini/".
    return ForcedFolder(WithSlash(dataDizini + QStringLiteral("Ini/") + platform::SafePathLevel(kullaniciAdi)));
}

QString TempDizini(const QString& programDizini, const QString& kullaniciAdi)
{
    const QString user = kullaniciAdi.isEmpty() ? QStringLiteral("ADMIN") : platform::SafePathLevel(kullaniciAdi);
    return ForcedFolder(programDizini + QStringLiteral("TEMP/") + user + QLatin1Char('/'));
}

QString UtilsDizini(const QString& programDizini)
{
    QString program = programDizini;
    // Relies on programDizini ending in "/": e.g. /opt/kv/bin/ becomes /opt/kv/bin, and the result
    // is /opt/kv/Utils/. When no slash is left, "/Utils/" is used.
    program.chop(1);  // the trailing "/"
    const qsizetype slash = program.lastIndexOf(QLatin1Char('/'));
    return (slash >= 0 ? program.left(slash + 1) : QStringLiteral("/")) + QStringLiteral("Utils/");
}

void AddError(const std::function<QString()>& iniDizini, const QString& text)
{
    try {
        QFile file(iniDizini() + QStringLiteral("Error.Log"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        // The line is encoded by EncodeAnsi, so the log is written in the ANSI code page rather
        // than UTF-8.
        const QString line = platform::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn : "), platform::Now()) + text +
                             QStringLiteral("\r\n");
        file.write(platform::EncodeAnsi(line));
    } catch (...) {
        // The log must never stop the caller; an entry that cannot be written is lost.
    }
}

}  // namespace kv
