#pragma once
// The program's connections: a second connection like the first, the end of the program when the
// connection is lost, and the SQL Server instances on the network.
#include <QString>

#include <exception>

class QObject;
class TADConnection;

namespace platform {
class TStringList;
}

namespace kv {

// The target takes the source's parameters and driver for the database; with connect it is opened
// and its transaction started.
void ConnectDatabase(TADConnection* source, TADConnection* target, const QString& database, bool connect);

// The error says the connection to the server is gone: a lost-connection database error, or a message
// that says so (BaglantiKoptuMetni).
bool BaglantiKoptuHatasi(const std::exception& error);
// Ends the program after a lost connection: the windows close as the user would close them, the open
// transactions of the program's connections (known's among them) are rolled back, and the program
// exits with code 1.
void BaglantiKoptuguIcinBitir(QObject* known);

// The list holds the SQL Server instances the Browser at the host (this machine's address when empty)
// names within waitMs.
void FindSQLServers(platform::TStringList& list, const QString& host, quint16 port, int waitMs);

}  // namespace kv
