#pragma once
// The Firebird services manager (what IBX's TIBServerProperties reaches) and the version of the
// loaded client library.
#include <QString>

namespace platform::db {

// The client library this process has loaded, as it reports itself.
struct FirebirdClient {
    QString version;  // the product version, "3.0.11.33637"; empty when the library tells none
    QString file;     // the library file the process loaded
};
FirebirdClient LoadedFirebirdClient();

// The services manager of a server, attached with a user and a password. The server is "" for this
// machine's own server (127.0.0.1 on the default port), else "host" or "host/port".
class FirebirdServices {
public:
    FirebirdServices(const QString& server, const QString& user, const QString& password);
    ~FirebirdServices();
    FirebirdServices(const FirebirdServices&) = delete;
    FirebirdServices& operator=(const FirebirdServices&) = delete;

    // Raises EDatabaseError (EDBConnectionLost when the server cannot be reached) with Firebird's
    // error code.
    void Attach();
    void Detach();
    bool Attached() const { return handle_ != 0; }

    // "LI-V3.0.11.33703 Firebird 3.0"
    QString ServerVersion();
    // The server's installation folder ($FIREBIRD), as the server gives it.
    QString RootDirectory();

private:
    QString QueryText(char item);

    QString server_, user_, password_;
    unsigned int handle_ = 0;
};

}  // namespace platform::db
