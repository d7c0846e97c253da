#pragma once
// The database environment's helpers that need no component: the client-version rule, the SQL Server
// Browser's instance list, the index statistics statement and the commands of the Firebird service.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv {

// A Firebird client version the library works with: from 2.0.3 on, the numbers compared part by part
// (2.1, 2.5, 3.0 and later pass); an empty or unreadable text does not.
bool FirebirdSurumuUygun(const QString& version);

// The text up to the first separator, taken off the text with the separator; without one the whole text.
QString ParcaAl(QString& text, QChar separator);
// The instances of a SQL Server Browser reply (type 5, a two-byte length, "key;value;" pairs):
// "(local)" for the default instance, else "SERVER\INSTANCE", in the reply's order. A reply of another
// type, one whose length says more than it holds, or a name with control characters gives nothing.
QStringList SQLServerYanitiCoz(const QByteArray& datagram);
// Asks the SQL Server Browser at the address (one datagram, byte 2) and waits at most waitMs for its
// reply; replies from other addresses, malformed or over-long ones are ignored. Raises when the
// request cannot be sent.
QStringList SQLServerSorgula(const QString& host, quint16 port, int waitMs);

// The error text says the connection to the server is gone: it holds "connection lost", "zorla
// kapatıldı" or "session provider: physical connection is not usable", ASCII letters compared without
// case.
bool BaglantiKoptuMetni(const QString& text);

// Recomputes the selectivity of every index of a Firebird database: each index name quoted in a
// dialect 3 database; bare in a dialect 1 database, which reads double quotes as strings (and whose
// names never need quotes).
QString IndeksIstatistikSQL(int sqlDialect = 3);

// The Firebird service of this machine: the program and arguments that stop or start it, run without
// a shell; empty when this user may not manage services.
struct Komut {
    QString program;
    QStringList arguments;
};
Komut FirebirdServisKomutu(bool start);

}  // namespace kv
