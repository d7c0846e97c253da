// Folders and small files. (Minimal until the folder tree lands.)
#include <QCoreApplication>
#include <QDir>

#include "general/KvGenelU.h"

QString TKvGenelCmp::ProgramDizini() const
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString TKvGenelCmp::IniDizini() const
{
    const QString dir = ProgramDizini() + QStringLiteral("Settings/Ini/");
    QDir().mkpath(dir);
    return dir;
}

QString TKvGenelCmp::TempDizini() const
{
    const QString dir = ProgramDizini() + QStringLiteral("TEMP/ADMIN/");
    QDir().mkpath(dir);
    return dir;
}

QString TKvGenelCmp::GridDizini() const
{
    const QString dir = IniDizini() + QStringLiteral("Grid/");
    QDir().mkpath(dir);
    return dir;
}
