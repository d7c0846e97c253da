#include "general/DbEnvironment.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QUdpSocket>

#include <algorithm>

#include "platform/core/Exceptions.h"

namespace kv {

namespace {

// SSRP: SVR_RESP, and the most a reply's 16-bit length can announce.
constexpr unsigned char kServerResponse = 0x05;
constexpr qint64 kLargestReply = 3 + 0xFFFF;
const QString kFirebirdService = QStringLiteral("firebird3.0");

QString AsciiUpper(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return text;
}

bool HasControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

}  // namespace

bool FirebirdSurumuUygun(const QString& version)
{
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    const int minimum[] = {2, 0, 3};
    for (int i = 0; i < 3; ++i) {
        bool ok = true;
        const int part = i < parts.size() ? parts[i].toInt(&ok) : 0;
        if (!ok || (i == 0 && parts[0].isEmpty()))
            return false;
        if (part != minimum[i])
            return part > minimum[i];
    }
    return true;
}

QString ParcaAl(QString& text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    QString token;
    if (at < 0) {
        token = text;
        text.clear();
    } else {
        token = text.left(at);
        text.remove(0, at + 1);
    }
    return token;
}

QStringList SQLServerYanitiCoz(const QByteArray& datagram)
{
    if (datagram.size() < 3 || static_cast<unsigned char>(datagram[0]) != kServerResponse)
        return {};
    const int length = static_cast<unsigned char>(datagram[1]) | (static_cast<unsigned char>(datagram[2]) << 8);
    if (length > datagram.size() - 3)
        return {};
    QString text = AsciiUpper(datagram.mid(3, length));
    QStringList instances;
    QString server, instance;
    while (!text.isEmpty()) {
        if (text.front() == QLatin1Char(';')) {
            text.remove(0, 1);
            continue;
        }
        const QString key = ParcaAl(text, QLatin1Char(';'));
        const QString value = ParcaAl(text, QLatin1Char(';'));
        if (key == QLatin1String("SERVERNAME"))
            server = value;
        else if (key == QLatin1String("INSTANCENAME"))
            instance = value;
        if (!server.trimmed().isEmpty() && !instance.trimmed().isEmpty()) {
            if (!HasControl(server) && !HasControl(instance))
                instances << (instance == QLatin1String("MSSQLSERVER") ? QStringLiteral("(local)")
                                                                       : server + QLatin1Char('\\') + instance);
            server.clear();
            instance.clear();
        }
    }
    return instances;
}

QStringList SQLServerSorgula(const QString& host, quint16 port, int waitMs)
{
    const QHostAddress target(host);
    QUdpSocket socket;
    if (socket.writeDatagram(QByteArray(1, '\x02'), target, port) != 1)
        throw platform::Exception(QStringLiteral("SQL Server Browser %1: %2").arg(host, socket.errorString()));
    const QDeadlineTimer deadline(qMax(0, waitMs));
    QByteArray buffer(kLargestReply + 1, Qt::Uninitialized);
    while (!deadline.hasExpired()) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        while (socket.hasPendingDatagrams()) {
            QHostAddress from;
            const qint64 read = socket.readDatagram(buffer.data(), buffer.size(), &from);
            if (read < 0 || read > kLargestReply || !from.isEqual(target, QHostAddress::TolerantConversion))
                continue;
            const QStringList instances = SQLServerYanitiCoz(buffer.left(read));
            if (!instances.isEmpty())
                return instances;
        }
    }
    return {};
}

QString IndeksIstatistikSQL()
{
    return QStringLiteral(
        "EXECUTE BLOCK AS DECLARE VARIABLE INDEX_NAME VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM "
        "RDB$INDICES INTO :INDEX_NAME DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || REPLACE(:INDEX_NAME, '\"', "
        "'\"\"') || '\"'; END");
}

Komut FirebirdServisKomutu(bool start)
{
    if (geteuid() != 0)
        return {};
    const QString action = start ? QStringLiteral("start") : QStringLiteral("stop");
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (!systemctl.isEmpty() && QFileInfo::exists(QStringLiteral("/run/systemd/system")))
        return {systemctl, {action, kFirebirdService}};
    const QString script = QStringLiteral("/etc/init.d/") + kFirebirdService;
    if (QFileInfo(script).isExecutable())
        return {script, {action}};
    return {};
}

}  // namespace kv
