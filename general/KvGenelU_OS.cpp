// Operating-system helpers that tell the user: the system check and compiled HTML help.
#include <QStandardPaths>

#include "general/KvGenelU.h"
#include "platform/core/OsInfo.h"
#include "platform/ui/Shell.h"

int TKvGenelCmp::ProgramOSControl(quint8 enYuksekKod, const QString& programAdi)
{
    const platform::OsVersion v = platform::OsInfo::Current().Version();
    // The system this build was made for always passes; a Windows version the table does not know
    // (code 0: newer than any listed, or unreadable) is not admitted.
    if (v.family == platform::OsVersion::Family::Native)
        return 1;
    const quint8 code = GetWinVersion();
    if (code != 0 && code <= enYuksekKod)
        return 1;
    MesajBilgi(_(QStringLiteral("%s kullandığınız işletim sistemini desteklememektedir.^MLütfen KORVANTA yetkili "
                                "birimleriyle irtibata geçiniz."))
                   .replace(QStringLiteral("%s"), programAdi),
               1);
    return 0;
}

bool TKvGenelCmp::RunCHMFile(const QString& yardimDosyasi, const QObject* nesne, const QStringList& konuHaritasi)
{
    const QString className = nesne ? QString::fromLatin1(nesne->metaObject()->className()) : QString();
    QString topic;
    if (!className.isEmpty()) {
        const QString prefix = className + QLatin1Char('=');
        for (const QString& line : konuHaritasi)
            if (line.startsWith(prefix, Qt::CaseInsensitive)) {
                topic = line.mid(prefix.size());
                break;
            }
    }
    // Compiled HTML help needs a viewer of its own on this system.
    const QString kchm = QStandardPaths::findExecutable(QStringLiteral("kchmviewer"));
    const QString xchm = QStandardPaths::findExecutable(QStringLiteral("xchm"));
    if (kchm.isEmpty() && xchm.isEmpty()) {
        MesajBilgi(_(QStringLiteral("Yardım dosyasını açabilecek bir CHM görüntüleyici bulunamadı.^M%s"))
                       .replace(QStringLiteral("%s"), yardimDosyasi),
                   1);
        return false;
    }
    QStringList args;
    if (!kchm.isEmpty() && !topic.isEmpty())
        args << QStringLiteral("-showPage") << topic;
    args << yardimDosyasi;
    return platform::Shell::Current().StartProgram(kchm.isEmpty() ? xchm : kchm, args);
}
