#pragma once
// The Firebird server of the program: the client version check, its installation folder and its
// services manager, the function libraries in its "UDF" folder and the index statistics. The server
// is reached through the services the drivers registered, so this needs no backend.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TADConnection;

namespace platform::db {
struct FirebirdClient;
}

namespace kv {

// What an installation asks and tells the user, in the user's language.
struct Kullanici {
    std::function<QString(const QString&)> cevir;
    std::function<bool(const QString&)> evetMi;  // a yes/no question
    std::function<void(const QString&)> bildir;
};

// The client suits the program; otherwise the user is told and shown the set-up notes of the
// program's folder.
bool FirebirdSurumKontrol(const platform::db::FirebirdClient& client, const QString& programFolder);
// The version of the client library the process loaded.
platform::db::FirebirdClient YukluFirebirdIstemcisi();

// The server's installation folder, ending in "/", from its services manager (SYSDBA with the password).
// A server that keeps silent for timeoutSeconds at the attach or the question raises.
QString FirebirdKlasoru(const QString& password, const QString& server = {}, int timeoutSeconds = 10);
// Tries to attach to the services manager up to tries times, waiting delayMs through delay while the
// server is not ready (or keeps silent for timeoutSeconds); another error (or the last try) raises when
// raise, else gives false.
bool FirebirdBekle(const QString& password, int tries, int delayMs, bool raise, const QString& server,
                   const std::function<void(int)>& delay, int timeoutSeconds = 10);

// Puts the libraries into base + "UDF/" unless the first one is there in the same version; an installed
// one is replaced only when the user agrees to the server's restart (else EAbort). A library that stays
// missing is reported with where to copy it, and raises EAbort.
void FirebirdUDFKur(const QStringList& files, const QString& base, const Kullanici& user);

// Recomputes the selectivity of every index of the connection's database (its dialect read through
// firstValue); false when it fails.
bool FirebirdIndeksleriYenile(TADConnection* connection,
                              const std::function<QVariant(TADConnection*, const QString&)>& firstValue);

}  // namespace kv
