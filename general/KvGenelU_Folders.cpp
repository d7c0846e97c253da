// Folders and small files: the folder tree below the program folder, "Error.Log" and the small
// text-file helpers.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "general/KvGenelU.h"
#include "platform/core/CodePage.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace {

QString& ProgramFolderOverride()
{
    static QString folder;
    return folder;
}

QString WithSlash(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

// Creates the folder with every missing parent; raises when that is not possible.
QString Forced(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() && !QDir().mkpath(folder))
        throw platform::Exception(QStringLiteral("Unable to create directory \"%1\"").arg(folder));
    return folder;
}

}  // namespace

void TKvGenelCmp::SetProgramDizini(const QString& folder)
{
    ProgramFolderOverride() = folder.isEmpty() ? QString() : WithSlash(QDir(folder).absolutePath());
}

QString TKvGenelCmp::ProgramDizini() const
{
    if (!ProgramFolderOverride().isEmpty())
        return ProgramFolderOverride();
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    return WithSlash(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
}

QString TKvGenelCmp::DataDizini() const { return Forced(ProgramDizini() + QStringLiteral("Settings/")); }

QString TKvGenelCmp::IniDizini() const
{
    return Forced(WithSlash(DataDizini() + QStringLiteral("Ini/") + platform::SafePathLevel(FKullaniciAdi)));
}

QString TKvGenelCmp::FormAyarDizini() const { return Forced(IniDizini() + QStringLiteral("FormSetting/")); }

QString TKvGenelCmp::GridDizini() const { return Forced(IniDizini() + QStringLiteral("Grid/")); }

QString TKvGenelCmp::KisayolDizini() const { return Forced(IniDizini() + QStringLiteral("ShortCuts/")); }

QString TKvGenelCmp::RaporIniDizini() const { return Forced(IniDizini() + QStringLiteral("Report/")); }

QString TKvGenelCmp::TempDizini() const
{
    const QString user = FKullaniciAdi.isEmpty() ? QStringLiteral("ADMIN") : platform::SafePathLevel(FKullaniciAdi);
    return Forced(ProgramDizini() + QStringLiteral("TEMP/") + user + QLatin1Char('/'));
}

QString TKvGenelCmp::RaporDizini() const { return ProgramDizini() + QStringLiteral("Reports/"); }

QString TKvGenelCmp::DefDizaynDizini() const { return ProgramDizini() + QStringLiteral("DefDesign/"); }

QString TKvGenelCmp::UtilsDizini() const
{
    QString program = ProgramDizini();
    program.chop(1);  // the trailing "/"
    const qsizetype slash = program.lastIndexOf(QLatin1Char('/'));
    return (slash >= 0 ? program.left(slash + 1) : QStringLiteral("/")) + QStringLiteral("Utils/");
}

void TKvGenelCmp::AddError(const QString& text) const
{
    try {
        QFile file(IniDizini() + QStringLiteral("Error.Log"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QString line = platform::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn : "), platform::Now()) + text +
                             QStringLiteral("\r\n");
        file.write(platform::EncodeAnsi(line));
    } catch (...) {
        // The log must never stop the caller; an entry that cannot be written is lost.
    }
}
