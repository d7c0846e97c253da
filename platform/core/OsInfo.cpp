#include "platform/core/OsInfo.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QtGlobal>

namespace platform {

namespace {

class SystemOsInfo : public OsInfo {
public:
    // This build runs on the system it was built for, which is no Windows version.
    OsVersion Version() override { return {OsVersion::Family::Native, 0, 0, {}}; }

    bool RemoteSession() override
    {
        if (!qEnvironmentVariableIsEmpty("SSH_CONNECTION") || !qEnvironmentVariableIsEmpty("XRDP_SESSION"))
            return true;
        // An X display on another host ("host:10.0") is a remote display.
        const QString display = qEnvironmentVariable("DISPLAY");
        const int colon = display.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            return false;
        const QString host = display.left(colon);
        return host != QLatin1String("localhost") && host != QLatin1String("unix") &&
               !host.startsWith(QLatin1Char('/'));
    }
};

}  // namespace

QString OsInfo::HostName() { return QSysInfo::machineHostName(); }

QString MachineName()
{
    QString name = OsInfo::Current().HostName();
    // The name becomes part of settings file names: keep it inside its folder.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\\\x00-\\x1f]"));
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("LOCALHOST");
    return name;
}

OsInfo& OsInfo::Default()
{
    static SystemOsInfo info;
    return info;
}

}  // namespace platform
