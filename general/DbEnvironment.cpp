/*
 * Helpers for the database environment that need no component: a part-by-part Firebird client
 * version check, a SQL Server Browser query and its reply parser, a test for lost-connection error
 * texts, a statement that refreshes index statistics, and the command that starts or stops the
 * Firebird service. SQLServerSorgula accepts only a literal IPv4 or IPv6 address, sends one
 * request datagram over a system UDP socket and polls until the deadline. Each reply from the same
 * host goes to SQLServerYanitiCoz, which splits the reply text with ParcaAl. The first reply that
 * yields instances ends the wait, and no state is shared between calls.
 */
#include "general/DbEnvironment.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <algorithm>

#include "platform/core/Exceptions.h"

namespace kv {

namespace {

// SSRP: SVR_RESP, and the most a reply's 16-bit length can announce.
constexpr unsigned char kServerResponse = 0x05;
// The reply header is three bytes, a type and a 16-bit length, so 3 + 65535 is the longest valid
// reply. The receive buffer is one byte longer, so a larger datagram reads as longer than this and
// is dropped.
constexpr qint64 kLargestReply = 3 + 0xFFFF;
// The same name serves as the systemctl unit and as the init.d script's file name.
const QString kFirebirdService = QStringLiteral("firebird3.0");

// Only ASCII a to z are raised, so keys compare the same in every locale. Other Latin-1 letters
// stay as they are.
QString AsciiUpper(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return text;
}

// True for any C0 control character (below 0x20) or DEL. Instance names holding one are dropped.
bool HasControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// An IPv4 or IPv6 address in text with a port; length 0 when the text is no address.
struct UdpAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
};

// Only literal addresses parse; host names are never resolved. Surrounding spaces are trimmed
// first. When neither family parses, length stays 0, which the caller treats as an error.
UdpAddress UdpAddressOf(const QString& host, quint16 port)
{
    UdpAddress a;
    const QByteArray text = host.trimmed().toLatin1();
    auto* v4 = reinterpret_cast<sockaddr_in*>(&a.address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.address);
    if (inet_pton(AF_INET, text.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        a.length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, text.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        a.length = sizeof(sockaddr_in6);
    }
    return a;
}

// The IPv4 address of an address, also of an IPv4 one mapped into IPv6; false for another IPv6 one.
bool Ipv4Of(const sockaddr_storage& a, in_addr& out)
{
    if (a.ss_family == AF_INET) {
        out = reinterpret_cast<const sockaddr_in&>(a).sin_addr;
        return true;
    }
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6&>(a).sin6_addr;
    if (a.ss_family != AF_INET6 || !IN6_IS_ADDR_V4MAPPED(&v6))
        return false;
    std::memcpy(&out, v6.s6_addr + 12, sizeof out);
    return true;
}

// The same host, an IPv4 address and its IPv6-mapped form counting as one.
bool SameHost(const sockaddr_storage& a, const sockaddr_storage& b)
{
    in_addr x{}, y{};
    if (Ipv4Of(a, x) && Ipv4Of(b, y))
        return x.s_addr == y.s_addr;
    // Reaching this line means at least one side is not IPv4 and not IPv4-mapped. A plain IPv4
    // address on the other side therefore never matches. Ports are never compared, so a reply from
    // any port of the host counts.
    if (a.ss_family != AF_INET6 || b.ss_family != AF_INET6)
        return false;
    return std::memcmp(&reinterpret_cast<const sockaddr_in6&>(a).sin6_addr,
                       &reinterpret_cast<const sockaddr_in6&>(b).sin6_addr, sizeof(in6_addr)) == 0;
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

// Consumes the token in place, so repeated calls walk a separated string. A separator at position
// 0 yields an empty token. Example: "A;B" gives "A" and leaves "B"; the next call gives "B" and
// leaves an empty text.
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
    // The length is little-endian in bytes 1 and 2: 0x10, 0x01 gives 272. Bytes past this length
    // are ignored.
    const int length = static_cast<unsigned char>(datagram[1]) | (static_cast<unsigned char>(datagram[2]) << 8);
    if (length > datagram.size() - 3)
        return {};
    QString text = AsciiUpper(datagram.mid(3, length));
    QStringList instances;
    QString server, instance;
    // A server name and an instance name are held until both are non-blank, then emitted and
    // reset. Each SERVERNAME/INSTANCENAME pair therefore gives one entry, whatever keys lie
    // between. Leading ';' characters are skipped one by one rather than read as empty keys.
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
            // A pair with a control character is not emitted, but it is still reset, so it cannot
            // mix into the next pair. The default-instance name is compared after upper-casing.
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
    // One datagram through the system's sockets: the network library is not loaded for it.
    const UdpAddress target = UdpAddressOf(host, port);
    if (target.length == 0)
        throw platform::Exception(QStringLiteral("SQL Server Browser %1: not an address").arg(host));
    const int fd = ::socket(target.address.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw platform::Exception(QStringLiteral("SQL Server Browser %1: %2").arg(host, qt_error_string(errno)));
    // Closes the socket on every path out, including the throws below.
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const char request = '\x02';
    if (::sendto(fd, &request, 1, 0, reinterpret_cast<const sockaddr*>(&target.address), target.length) != 1)
        throw platform::Exception(QStringLiteral("SQL Server Browser %1: %2").arg(host, qt_error_string(errno)));
    // The deadline runs from after the send, and a negative waitMs is raised to 0.
    const QDeadlineTimer deadline(qMax(0, waitMs));
    QByteArray buffer(kLargestReply + 1, Qt::Uninitialized);
    while (!deadline.hasExpired()) {
        pollfd ready{fd, POLLIN, 0};
        // Poll waits at least 1 ms, so a sub-millisecond remainder is not a zero-time check. An
        // EINTR retries with the time left, while a timeout or any other error ends the wait.
        const int polled = ::poll(&ready, 1, int(qMax<qint64>(1, deadline.remainingTime())));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t read =
            ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        // A read error, an over-long datagram or a datagram from another host is skipped, and the
        // wait goes on.
        if (read < 0 || read > kLargestReply || !SameHost(from, target.address))
            continue;
        const QStringList instances = SQLServerYanitiCoz(buffer.left(read));
        // A reply that parses to no instances does not end the wait; a later one may still arrive
        // before the deadline.
        if (!instances.isEmpty())
            return instances;
    }
    return {};
}

bool BaglantiKoptuMetni(const QString& text)
{
    // Only ASCII letters fold, as the Windows program's lower-casing does: "ZORLA KAPATILDI" with a
    // dotless I is no match.
    QString lower = text;
    for (QChar& c : lower)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    for (const QString& known : {QStringLiteral("connection lost"), QStringLiteral("zorla kapatıldı"),
                                 QStringLiteral("session provider: physical connection is not usable")})
        if (lower.contains(known))
            return true;
    return false;
}

QString IndeksIstatistikSQL(int sqlDialect)
{
    // Dialects below 3 take the bare form. Dialect 3 and higher quote each name and double any
    // embedded double quote, so a name A"B is sent as "A""B".
    if (sqlDialect < 3)
        return QStringLiteral(
            "EXECUTE BLOCK AS DECLARE VARIABLE INDEX_NAME VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM "
            "RDB$INDICES INTO :INDEX_NAME DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || :INDEX_NAME; END");
    return QStringLiteral(
        "EXECUTE BLOCK AS DECLARE VARIABLE INDEX_NAME VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM "
        "RDB$INDICES INTO :INDEX_NAME DO EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || REPLACE(:INDEX_NAME, '\"', "
        "'\"\"') || '\"'; END");
}

// Only root gets a command. systemctl is used when it is on PATH and /run/systemd/system exists;
// otherwise the executable init.d script is used. An empty Komut means nothing can be run.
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
