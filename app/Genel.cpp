// Plain routines of unit Genel: the information box, the program folder and the web page.
#include <QCoreApplication>

#include "app/Genel.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Shell.h"

void BilgiMesaji(const QString& text)
{
    platform::ApplicationMessageBox(text, QStringLiteral("Bilgi"), platform::MB_OK | platform::MB_ICONINFORMATION);
}

QString ExeDizini() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

void WebSayfasiAc(const QString& address)
{
    // Only real web addresses go to the browser; nothing is ever run as a command line.
    if (platform::IsWebAddress(address))
        platform::Shell::Current().OpenUrl(address.trimmed());
}
